/*
 * Implements FormVcost and FormRaggio. FormVcost keeps b (Text3), h (Text4) and v (Text1)
 * consistent through ControllaOpzionVcost, which runs on every option click, every loss of focus
 * of the three boxes and every Enter key. That call sets the segment's flag in RaccordoPrecedente,
 * fills v from the previous segment or from h / b, and derives b or h from a fixed v. Because the
 * flag changes while the dialog is open, Annulla_Click restores the value CaricaParametri saved;
 * OK_Click stores "h", "b" or "" and copies b and h into the editor. FormRaggio copies b and h and
 * joins R1 and R2 with "-".
 */
#include "lawdialogs/FormVelocitaCostante.h"

#include <optional>

#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "laws/ModLeggi.h"
#include "lawdialogs/Illustrazioni.h"
#include "platform/runtime/Numeri.h"
#include "services/ModForm.h"

using namespace DialoghiParametri;
using EditorLeggi::ParStringa;
using EditorLeggi::RaccordoPrecedente;
using EditorLeggi::TrattoCorrente;

namespace {

// The current segment as an index into the per-segment tables ParStringa and RaccordoPrecedente.
std::size_t Segmento() { return static_cast<std::size_t>(TrattoCorrente); }

// Every box value is read through runtime::NumeroIniziale, so both overloads parse a text the same
// way.
double Valore(const std::string& testo) { return runtime::NumeroIniziale(testo); }
double Valore(const ui::TextBox& t) { return Valore(t.Text()); }

std::string Testo(double v) { return runtime::FormatoNumero(v, ModForm::FormatoNumeri); }

// A quotient of the boxes' values; none for a divisor of 0, so that the box it
// would fill keeps what it shows.
std::optional<double> Quoziente(double dividendo, double divisore) {
    if (divisore == 0) return std::nullopt;
    return dividendo / divisore;
}

// Writes only when there is a value, so a none leaves the box's text as it was.
void Scrivi(ui::TextBox& t, std::optional<double> v) {
    if (v) t.SetText(Testo(*v));
}

// The label is 600 wide and its box starts right after it, at left + 600.
void Casella(ui::Label& l, const char* etichetta, ui::TextBox& t, double left, double top) {
    l.SetCaption(etichetta);
    l.Move(left, top, 600, 255);
    t.Move(left + 600, top, 1335, 315);
}

} // namespace

FormVcost::FormVcost()
    : DialogoLegge("FormVcost", "Rotavia [Velocità costante]"), Picture1(*this, "Picture1"),
      Option4(*this, "Option4"), Label3(*this, "Label3"), Text3(*this, "Text3"), Label2(*this, "Label2"),
      Option5(*this, "Option5"), Label1(*this, "Label1"), Text4(*this, "Text4"), Label5(*this, "Label5"),
      Frame1(*this, "Frame1"), Option6(Frame1, "Option6"), Option3(Frame1, "Option3"), Option1(Frame1, "Option1"),
      Text1(*this, "Text1") {
    Picture1.Move(120, 120, 6540, 3600);
    IllustraVelocitaCostante(Picture1, "vel. costante", "");
    Option4.Move(120, 3960, 255, 255);
    Casella(Label3, "b = ", Text3, 480, 3960);
    Label2.SetCaption("= h / v");
    Label2.Move(2520, 3960, 1200, 255);
    Option5.Move(120, 4440, 255, 255);
    Casella(Label1, "h = ", Text4, 480, 4440);
    Label5.SetCaption("= v * b");
    Label5.Move(2520, 4440, 1200, 255);
    Frame1.SetCaption("Velocità");
    Frame1.Move(120, 4920, 6540, 1455);
    Option6.SetCaption("non vincolata: v = h/b");
    Option6.Move(120, 240, 4000, 255);
    Option3.SetCaption("uguale a quella finale del tratto precedente");
    Option3.Move(120, 600, 4000, 255);
    Option1.SetCaption("= ");
    Option1.Move(120, 960, 600, 255);
    Text1.Move(840, 5880, 1335, 315);
    // b given starts chosen; both the b and h options stay disabled until the velocity is no
    // longer free.
    Option4.SetValue(true);
    Option4.SetEnabled(false);
    Option5.SetEnabled(false);
    Option6.SetValue(true);

    const auto applica = Protetto([this] { ControllaOpzionVcost(); });
    // Every option click and every loss of focus reapplies the options, so the derived values
    // follow each edit.
    for (ui::OptionButton* o : {&Option1, &Option3, &Option4, &Option5, &Option6}) o->Click = applica;
    for (ui::TextBox* t : {&Text1, &Text3, &Text4}) t->LostFocus = applica;
    Text1.KeyPress = Protetto([this](int& tasto) {
        // 13 is Enter; in the v box it also selects the typed velocity before applying, so the
        // typed value becomes the fixed one.
        if (tasto != 13) return;
        Option1.SetValue(true);
        ControllaOpzionVcost();
    });
    const auto invio = Protetto([this](int& tasto) {
        if (tasto == 13) ControllaOpzionVcost();
    });
    Text3.KeyPress = invio;
    Text4.KeyPress = invio;
}

