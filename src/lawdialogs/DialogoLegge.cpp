/*
 * Gives the law parameter dialogs their shared helpers and their common frame. The helpers turn
 * thousandths into slider positions, move a slider without firing its handler when out of range,
 * read the editor row being edited, evaluate that row's law through ModLeggi::CalcolaLegge, and
 * split text at a separator. The frame lays out its heading and its five-button row, and wires
 * each button through Protetto so that an error leaves it open. On activation it retitles itself
 * from TrattoCorrente, then calls the derived CaricaParametri before translating. OK, Applica,
 * Avanti and Indietro all store and hide through OK_Click, and navigation then overwrites
 * LeggeCorrente.
 */
#include "lawdialogs/DialogoLegge.h"

#include <cmath>
#include <exception>

#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/Utente.h"
#include "services/ModDisabilitaChiusuraFinestre.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"
#include "services/ValoriShell.h"

using EditorLeggi::LeggeCorrente;
using EditorLeggi::TrattoCorrente;

namespace DialoghiParametri {

// Only std::exception is caught here; anything else passes on to the caller.
void EseguiProtetto(const std::function<void()>& corpo) {
    try {
        corpo();
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

// For example: 666.5 rounds half to even to 666 and lies inside; 1000.6 exceeds 1000.5 and gives
// {1000, false}; NaN fails the first test and gives {0, false}. -0.5 rounds to 0 and 1000.5 rounds
// to 1000, so both edges count as inside.
PosizioneCursore PosizioneDi(double millesimi) {
    // Compared before rounding, so that a huge number never reaches an integer.
    if (!(millesimi >= -0.5)) return {0, false};
    if (millesimi > MillesimiMassimi + 0.5) return {MillesimiMassimi, false};
    const int valore = static_cast<int>(runtime::ArrotondaPari(millesimi));
    if (valore < 0) return {0, false};
    if (valore > MillesimiMassimi) return {MillesimiMassimi, false};
    return {valore, true};
}

// 667 becomes 0.667 before it is formatted.
std::string TestoCursore(int valore) { return runtime::FormaGenerale(valore / 1000.0); }

void PortaCursore(ui::Slider& cursore, double millesimi) {
    const PosizioneCursore p = PosizioneDi(millesimi);
    if (p.dentro) {
        cursore.SetValue(p.valore);
        return;
    }
    // The change handler is taken out so that SetValue cannot run it, and is put back afterwards.
    std::function<void()> gestore = std::exchange(cursore.Change, nullptr);
    cursore.SetValue(p.valore);
    cursore.Change = std::move(gestore);
}

FormLeggi& Editor() { return ui::Istanza<FormLeggi>(); }

std::string LeggeDelTratto() { return Editor().Combo1(TrattoCorrente).Text(); }

// The catalogue name is translated into the interface language, because the combo box shows the
// translated text.
bool LeggeDelTrattoE(const std::string& nome) { return LeggeDelTratto() == ModLingua::Traduci(nome, true); }

// The row's law, start value, rise, start and width are read from its controls; the end is start
// plus width, so a start of 90 with a width of 60 gives fine 150. The segment table the library
// fills is discarded.
ValoriLegge ValutaRiga(int riga, double X, std::string& parametri, bool ascissaInMm) {
    FormLeggi& editor = Editor();
    const std::string legge = editor.Combo1(riga).Text();
    const double sIniziale = runtime::NumeroIniziale(editor.Label15(riga).Caption());
    const double alzata = runtime::NumeroIniziale(editor.Text2(riga).Text());
    const double inizio = runtime::NumeroIniziale(editor.Label13(riga).Caption());
    const double fine = inizio + runtime::NumeroIniziale(editor.Text1(riga).Text());
    const double diametro = EditorLeggi::DiametroRiferimento.ComeNumero();
    ModLeggi::Applicazione app = &EditorLeggi::AppExcel;
    ValoriLegge r;
    double x = X;
    ModLeggi::TabellaTratti tratti;
    ModLeggi::CalcolaLegge(app, legge, sIniziale, x, alzata, parametri, "", EditorLeggi::TipoCamma, fine, inizio,
                           diametro, ascissaInMm, r.S, r.V, r.A, tratti);
    return r;
}

// With ';', "a;b;c" gives "a" and "b;c".
std::pair<std::string, std::string> DividiAlPrimo(const std::string& testo, char separatore) {
    const std::size_t k = testo.find(separatore);
    if (k == std::string::npos) return {testo, {}};
    return {testo.substr(0, k), testo.substr(k + 1)};
}

} // namespace DialoghiParametri

using DialoghiParametri::Protetto;

DialogoLegge::DialogoLegge(std::string nome, std::string titolo, PulsanteOk ok, bool ridipingeEditor)
    : ui::Form(std::move(nome)), Command2(*this, "Command2"), Command1(*this, "Command1"),
      bntIndietro(*this, "bntIndietro"), bntApplica(*this, "bntApplica"), bntAvanti(*this, "bntAvanti"),
      Label13(*this, "Label13"), Line1(*this, "Line1"), ok_(ok), ridipingeEditor_(ridipingeEditor) {
    SetCaption(titolo);
    SetWidth(6900);
    SetHeight(9400);
    // Centred on the screen the first time; the user cannot move it.
    StartUpPosition = ui::vbStartUpScreen;

    Label13.SetCaption("Legge n.");
    Label13.Font.Bold = true;
    Label13.Move(120, 7920, 6540, 255);
    Line1.X1 = 120;
    Line1.X2 = 6660;
    Line1.Y1 = Line1.Y2 = 8280;
    Line1.BorderWidth = 4;

    // One row along the bottom edge: OK, "< Indietro", "Applica", "Avanti >", Annulla.
    PulsanteOK().SetCaption("OK");
    PulsanteAnnulla().SetCaption("Annulla");
    bntIndietro.SetCaption("< Indietro");
    bntApplica.SetCaption("Applica");
    bntAvanti.SetCaption("Avanti >");
    double left = 120;
    // Each button is 1215 wide and placed 1335 after the previous one, leaving gaps of 120; the
    // row runs from 120 to 6675.
    for (ui::CommandButton* b : {&PulsanteOK(), &bntIndietro, &bntApplica, &bntAvanti, &PulsanteAnnulla()}) {
        b->Move(left, 8520, 1215, 375);
        left += 1335;
    }

    // Each handler runs under Protetto, so an error while storing leaves the dialog open instead
    // of half closed.
    PulsanteOK().Click = Protetto([this] { OK_Click(); });
    PulsanteAnnulla().Click = Protetto([this] { Annulla_Click(); });
    bntApplica.Click = Protetto([this] { Naviga(0); });
    bntAvanti.Click = Protetto([this] { Naviga(1); });
    bntIndietro.Click = Protetto([this] { Naviga(-1); });
}

// Disables the window's own close, so only OK or Annulla can end the dialog.
void DialogoLegge::Form_Load() { ModDisabilitaChiusuraFinestre::DisabilitaChiusura(*this); }

void DialogoLegge::Form_Activate() {
    DialoghiParametri::EseguiProtetto([this] {
        FormLeggi& editor = DialoghiParametri::Editor();
        const std::string legge = DialoghiParametri::LeggeDelTratto();
        const std::string tratto = std::to_string(TrattoCorrente);
        // For segment 3 with law text L, the caption reads "Rotavia [3 - L]".
        SetCaption("Rotavia [" + tratto + " - " + legge + "]");
        Label13.SetCaption(ModLingua::Traduci("Tratto n. ", true) + tratto + " - " + legge);
        Line1.BorderColor = EditorLeggi::ColoreTratto(TrattoCorrente);
        // On a wide screen the editor stands at the top left and the dialog opens
        // at its right, level with it.
        if (ValoriShell::LarghezzaSchermoPx >= 1280) Move(editor.Left() + editor.Width() + 20, editor.Top());
        if (ridipingeEditor_) editor.Refresh();
        CaricaParametri();
        ModLingua::TraduciForm(*this);
    });
}

void DialogoLegge::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    // Cancel is set before the message box, so the unload stays refused even if showing the box
    // raises an error.
    Cancel = 1;
    DialoghiParametri::EseguiProtetto([] {
        ui::MsgBox(ModLingua::Traduci("Usare OK o Annulla per chiudere questa finestra di dialogo", true),
                   ui::vbExclamation | ui::vbOKOnly);
    });
}

void DialogoLegge::OK_Click() {
    MemorizzaParametri();
    Chiudi();
}

void DialogoLegge::Chiudi() {
    Hide();
    // -1 tells the editor to open no dialog after this one.
    LeggeCorrente = -1;
}

void DialogoLegge::Annulla_Click() { Chiudi(); }

void DialogoLegge::Naviga(int scarto) {
    OK_Click();
    // Must follow OK_Click, whose Chiudi sets LeggeCorrente to -1. scarto 0 reopens the same
    // segment; 1 and -1 open the next and previous.
    LeggeCorrente = static_cast<int16_t>(TrattoCorrente + scarto);
}
