/*
 * The settings dialog of the motion-point export and the module-wide settings it fills. The
 * constructor lays out the boxes with their defaults and binds the three buttons, and each
 * activation proposes a file beside the active workbook. OK checks the decimals and the point
 * count, reads the factors and offsets, and asks before replacing an existing file; only then does
 * it store every setting, set ExportOK and hide. Annulla clears ExportOK and hides. The export
 * reads the settings after the modal show returns.
 */
#include "editor/FormExportPnt.h"

#include <exception>
#include <filesystem>
#include <string>

#include "cam/ModPrincipale.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Application.h"
#include "platform/ui/Utente.h"
#include "services/ModDisabilitaChiusuraFinestre.h"
#include "services/ModLingua.h"
#include "services/ModSaveFile.h"
#include "services/ModWin32.h"

namespace EditorLeggi {

bool ExportOK = false;
std::string ExportNomeFile;
std::string ExportFormato;
double ExportFattoreX = 0, ExportFattoreY = 0, ExportX0 = 0, ExportY0 = 0;
int16_t ExportNumPunti = 0;
std::string ExportSeparatore;

void AzzeraEsportazione() {
    ExportOK = false;
    ExportNomeFile.clear();
    ExportFormato.clear();
    ExportFattoreX = ExportFattoreY = ExportX0 = ExportY0 = 0;
    ExportNumPunti = 0;
    ExportSeparatore.clear();
}

} // namespace EditorLeggi

using namespace EditorLeggi;

