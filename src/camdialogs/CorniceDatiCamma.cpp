#include "camdialogs/CorniceDatiCamma.h"

#include "editor/ProtocolloEditor.h"
#include "platform/ui/Utente.h"
#include "services/ImpostazioniUtente.h"
#include "services/ModCalcolatrice.h"
#include "services/ModDisabilitaChiusuraFinestre.h"
#include "services/ModLingua.h"
#include "services/ModSaveFile.h"
#include "services/ServiziSistema.h"

namespace {

constexpr int TastoF1 = 112;
// Where the four pages lie, one over the other.
constexpr double SinistraPagine = 240;
constexpr double AltoPagine = 480;
// The window's title bar and borders around the client area, in twips.
constexpr double BordoOrizzontale = 90;
constexpr double BordoVerticale = 390;

const char* const TitoliSchede[] = {"Geometria", "NC", "Opzioni", "CAD"};

// A file path on the NC page: its label, its box (first text the box's name)
// and the "..." button that picks it.
void CampoFile(ui::Label& etichetta, const char* testo, ui::TextBox& box, ui::CommandButton& scegli, double top) {
    etichetta.SetCaption(testo);
    etichetta.Move(240, top, 1815, 255);
    box.Move(2160, top, 8415, 315);
    box.SetText(box.Name());
    scegli.SetCaption("...");
    scegli.Move(10680, top, 375, 315);
}

} // namespace

// ---- what every cam data dialog shares ----------------------------------

DialogoDatiCamma::DialogoDatiCamma(std::string nome, std::string argomentoGuida)
    : ui::Form(std::move(nome)), argomentoGuida_(std::move(argomentoGuida)) {}

void DialogoDatiCamma::MostraGuida() const { ApriGuida(ImpostazioniUtente::FileGuida, argomentoGuida_); }

void DialogoDatiCamma::Chiudi() {
    EditorLeggi::LeggiDaExcelAllaAttivazione = true;
    Hide();
}

void DialogoDatiCamma::Form_Load() { ModDisabilitaChiusuraFinestre::DisabilitaChiusura(*this); }

// Read once per opening: later repaints (a window passing over the dialog)
// keep what the user is typing.
void DialogoDatiCamma::Form_Paint() {
    if (EditorLeggi::LeggiDaExcelAllaAttivazione) LeggiDatiDaExcel();
}

// A dialog that the system ends without OK or Annulla may have shown one
// workbook's cells; the next opening, perhaps on another workbook, must read
// its own instead of showing (and on OK writing) these.
void DialogoDatiCamma::Form_Unload(int& Cancel) {
    (void)Cancel;
    EditorLeggi::LeggiDaExcelAllaAttivazione = true;
}

// ---- the tabbed dialogs -------------------------------------------------

