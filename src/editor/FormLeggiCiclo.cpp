// The editor's life: initialisation, load, activation and paint, OK and Annulla,
// the window's placement and height by screen size, and the scrolling rows.
#include "editor/FormLeggi.h"

#include <string>

#include "editor/CatalogoLeggi.h"
#include "editor/ModelloTratti.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/Utente.h"
#include "services/ModForm.h"
#include "services/ModDisabilitaChiusuraFinestre.h"
#include "services/ModLingua.h"
#include "services/ValoriShell.h"

#ifndef ROTAVIA_VERSIONE
#define ROTAVIA_VERSIONE "0.0.0"
#endif

using namespace EditorLeggi;

namespace {

constexpr double TopRighe = 6840;
constexpr double PassoRighe = 480;

// Rows the row area holds, by screen height in pixels. At exactly 1080 pixels the
// area between the rows' top and the toolbar holds eight whole rows: with eight
// the last scroll position still shows row 31.
int16_t RigheVisibiliPerSchermo(int32_t altezzaPx) {
    if (altezzaPx >= 1200) return 18;
    if (altezzaPx == 1080) return 8;
    if (altezzaPx >= 900) return 10;
    return 4;
}

} // namespace

namespace EditorLeggi {

std::string TestoVersione() { return std::string(ui::TitoloApplicazione) + " 2016 ML" + " build " + ROTAVIA_VERSIONE; }

void MostraEditor(int16_t Livello) {
    ChiudiEditorLeggi = false;
    LivelloLeggi = Livello;
    ui::Istanza<FormLeggi>().Show(ui::vbModal);
}

} // namespace EditorLeggi

void FormLeggi::Posiziona() {
    // On a wide screen the law dialogs open beside the editor.
    if (ValoriShell::LarghezzaSchermoPx >= 1280) Move(0, 0);
}

void FormLeggi::ImpostaAltezza() {
    Picture4.SetTop(TopRighe);
    SetHeight(9870);
    const int32_t altezza = ValoriShell::AltezzaSchermoPx;
    if (altezza >= 1200) {
        SetHeight(16700);
        Picture6.SetTop(15470);
        VScroll1.SetHeight(8525);
    } else if (altezza == 1080) {
        SetHeight(11870);
        Picture6.SetTop(10640);
        VScroll1.SetHeight(3695);
    } else if (altezza >= 900) {
        SetHeight(12870);
        Picture6.SetTop(11640);
        VScroll1.SetHeight(4695);
    }
}

void FormLeggi::VScroll1_Change() { Picture4.SetTop(TopRighe - (VScroll1.Value() - 1) * PassoRighe); }

void FormLeggi::Inizializzavalori() {
    Text14.SetText("0");
    Text13.SetText("0");
    ColoriTratti[0] = 0;
    ColoriTratti[1] = 255;
    ColoriTratti[2] = 0x00C000;
    ColoriTratti[3] = 0xFF0000;
    ColoriTratti[4] = 0xFF00FF;
    for (int i = 1; i <= NumeroRighe; ++i) {
        Text2(i).SetEnabled(true);
        Command1(i).SetEnabled(false);
        ParStringa[static_cast<std::size_t>(i)].clear();
        RaccordoPrecedente[static_cast<std::size_t>(i)] = false;
        Label7(i).ForeColor = ColoreTratto(i);
        Label7(i).SetCaption(std::to_string(i));
    }
    LeggiLeggiDaExcel();
}

void FormLeggi::pulisciLeggi() {
    for (int i = 1; i <= NumeroRighe; ++i) {
        Text1(i).SetText("");
        Text2(i).SetText("");
        Combo1(i).SetText("");
        ParStringa[static_cast<std::size_t>(i)].clear();
        RaccordoPrecedente[static_cast<std::size_t>(i)] = false;
    }
}

void FormLeggi::RiempiCatalogo() {
    // Clearing a list also empties the box's text.
    for (int i = 1; i <= NumeroRighe; ++i) {
        ui::ComboBox& legge = Combo1(i);
        legge.Clear();
        for (const char* voce : CatalogoLeggi) legge.AddItem(ModLingua::Traduci(voce, true));
    }
}