namespace {

double Val(const std::string& testo) { return runtime::NumeroIniziale(testo); }

void Posa(ui::Controllo& c, double left, double top, double width, double height) {
    c.Move(left, top, width, height);
}

// A label and its box on one line of the dialog.
void Riga(ui::Label& etichetta, const char* testo, ui::TextBox& casella, const char* iniziale, double top) {
    etichetta.SetCaption(testo);
    // Label at left 120 and box at 2760. Callers step top by 360, so the rows sit at 480, 840, …
    // 2640.
    Posa(etichetta, 120, top + 30, 2535, 255);
    casella.SetText(iniziale);
    Posa(casella, 2760, top, 1455, 315);
}

// What the separator box stands for: "\t" a tab, "\n" a line break, nothing one blank.
std::string Separatore(const std::string& testo) {
    // The box holds the two typed characters backslash and t. "\t" becomes one tab character, "\n"
    // becomes CR LF, and any other text, such as ";", is used as it stands.
    if (testo == "\\t") return "\t";
    if (testo.empty()) return " ";
    if (testo == "\\n") return "\r\n";
    return testo;
}

// The number of a box rounded to a whole number; false when it is too large to be read.
bool Intero(const std::string& testo, double& valore) {
    try {
        // Any exception from reading or rounding becomes false, so the caller shows its range
        // message rather than an error box.
        valore = runtime::ArrotondaPari(Val(testo));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

FormExportPnt::FormExportPnt()
    : ui::Form("FormExportPnt"),
      Option1(*this, "Option1"), Option2(*this, "Option2"),
      Label4(*this, "Label4"), Label1(*this, "Label1"), Label2(*this, "Label2"), Label3(*this, "Label3"),
      Label5(*this, "Label5"), Label6(*this, "Label6"), Label7(*this, "Label7"), Label8(*this, "Label8"),
      Text4(*this, "Text4"), Text1(*this, "Text1"), Text2(*this, "Text2"), Text3(*this, "Text3"),
      Text5(*this, "Text5"), Text6(*this, "Text6"), Command3(*this, "Command3"), Text7(*this, "Text7"),
      Text8(*this, "Text8"), Command2(*this, "Command2"), Command1(*this, "Command1") {
    SetCaption("Rotavia: Esportazione punti X-Y");
    SetWidth(4500);
    SetHeight(4950);
    Option1.SetCaption("Totali");
    Posa(Option1, 120, 120, 1935, 255);
    Option2.SetCaption("Per tratto");
    Posa(Option2, 2160, 120, 1935, 255);
    // Per segment is the default: with the proposed "100", OK stores ExportNumPunti = -100, that
    // is 100 points in each segment.
    Option2.SetValue(true);
    Riga(Label4, "Numero punti", Text4, "100", 480);
    Riga(Label1, "Fattore moltiplicativo per X", Text1, "1", 840);
    Riga(Label2, "Fattore moltiplicativo per Y", Text2, "1", 1200);
    Riga(Label3, "Numero decimali", Text3, "8", 1560);
    Riga(Label5, "Separatore ", Text5, ",", 1920);
    Label5.SetToolTipText("Usare la virgola per MSC Adams");
    Text5.SetToolTipText("\\t è il TAB, \\n è l'ACAPO");
    Riga(Label7, "X iniziale", Text7, "0", 2280);
    Riga(Label8, "Y iniziale", Text8, "0", 2640);
    Label6.SetCaption("Nome file");
    Posa(Label6, 120, 3030, 4095, 255);
    Text6.SetText("legge.txt");
    Posa(Text6, 120, 3300, 3735, 315);
    Command3.SetCaption("...");
    Posa(Command3, 3900, 3300, 315, 315);
    Command2.SetCaption("OK");
    Posa(Command2, 840, 3840, 1335, 435);
    Command1.SetCaption("Annulla");
    Posa(Command1, 2400, 3840, 1335, 435);

    Command2.Click = [this] { Command2_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void FormExportPnt::Form_Load() {
    ModDisabilitaChiusuraFinestre::DisabilitaChiusura(*this);
    ModLingua::TraduciForm(*this);
}

void FormExportPnt::Form_Activate() {
    // The file proposed is always the one beside the active workbook.
    try {
        // Any failure in reading the workbook's name is reported, and the box keeps the name it
        // had.
        Text6.SetText(ModPrincipale::NomeFileUscita(
            spreadsheet::ApplicazioneInEsecuzione().ActiveWorkbook().FullName(), ".txt"));
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

void FormExportPnt::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    // Every unload request is cancelled, so the single instance and its box texts survive. A
    // showing ends only through the Hide of OK or Annulla.
    Cancel = 1;
    ui::MsgBox(ModLingua::Traduci("Usare OK o Annulla per chiudere questa finestra di dialogo", true),
               ui::vbExclamation | ui::vbOKOnly);
}

void FormExportPnt::Command3_Click() {
    // These are NUL-separated display/pattern pairs. The concatenation keeps the embedded NULs,
    // and the final '\0' plus the string's own terminator end the list.
    const std::string filtro = std::string("*.DAT") + '\0' + "*.dat" + '\0' + "*.TAB" + '\0' + "*.tab" + '\0' +
                               "*.TXT" + '\0' + "*.txt" + '\0';
    try {
        Text6.SetText(ModSaveFile::ChiediFileSalva(Text6.Text(), "file esportazione moto", filtro));
    } catch (const std::exception& e) {
        // A proposed name the dialog cannot take: the box keeps it.
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

void FormExportPnt::Command1_Click() {
    // Only the flag changes: the stored settings keep the values of the last OK.
    ExportOK = false;
    Hide();
}

void FormExportPnt::Command2_Click() {
    // Decimals the number format can carry and a count the export can hold are
    // told before anything is asked or stored.
    double decimali = 0, punti = 0;
    // The range is 0 to 16. For example, "3" passes and later gives the format "#0.000".
    if (!Intero(Text3.Text(), decimali) || decimali < 0 || decimali > MassimoDecimaliExport) {
        ui::MsgBox(ModLingua::Traduci("Il numero di decimali deve essere compreso fra 0 e ", true) +
                       std::to_string(MassimoDecimaliExport),
                   ui::vbExclamation);
        return;
    }
    // This bound keeps both punti and -punti within int16_t for the cast below. For example, 50
    // with "Per tratto" stores -50, and 50 with "Totali" stores 50.
    if (!Intero(Text4.Text(), punti) || punti < -32767 || punti > 32767) {
        ui::MsgBox(ModLingua::Traduci("Il numero di punti deve essere compreso fra -32767 e 32767", true),
                   ui::vbExclamation);
        return;
    }
    double fattoreX = 0, fattoreY = 0, x0 = 0, y0 = 0;
    try {
        fattoreX = Val(Text1.Text());
        fattoreY = Val(Text2.Text());
        x0 = Val(Text7.Text());
        y0 = Val(Text8.Text());
    } catch (const std::exception& e) {
        // A number too large for a double: the dialog stays open, nothing stored.
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
        return;
    }
    const std::string file = Text6.Text();
    std::error_code ec;
    // With the error_code overload, a path whose existence cannot be checked counts as absent and
    // throws nothing.
    if (std::filesystem::exists(file, ec)) {
        const int risposta = ui::MsgBox(file + ModLingua::Traduci(" già esistente", true) + "\r\n" +
                                            ModLingua::Traduci("Sostituire il file?", true),
                                        ui::vbExclamation | ui::vbYesNo);
        if (risposta == ui::vbNo) return;
    }
    // Nothing is stored before this point. Every early return above leaves the previous settings,
    // and ExportOK as the caller set it before the show.
    ExportNomeFile = file;
    // For example, 3 decimals give "#0.000" and 0 decimals give "#0.".
    ExportFormato = "#0." + std::string(static_cast<std::size_t>(decimali), '0');
    ExportFattoreX = fattoreX;
    ExportFattoreY = fattoreY;
    ExportX0 = x0;
    ExportY0 = y0;
    ExportNumPunti = static_cast<int16_t>(Option2.Value() ? -punti : punti);
    ExportSeparatore = Separatore(Text5.Text());
    ExportOK = true;
    Hide();
}