std::optional<double> FormVcost::VelocitaPrecedente() {
    const int p = TrattoCorrente - 1;
    // The previous segment's width comes from the editor's Text1 for row p.
    const double larghezza = Valore(Editor().Text1(p));
    // A previous segment of width 0 has no velocity per unit of abscissa.
    if (larghezza == 0) return std::nullopt;
    // V is per unit of the segment's position; the velocity box is per unit of abscissa.
    return ValutaRiga(p, 1, ParStringa.at(static_cast<std::size_t>(p)), true).V / larghezza;
}

void FormVcost::ControllaOpzionVcost() {
    // The flag follows Option3 on every call. v is then overwritten with the previous end
    // velocity, except that a previous width of 0 keeps the box as it is.
    if (Option3.Value()) {
        RaccordoPrecedente.at(Segmento()) = true;
        Scrivi(Text1, VelocitaPrecedente());
    } else {
        RaccordoPrecedente.at(Segmento()) = false;
    }
    // Free velocity: b and h both open, v = h / b; for h 10 and b 4, v becomes 2.5, and b 0 leaves
    // v unchanged.
    if (Option6.Value()) {
        Option4.SetEnabled(false);
        Option5.SetEnabled(false);
        Text3.SetEnabled(true);
        Text4.SetEnabled(true);
        Label2.SetVisible(false);
        Label5.SetVisible(false);
        Scrivi(Text1, Quoziente(Valore(Text4), Valore(Text3)));
    } else {
        Option4.SetEnabled(true);
        Option5.SetEnabled(true);
        Text3.SetEnabled(Option4.Value());
        Text4.SetEnabled(Option5.Value());
        Label2.SetVisible(!Option4.Value());
        Label5.SetVisible(!Option5.Value());
    }
    // With free velocity both labels are hidden and nothing is derived. Otherwise b = h / v, for h
    // 10 and v 2.5 giving 4; v 0 keeps b.
    if (Label2.Visible()) Scrivi(Text3, Quoziente(Valore(Text4), Valore(Text1)));
    // h = v * b is always written, so v 0 gives h 0.
    if (Label5.Visible()) Text4.SetText(Testo(Valore(Text1) * Valore(Text3)));
}