FormDatiCamma::FormDatiCamma(const Aspetto& aspetto)
    : DialogoDatiCamma(aspetto.nome, aspetto.argomentoGuida),
      TabStrip1(*this, "TabStrip1"),
      Frame1(*this, "Frame1", 1, 4),
      Command3(*this, "Command3"), Command2(*this, "Command2"), Command5(*this, "Command5"),
      Command6(*this, "Command6"),
      Label6(Frame1(2), "Label6"), Text6(Frame1(2), "Text6"), Command1(Frame1(2), "Command1"),
      Label7(Frame1(2), "Label7"), Text10(Frame1(2), "Text10"), Command4(Frame1(2), "Command4"),
      aspetto_(aspetto) {
    SetCaption(aspetto.caption);
    StartUpPosition = ui::vbStartUpScreen;
    // F1 opens the help from whichever control has the focus.
    SetKeyPreview(true);

    const double client = aspetto.altezza - BordoVerticale;
    const double larghezzaPagina = aspetto.larghezza - BordoOrizzontale - 2 * SinistraPagine;
    const double altezzaPagina = client - AltoPagine - 720;
    TabStrip1.Move(120, 120, aspetto.larghezza - BordoOrizzontale - 240, altezzaPagina + AltoPagine);
    for (const char* titolo : TitoliSchede) TabStrip1.AggiungiTab(titolo);
    // Designed side by side with borders; the dialog lays them out when created.
    for (int i = 1; i <= 4; ++i) Frame1(i).Move(360.0 * i, 600, larghezzaPagina, altezzaPagina);

    const double altoPulsanti = client - 600;
    Command6.Move(240, altoPulsanti, 495, 420);
    Command6.Style = ui::vbButtonGraphical;
    Command6.SetToolTipText("Calcolatrice");
    Command5.SetCaption("?");
    Command5.Move(aspetto.larghezza - BordoOrizzontale - 4440, altoPulsanti, 495, 420);
    Command3.SetCaption("OK");
    Command3.Move(aspetto.larghezza - BordoOrizzontale - 3720, altoPulsanti, 1575, 420);
    Command2.SetCaption("Annulla");
    Command2.Move(aspetto.larghezza - BordoOrizzontale - 1920, altoPulsanti, 1575, 420);

    CampoFile(Label6, "intestazione file", Text6, Command1, 5400);
    CampoFile(Label7, "finale file", Text10, Command4, 5880);

    TabStrip1.Click = [this] { TabStrip1_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command2.Click = [this] { Chiudi(); };
    Command5.Click = [this] { MostraGuida(); };
    Command6.Click = [] { ModCalcolatrice::ApriCalcolatrice(); };
    Command1.Click = [this] { Command1_Click(); };
    Command4.Click = [this] { Command4_Click(); };
}

void FormDatiCamma::Form_Initialize() {
    SetWidth(aspetto_.larghezza);
    SetHeight(aspetto_.altezza);
    for (int i = 1; i <= 4; ++i) {
        Frame1(i).Move(SinistraPagine, AltoPagine);
        Frame1(i).BorderStyle = 0;
    }
    SchedaCorrente = 1;
    Frame1(1).SetVisible(true);
    for (int i = 2; i <= 4; ++i) Frame1(i).SetVisible(false);
    RiempiListe();
    ModLingua::TraduciForm(*this);
}

void FormDatiCamma::Form_Activate() {
    SetCaption(ModLingua::Traduci(aspetto_.caption, true));
    for (int i = 1; i <= 4; ++i) TabStrip1.Tabs(i).Caption = ModLingua::Traduci(TitoliSchede[i - 1], true);
}

// OK and Annulla only hide the dialog: any close that reaches here comes
// another way, and the dialogs that refuse it stay open.
void FormDatiCamma::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)UnloadMode;
    if (!aspetto_.rifiutaAltreChiusure) return;
    Cancel = 1;
    ui::MsgBox(ModLingua::Traduci("Usare OK o Annulla per chiudere questa finestra di dialogo", true),
               ui::vbExclamation + ui::vbOKOnly);
}

void FormDatiCamma::Form_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == TastoF1 && Shift == 0) MostraGuida();
}

void FormDatiCamma::TabStrip1_Click() {
    const int n = TabStrip1.SelectedItem().Index;
    if (n == SchedaCorrente) return;
    Frame1(n).SetVisible(true);
    Frame1(SchedaCorrente).SetVisible(false);
    SchedaCorrente = static_cast<int16_t>(n);
}

void FormDatiCamma::Command3_Click() {
    ModLingua::ScriviLinguaSuExcel();
    ScriviDatiSuExcel();
    Chiudi();
}

// The picked file goes into the box only; the cell changes on OK.
void FormDatiCamma::Command1_Click() {
    Text6.SetText(ModSaveFile::ChiediFileApri(Text6.Text(), ModLingua::Traduci("intestazione file MU/CN", true), ""));
}

void FormDatiCamma::Command4_Click() {
    Text10.SetText(ModSaveFile::ChiediFileApri(Text10.Text(), ModLingua::Traduci("chiusura file MU/CN", true), ""));
}