void FormLeggi::Form_Initialize() {
    Posiziona();
    RigheVisibili = RigheVisibiliPerSchermo(ValoriShell::AltezzaSchermoPx);
    Inizializzavalori();
    Picture4.SetTop(TopRighe);
    VScroll1.SetMin(1);
    VScroll1.SetMax(32 - RigheVisibili);
    VScroll1.SetValue(1);
    RiempiCatalogo();
    // The fill emptied the law names read above: read them again into the filled boxes.
    LeggiLeggiDaExcel();
    AggiornaGrafico();
}

void FormLeggi::Form_Load() {
    ModDisabilitaChiusuraFinestre::DisabilitaChiusura(*this);
    Posiziona();
}

void FormLeggi::RiapriLeggeCorrente() {
    // A law dialog that closed with "Applica", "Avanti >" or "< Indietro" left here
    // the row whose dialog comes next; OK and Annulla left -1.
    if (LeggeCorrente == 0) LeggeCorrente = 1;
    if (LeggeCorrente <= 0) return;
    if (LeggeCorrente > NumeroRighe || Combo1(LeggeCorrente).Text().empty()) --LeggeCorrente;
    if (LeggeCorrente > NumeroRighe || Combo1(LeggeCorrente).Text().empty()) return;
    TrattoEvidenziato = LeggeCorrente;
    AggiornaGrafico();
    ApriFormLegge(LeggeCorrente);
}

void FormLeggi::Form_Activate() {
    Posiziona();
    ImpostaAltezza();
    RiapriLeggeCorrente();
    SetCaption(ModLingua::Traduci("Rotavia  [Editor Leggi di Moto] - Livello ", true) + std::to_string(LivelloLeggi) +
               " - " + NomeFile);
    Label20.SetCaption(TestoVersione());
    if (LeggiDaExcelAllaAttivazione) LeggiLeggiDaExcel();
    AggiornaGrafico();
    Command3.SetEnabled(true);
    ModLingua::TraduciForm(*this);
}

void FormLeggi::Form_Paint() {
    if (RileggiLeggi) {
        LeggiLeggiDaExcel();
        AggiornaGrafico();
        RileggiLeggi = false;
    }
    DidascaliaSenzaLivello();
    if (ChiudiEditorLeggi) {
        // A silent run: the table is loaded, the motion sampled, and the caller
        // gets control back before the designer can act.
        RileggiLeggi = true;
        LeggiDaExcelAllaAttivazione = true;
        ChiudiEditorLeggi = false;
        SalvaVettore360();
        Hide();
    }
    ModLingua::CaricaTesti();
}

void FormLeggi::DidascaliaSenzaLivello() {
    SetCaption(ModLingua::Traduci("Rotavia  [Editor Leggi di Moto] - ", true) + NomeFile);
}

// The editor itself gaining or losing the focus: the plots drawn again from the
// rows as they are, and the caption of a repaint.
void FormLeggi::Form_GotFocus() {
    AggiornaGrafico();
    DidascaliaSenzaLivello();
}

void FormLeggi::Form_LostFocus() {
    AggiornaGrafico();
    DidascaliaSenzaLivello();
}

void FormLeggi::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // The window menu has no Close item: the editor is left through OK or Annulla.
    (void)Cancel;
    (void)UnloadMode;
}

void FormLeggi::Command3_Click() {
    SetMousePointer(ui::vbHourglass);
    ModLingua::ScriviLinguaSuExcel();
    if (!ScriviLeggiSuExcel()) {
        // The table is not in the workbook: the designer's edits stay on screen.
        SetMousePointer(ui::vbDefault);
        return;
    }
    RileggiLeggi = true;
    LeggiDaExcelAllaAttivazione = true;
    SetMousePointer(ui::vbDefault);
    EsitoEditor = true;
    SalvaVettore360();
    Hide();
}

void FormLeggi::Command2_Click() {
    EsitoEditor = false;
    Hide();
    // The next showing reads the table again: the edits are dropped.
    RileggiLeggi = true;
    LeggiDaExcelAllaAttivazione = true;
}

void FormLeggi::Combo1_Click(int Index) { ControllaLegge(static_cast<int16_t>(Index), true, true); }

std::string EditorLeggi::Visualizzato(double valore) { return runtime::FormatoNumero(valore, ModForm::FormatoNumeri); }
