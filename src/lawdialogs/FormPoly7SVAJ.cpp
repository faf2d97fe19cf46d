/*
 * Edits a polynomial law set by up to six conditions: velocity, acceleration and jerk at the start
 * and at the end of the segment. Each condition has a check box and a value box. A cleared
 * condition is stored as "A" in the comma-separated parameter string, and the degree shown is 1
 * plus the number checked. CaricaParametri parses the string into the controls under the
 * caricando_ guard, and MemorizzaParametri joins the typed texts back. Command3 normalises the
 * conditions, has ModLeggi solve the eight coefficients, and writes and shows the resulting
 * equation.
 */
#include "lawdialogs/FormPoly7SVAJ.h"

#include <cmath>
#include <exception>

#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "laws/ModLeggi.h"
#include "numeric/ModLinearSystem.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

using namespace DialoghiParametri;
using EditorLeggi::ParStringa;
using EditorLeggi::TrattoCorrente;

namespace {

// Index k runs start V, A, J as 0 to 2 and end V, A, J as 3 to 5, so k % 3 is the order of the
// derivative less one.
constexpr std::size_t Condizioni = 6;
// Marks a free condition in the parameter string.
constexpr const char* Libera = "A";

std::size_t Segmento() { return static_cast<std::size_t>(TrattoCorrente); }

double Valore(const std::string& testo) { return runtime::NumeroIniziale(testo); }

// The six fields of the string, split at its first five ","; fields that a
// short string lacks are empty.
std::array<std::string, Condizioni> Campi(const std::string& testo) {
    std::array<std::string, Condizioni> campi;
    std::size_t inizio = 0;
    for (std::size_t k = 0; k < Condizioni; ++k) {
        // Once the string is used up, the remaining fields stay empty. For example, "1,2" gives
        // {"1", "2", "", "", "", ""}, and an empty string gives six empty fields.
        if (inizio > testo.size()) break;
        // The sixth field takes the rest of the string, so "1,2,3,4,5,6,7" gives it "6,7".
        const std::size_t virgola = k + 1 < Condizioni ? testo.find(',', inizio) : std::string::npos;
        if (virgola == std::string::npos) {
            campi[k] = testo.substr(inizio);
            inizio = testo.size() + 1;
        } else {
            campi[k] = testo.substr(inizio, virgola - inizio);
            inizio = virgola + 1;
        }
    }
    return campi;
}

void Avviso(const std::string& testo) { ui::MsgBox(testo, ui::vbExclamation | ui::vbOKOnly); }

} // namespace

FormPoly7SVAJ::FormPoly7SVAJ()
    : DialogoLegge("FormPoly7SVAJ", "Rotavia [Polinomiale 7° grado SVAJ]", PulsanteOk::Command1, true),
      Check1(*this, "Check1"), Check2(*this, "Check2"), Check3(*this, "Check3"), Check4(*this, "Check4"),
      Check5(*this, "Check5"), Check6(*this, "Check6"), Text1(*this, "Text1"), Text2(*this, "Text2"),
      Text3(*this, "Text3"), Text4(*this, "Text4"), Text5(*this, "Text5"), Text6(*this, "Text6"),
      Label1(*this, "Label1"), Label2(*this, "Label2"), Label3(*this, "Label3"), Label4(*this, "Label4"),
      Label5(*this, "Label5"), Label6(*this, "Label6"), Label7(*this, "Label7"), Label8(*this, "Label8"),
      Command3(*this, "Command3"), caselle_{&Check1, &Check2, &Check3, &Check4, &Check5, &Check6},
      valori_{&Text1, &Text2, &Text3, &Text4, &Text5, &Text6} {
    Label6.SetCaption("Polinomiale con condizioni al contorno su V, A e J");
    Label6.Alignment = ui::vbCenter;
    Label6.Move(120, 240, 6540, 255);
    Label1.SetCaption("Inizio");
    Label1.Move(2040, 840, 1500, 255);
    Label2.SetCaption("Fine");
    Label2.Move(4200, 840, 1500, 255);
    ui::Label* righe[] = {&Label3, &Label4, &Label5};
    const char* nomi[] = {"Velocità", "Accelerazione", "Jerk"};
    for (std::size_t r = 0; r < 3; ++r) {
        const double top = 1260 + static_cast<double>(r) * 480;
        righe[r]->SetCaption(nomi[r]);
        righe[r]->Move(120, top, 1800, 255);
        for (std::size_t colonna = 0; colonna < 2; ++colonna) {
            // Column 0 is the start and column 1 the end, so k = colonna * 3 + r follows the
            // string's order.
            const std::size_t k = colonna * 3 + r;
            const double left = 2040 + static_cast<double>(colonna) * 2160;
            caselle_[k]->Move(left, top, 255, 255);
            // All six conditions start imposed at 0, which matches the "7" in Label8.
            caselle_[k]->SetValue(ui::vbChecked);
            valori_[k]->Move(left + 300, top, 1500, 315);
            valori_[k]->SetText("0");
        }
    }
    Label7.SetCaption("grado del polinomio = 1 + n° di condizioni = ");
    Label7.Move(120, 2880, 4200, 255);
    Label8.SetCaption("7");
    Label8.ForeColor = ui::RGB(0, 0, 192);
    Label8.Font.Bold = true;
    Label8.Move(4380, 2880, 600, 255);
    // A thin button below the dialog's lower edge, outside its visible area.
    Command3.SetCaption("eq.");
    Command3.Move(120, 9480, 495, 135);

    for (std::size_t k = 0; k < Condizioni; ++k)
        caselle_[k]->Click = Protetto([this, k] { Spunta_Click(static_cast<int>(k)); });
    Command3.Click = Protetto([this] { Command3_Click(); });
}

