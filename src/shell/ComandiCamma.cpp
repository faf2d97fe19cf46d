// The commands that compute, open the motion-law editor, the cam data dialogs and
// the phase diagram, dispatch to the CAD and DXF exporters and run the tube
// computations. The clicked button is never read and the cancel flag never changed.
#include "shell/AddInDesigner1.h"

#include "editor/ProtocolloEditor.h"
#include "platform/os/RegistroOggetti.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/ModProcessi.h"
#include "services/ModWin32.h"
#include "shell/EntrateComandi.h"

using EntrateComandi::Entrate;

namespace {

// The editor, shown for editing at the given level of the law table.
void ApriEditor(int16_t livello) {
    ModProcessi::ControllaProcessiExcel();
    ModWin32::UltimoErrore = 0;
    EditorLeggi::ChiudiEditorLeggi = false;
    EditorLeggi::LivelloLeggi = livello;
    Entrate().MostraFormLeggi();
}

// The cam data dialog of a cam type code; none for the other codes.
const EntrateComandi::Entrata* DialogoDatiCamma(double codice) {
    if (codice == 2) return &Entrate().MostraFormCammaCilindricaPunt;
    if (codice == 5) return &Entrate().MostraFormCammaPiana;
    if (codice == 6) return &Entrate().MostraFormCammaCilGlobBilanciere;
    if (codice == 9) return &Entrate().MostraFormLobi;
    return nullptr;
}

} // namespace

// "RiCalcola Excel": the language code goes into the workbook first, so that its
// own formulas follow the interface language, then the computation.
void AddInDesigner1::NuovoComando1_Click(const PulsanteComando*, bool&) {
    ModWin32::UltimoErrore = 0;
    ModLingua::ScriviLinguaSuExcel();
    Entrate().CalcolaCamma();
}

void AddInDesigner1::Icona1_Click(const PulsanteComando* Ctrl, bool& CancelDefault) {
    NuovoComando1_Click(Ctrl, CancelDefault);
}

void AddInDesigner1::NuovoComando2_Click(const PulsanteComando*, bool&) { ApriEditor(0); }

void AddInDesigner1::NuovoComando2bis_Click(const PulsanteComando*, bool&) { ApriEditor(1); }

// The toolbar's "Leggi di moto": the guard runs here and again in the menu's handler.
void AddInDesigner1::Icona2_Click(const PulsanteComando* Ctrl, bool& CancelDefault) {
    ModProcessi::ControllaProcessiExcel();
    NuovoComando2_Click(Ctrl, CancelDefault);
}

// "Dati camma": the dialog of the cam type in A2 of "Calcolo ". Past the look-up
// of the running application every step goes on after an error. A workbook
// without "Calcolo " opens nothing: the cell of another sheet would choose a
// dialog, which would then write its data into that workbook.
void AddInDesigner1::NuovoComando3_Click(const PulsanteComando*, bool&) {
    ModProcessi::ControllaProcessiExcel();
    ModWin32::UltimoErrore = 0;
    auto app = os::OggettoAttivo<spreadsheet::Application>(spreadsheet::ClasseApplicazione);

    runtime::ErroriIgnorati ignora;
    spreadsheet::Worksheet precedente;
    ignora([&] { precedente = app.ActiveSheet(); });
    spreadsheet::Worksheet calcolo;
    ignora([&] {
        spreadsheet::Worksheet foglio = app.ActiveWorkbook().Sheets("Calcolo ");
        foglio.Select();
        calcolo = foglio;
    });
    if (calcolo) {
        double codice = 0;
        if (ignora([&] { codice = calcolo.Range("A2").Value().ComeNumero(); }))
            if (const EntrateComandi::Entrata* dialogo = DialogoDatiCamma(codice)) ignora([&] { (*dialogo)(); });
    }
    ignora([&] { precedente.Select(); });
}

void AddInDesigner1::Icona3_Click(const PulsanteComando* Ctrl, bool& CancelDefault) {
    ModWin32::UltimoErrore = 0;
    NuovoComando3_Click(Ctrl, CancelDefault);
}

void AddInDesigner1::NuovoComandoDiaFase_Click(const PulsanteComando*, bool&) {
    ModProcessi::ControllaProcessiExcel();
    Entrate().MostraFormDiaFase();
}

void AddInDesigner1::MenuAC_Click(const PulsanteComando*, bool&) { Entrate().EsportaAutocad(); }
void AddInDesigner1::MenuInventorPiana_Click(const PulsanteComando*, bool&) { Entrate().EsportaInventor(); }
void AddInDesigner1::MenuSE_Click(const PulsanteComando*, bool&) { Entrate().EsportaSolidEdge(); }
void AddInDesigner1::MenuSW_Click(const PulsanteComando*, bool&) { Entrate().EsportaCammaPianaSW(); }
void AddInDesigner1::MenuSWSK_Click(const PulsanteComando*, bool&) { Entrate().SchizzoProfiloSW(); }
void AddInDesigner1::MenuSWCil_Click(const PulsanteComando*, bool&) { Entrate().EsportaSviluppoTavolaSW(); }
void AddInDesigner1::MenuSWcrv_Click(const PulsanteComando*, bool&) { Entrate().CaricaCurveSW(); }
void AddInDesigner1::MenuSWeq_Click(const PulsanteComando*, bool&) { Entrate().EsportaEquazioniSW(); }
void AddInDesigner1::MenuT3_Click(const PulsanteComando*, bool&) { Entrate().EsportaThinkDesign(); }

// The development is drawn from results computed just now, current or not.
void AddInDesigner1::MenuDXFsvil_Click(const PulsanteComando*, bool&) {
    Entrate().CalcolaCamma();
    Entrate().EsportaDxfSviluppo();
}

// "Scrivi DXF": whatever the exporter lets through goes to the common error report.
void AddInDesigner1::NuovoComandoA_Click(const PulsanteComando*, bool&) {
    try {
        Entrate().EsportaSelezioneDXF();
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

void AddInDesigner1::CalcolaFlex_Click(const PulsanteComando*, bool&) { Entrate().CalcolaTubiFlex(); }
void AddInDesigner1::CalcolaHard_Click(const PulsanteComando*, bool&) { Entrate().CalcolaTubiHard(); }

void AddInDesigner1::MenuProe_Click(const PulsanteComando*, bool&) {
    ui::MsgBox(ModLingua::Traduci("Funzione non ancora abilitata."), ui::vbExclamation);
}

void AddInDesigner1::NuovoComandoForum_Click(const PulsanteComando*, bool&) {}