void FormVcost::CaricaParametri() {
    EditorLeggi::AppExcel = spreadsheet::ApplicazioneInEsecuzione();
    // Saved before this dialog touches the flag, for Annulla_Click.
    raccordoIniziale_ = RaccordoPrecedente.at(Segmento());
    FormLeggi& editor = Editor();
    Text3.SetText(editor.Text1(TrattoCorrente).Text());
    Text4.SetText(editor.Text2(TrattoCorrente).Text());
    // A width of 0 becomes 1 so that v = h / b is defined; that 1 reaches the editor if OK is
    // pressed.
    if (Valore(Text3) == 0) Text3.SetText("1");
    Scrivi(Text1, Quoziente(Valore(Text4), Valore(Text3)));
    // Starts from free velocity. A stored "h" reopens the previous-velocity choice with b given,
    // and a stored "b" reopens it with h given.
    Option6.SetValue(true);
    const std::string& parametri = ParStringa.at(Segmento());
    if (parametri == "h") {
        Option4.SetValue(true);
        Option3.SetValue(true);
    } else if (parametri == "b") {
        Option5.SetValue(true);
        Option3.SetValue(true);
    }
    ControllaOpzionVcost();
    // The first segment has no previous segment to take a velocity from.
    Option3.SetEnabled(TrattoCorrente != 1);
}

void FormVcost::MemorizzaParametri() {
    // Only the previous-velocity choice is stored: "" when the flag is off, otherwise "h" with b
    // given or "b" with h given. A typed velocity is not kept, and on reopening v is recomputed as
    // h / b.
    ParStringa.at(Segmento()) = !RaccordoPrecedente.at(Segmento()) ? "" : Option4.Value() ? "h" : "b";
}

void FormVcost::OK_Click() {
    // Stores the string and closes, then copies h and b into the editor's rise and width boxes.
    MemorizzaParametri();
    Chiudi();
    FormLeggi& editor = Editor();
    editor.Text2(TrattoCorrente).SetText(Text4.Text());
    editor.Text1(TrattoCorrente).SetText(Text3.Text());
}

void FormVcost::Annulla_Click() {
    // Applying the options sets the flag as the user picks them; a cancelled
    // choice must not reach the editor's next recomputation.
    RaccordoPrecedente.at(Segmento()) = raccordoIniziale_;
    Chiudi();
}

FormRaggio::FormRaggio()
    : DialogoLegge("FormRaggio", "Rotavia [Velocità costante con raccordi]"), Picture1(*this, "Picture1"),
      Label1(*this, "Label1"), Label2(*this, "Label2"), Label3(*this, "Label3"), Label4(*this, "Label4"),
      Text3(*this, "Text3"), Text4(*this, "Text4"), Text1(*this, "Text1"), Text2(*this, "Text2") {
    // The fillets are sized in the segment's own units, so the law cannot be
    // drawn on the unit segment of the illustrations: the picture stays blank.
    Picture1.Move(120, 120, 6540, 3600);
    Casella(Label3, "b = ", Text3, 120, 3960);
    Casella(Label4, "h = ", Text4, 120, 4440);
    Casella(Label1, "R1 = ", Text1, 3360, 3960);
    Casella(Label2, "R2 = ", Text2, 3360, 4440);
}

void FormRaggio::CaricaParametri() {
    FormLeggi& editor = Editor();
    Text4.SetText(editor.Text2(TrattoCorrente).Text());
    Text3.SetText(editor.Text1(TrattoCorrente).Text());
    // A string without "-" is all R1, R2 empty.
    const auto [r1, r2] = DividiAlPrimo(ParStringa.at(Segmento()), '-');
    Text1.SetText(r1);
    Text2.SetText(r2);
}

// An empty R2 is stored as "R1-", which CaricaParametri splits back to R1 and an empty R2.
void FormRaggio::MemorizzaParametri() { ParStringa.at(Segmento()) = Text1.Text() + "-" + Text2.Text(); }

void FormRaggio::OK_Click() {
    // Unlike FormVcost, the editor's boxes are written before the dialog closes.
    MemorizzaParametri();
    FormLeggi& editor = Editor();
    editor.Text2(TrattoCorrente).SetText(Text4.Text());
    editor.Text1(TrattoCorrente).SetText(Text3.Text());
    Chiudi();
}