// For example, six checked boxes give 7, and clearing both jerk boxes gives 5.
void FormPoly7SVAJ::AggiornaGrado() {
    int grado = 1;
    for (const ui::CheckBox* c : caselle_)
        if (c->Value() == ui::vbChecked) ++grado;
    Label8.SetCaption(std::to_string(grado));
}

void FormPoly7SVAJ::Spunta_Click(int k) {
    // While CaricaParametri sets the check boxes, this handler would otherwise reset the loaded
    // values to 0 or clear them.
    if (caricando_) return;
    ui::TextBox& valore = *valori_[static_cast<std::size_t>(k)];
    if (caselle_[static_cast<std::size_t>(k)]->Value() == ui::vbChecked) {
        // Imposed anew: from 0, whatever it held.
        valore.SetEnabled(true);
        valore.SetText("0");
    } else {
        valore.SetText("");
        valore.SetEnabled(false);
    }
    AggiornaGrado();
}

void FormPoly7SVAJ::CaricaParametri() {
    std::string& parametri = ParStringa.at(Segmento());
    // The preset stays even when the dialog is then cancelled.
    if (parametri.empty()) parametri = "0,0,0,0,0,0";
    const std::array<std::string, Condizioni> campi = Campi(parametri);
    caricando_ = true;
    try {
        for (std::size_t k = 0; k < Condizioni; ++k) {
            // A field that a short string lacks is not "A", so it loads as an imposed condition.
            if (campi[k] != Libera) {
                // The plain number: text after it is dropped.
                valori_[k]->SetText(runtime::FormaGenerale(Valore(campi[k])));
                valori_[k]->SetEnabled(true);
                caselle_[k]->SetValue(ui::vbChecked);
            } else {
                valori_[k]->SetText("");
                valori_[k]->SetEnabled(false);
                caselle_[k]->SetValue(ui::vbUnchecked);
            }
        }
    } catch (...) {
        // The flag is lowered before rethrowing, so the check boxes do not stay ignored after a
        // failed load.
        caricando_ = false;
        throw;
    }
    caricando_ = false;
    AggiornaGrado();
}

// For example, imposed zeros with both jerks cleared store "0,0,A,0,0,A".
void FormPoly7SVAJ::MemorizzaParametri() {
    std::string parametri;
    for (std::size_t k = 0; k < Condizioni; ++k) {
        if (k > 0) parametri += ",";
        // The text as typed; a cleared condition is free.
        parametri += caselle_[k]->Value() == ui::vbChecked ? valori_[k]->Text() : Libera;
    }
    ParStringa.at(Segmento()) = parametri;
}

// For example, segment 3 writes "eq3.txt" in ModWin32::CartellaLavoro.
std::string FormPoly7SVAJ::FileEquazione(int segmento) {
    return ModWin32::CartellaLavoro + "/eq" + std::to_string(segmento) + ".txt";
}

void FormPoly7SVAJ::Command3_Click() {
    FormLeggi& editor = Editor();
    const std::string hTesto = editor.Text2(TrattoCorrente).Text();
    const std::string bTesto = editor.Text1(TrattoCorrente).Text();
    const double h = Valore(hTesto), larghezza = std::abs(Valore(bTesto));
    // Each condition scaled to the unit law as the law library scales it when it
    // evaluates the segment (velocity times the width, acceleration times its
    // square, jerk times its cube, over the rise), so that the file holds the
    // law that is evaluated. An empty box is free, whatever its check box says.
    std::array<std::string, Condizioni> normalizzate;
    for (std::size_t k = 0; k < Condizioni; ++k) {
        const std::string& testo = valori_[k]->Text();
        if (testo.empty()) {
            normalizzate[k] = Libera;
            continue;
        }
        if (h == 0)
            return Avviso(ModLingua::Traduci("Alzata nulla: le condizioni su V, A e J non si possono normalizzare.",
                                             true));
        // For example, width 50, rise 10 and an end velocity of 0.2 give 0.2 / 10 * 50 = 1, and an
        // acceleration of 0.02 gives 0.02 / 10 * 2500 = 5. The width is taken as its absolute
        // value.
        normalizzate[k] = runtime::FormaGenerale(Valore(testo) / h * std::pow(larghezza, k % 3 + 1));
    }
    // Cleared first, so a nonzero value after a throw shows that the linear solver itself failed.
    ModLinearSystem::SystemError = 0;
    try {
        ModLeggi::CoefficientiPoly7SVAJ(normalizzate[0], normalizzate[1], normalizzate[2], normalizzate[3],
                                        normalizzate[4], normalizzate[5]);
    } catch (const runtime::ErroreRuntime&) {
        // A jerk without a velocity or acceleration condition leaves no unique
        // polynomial: the data are wrong, not the program.
        if (ModLinearSystem::SystemError == 0) throw;
        return Avviso(ModLingua::Traduci("Hai inserito male i dati della legge ", true) + LeggeDelTratto());
    }
    std::string c[8];
    // ModLinearSystem::Solution is read at 1 to 8 for the eight coefficients, the constant term
    // first.
    for (int k = 0; k < 8; ++k) c[k] = runtime::FormaGenerale(ModLinearSystem::Solution(k + 1));
    // The row's Label15 and Label13 values give the offset and the start abscissa used in the
    // printed equations.
    const std::string y0 = runtime::FormaConSegno(Valore(editor.Label15(TrattoCorrente).Caption()));
    const std::string x0 = runtime::FormaConSegno(Valore(editor.Label13(TrattoCorrente).Caption()));

    // This builds, for example, " y = +5 +(10)* (c0 + (c1)*t + (c2)*t^2 + ... + (c7)*t^7)", with
    // the rise text as typed in the editor.
    const auto equazione = [&](const std::string& tempo) {
        std::string e = " y = " + y0 + " +(" + hTesto + ")* (" + c[0] + " + (" + c[1] + ")*" + tempo;
        for (int k = 2; k < 8; ++k) e += " + (" + c[k] + ")*" + tempo + "^" + std::to_string(k);
        return e + ")";
    };
    // This maps x to t, running from 0 at the segment's start to 1 after the width.
    const std::string ascissa = "t = (x-(" + x0 + "))/(" + bTesto + ")";

    // Into the working folder, never through a link that stands in the file's place.
    const int n = runtime::NumeroFileLibero();
    runtime::ApriFile(n, FileEquazione(TrattoCorrente), runtime::ModoFile::Scrittura);
    try {
        // The file writes the variable as "Time", while the message boxes below show "t".
        runtime::ScriviRecord(n, {equazione("Time")});
        runtime::ScriviRecord(n, {ascissa});
    } catch (...) {
        // The file is closed before the error goes on, so the file number is not left open.
        runtime::ChiudiFile(n);
        throw;
    }
    runtime::ChiudiFile(n);
    ui::MsgBox(equazione("t"), ui::vbOKOnly);
    ui::MsgBox(ascissa, ui::vbOKOnly);
}
