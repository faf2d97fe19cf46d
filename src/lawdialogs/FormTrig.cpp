/*
 * Runs the trigonometric-law dialog: start and end fractions on two sliders and boxes, an option
 * to start at the previous segment's end velocity, the resulting start and end velocity and
 * acceleration, and two searches that step a fraction toward a wanted velocity. AggiornaCondizioni
 * is the hub, run by every slider, box, tick and search step. It reads the width and lift from the
 * editor's row, may derive the start with InizioPerVelocita, realigns the sliders, evaluates both
 * ends through ValutaRiga and divides them by the width. The raccordo flag lives in
 * RaccordoPrecedente, so cancelling restores the value saved at loading.
 */
#include "lawdialogs/FormTrig.h"

#include <algorithm>
#include <cmath>

#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "laws/ModLeggi.h"
#include "lawdialogs/Illustrazioni.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/Utente.h"
#include "services/ModForm.h"
#include "services/ModLingua.h"

using namespace DialoghiParametri;
using EditorLeggi::ParStringa;
using EditorLeggi::RaccordoPrecedente;
using EditorLeggi::TrattoCorrente;

namespace DialoghiParametri {

// Scans t upward in steps of 0.001 and returns the first t whose velocity lies within 0.001 of the
// target. Example: at t = 0.5 a cycloid has s = 0.5 and slope 2, so v = 4h/b, which is 4 for h = b
// = 1. At t = 0 both laws give v = 0, so a target of 0 returns 0 at once.
std::optional<double> InizioPerVelocita(bool cicloide, double obiettivo, double h, double b) {
    if (b == 0) return std::nullopt;
    constexpr double pi = ModLeggi::PiGreco, duePi = ModLeggi::DuePiGreco;
    // The scan stays below t = 1, where 1 - s would be 0 in the divisor.
    for (double t = 0; t <= 0.999; t += 0.001) {
        double s, pendenza;
        if (cicloide) {
            s = (pi * t - std::sin(duePi * t) / 2) / pi;
            pendenza = 1 - std::cos(duePi * t);
        } else {
            s = (1 - std::cos(pi * t)) / 2;
            pendenza = (pi / 2) * std::sin(pi * t);
        }
        // The velocity at t of the law run from t to 1 and stretched over the
        // whole rise, without the factor 1 - t of the shortened run: the same
        // rule as the editor's recomputation.
        const double v = h * pendenza / ((1 - s) * b);
        if (std::abs(obiettivo - v) < 0.001) return t;
    }
    return std::nullopt;
}

} // namespace DialoghiParametri

namespace {

std::size_t Segmento() { return static_cast<std::size_t>(TrattoCorrente); }

double Valore(const std::string& testo) { return runtime::NumeroIniziale(testo); }

std::string Mostrato(double v) { return runtime::FormatoNumero(v, ModForm::FormatoNumeri); }

// Every warning is translated and shown with only an OK button.
void Avviso(const char* testo) { ui::MsgBox(ModLingua::Traduci(testo, true), ui::vbExclamation | ui::vbOKOnly); }

} // namespace

FormTrig::FormTrig()
    : DialogoLegge("FormTrig", "Rotavia [Legge trigonometrica]"), Picture1(*this, "Picture1"),
      Picture2(*this, "Picture2"), Slider1(*this, "Slider1"), Slider2(*this, "Slider2"), Label1(*this, "Label1"),
      Text1(*this, "Text1"), Label3(*this, "Label3"), Text2(*this, "Text2"), Check1(*this, "Check1"),
      Label2(*this, "Label2"), Label7(*this, "Label7"), Label4(*this, "Label4"), Label8(*this, "Label8"),
      Label5(*this, "Label5"), Label9(*this, "Label9"), Label6(*this, "Label6"), Label10(*this, "Label10"),
      Text7(*this, "Text7"), Command7(*this, "Command7"), Text9(*this, "Text9"), Command9(*this, "Command9") {
    // The two diagrams share one place; the opening shows the one of the law.
    for (ui::PictureBox* p : {&Picture1, &Picture2}) p->Move(120, 120, 6540, 3000);
    IllustraInizioFine(Picture1, "cicloide", 0.25, 1);
    IllustraInizioFine(Picture2, "armonica", 0.25, 1);

    Label1.SetCaption("Inizio");
    Label1.Move(120, 3300, 900, 255);
    Slider1.SetMax(MillesimiMassimi);
    Slider1.Move(1080, 3300, 3960, 375);
    Text1.SetText("0");
    Text1.Move(5160, 3300, 1095, 315);
    Label3.SetCaption("Fine");
    Label3.Move(120, 3780, 900, 255);
    Slider2.SetMax(MillesimiMassimi);
    Slider2.Move(1080, 3780, 3960, 375);
    Text2.SetText("1.000");
    Text2.Move(5160, 3780, 1095, 315);
    Check1.SetCaption("velocità iniziale = velocità finale del tratto precedente");
    Check1.Move(120, 4320, 6420, 255);

    const struct {
        ui::Label* etichetta;
        const char* testo;
        ui::Label* valore;
        const char* iniziale;
        double top;
    } valori[] = {{&Label2, "vel. iniziale =", &Label7, "v0", 4800},
                  {&Label4, "acc. iniziale =", &Label8, "a0", 5160},
                  {&Label5, "vel. finale =", &Label9, "v1", 5880},
                  {&Label6, "acc. finale =", &Label10, "a1", 6240}};
    for (const auto& v : valori) {
        v.etichetta->SetCaption(v.testo);
        v.etichetta->Move(120, v.top, 1800, 255);
        v.valore->SetCaption(v.iniziale);
        v.valore->Move(1980, v.top, 1500, 255);
    }
    Text7.SetText("0");
    Text7.Move(3720, 4800, 1215, 315);
    Command7.SetCaption("Cerca");
    Command7.Move(5040, 4800, 1215, 315);
    Text9.SetText("0");
    Text9.Move(3720, 5880, 1215, 315);
    Command9.SetCaption("Cerca");
    Command9.Move(5040, 5880, 1215, 315);

    Check1.Click = Protetto([this] { AggiornaCondizioni(); });
    Slider1.Change = Protetto([this] { Slider1_Change(); });
    Slider2.Change = Protetto([this] { Slider2_Change(); });
    // Dragging does nothing by itself; only Change updates the boxes and the values.
    Slider1.Scroll = Slider2.Scroll = [] {};
    // Builds a handler that moves the slider from the box, then recomputes. The KeyPress versions
    // run it on Enter only.
    const auto daCasella = [this](ui::Slider& cursore, ui::TextBox& casella) {
        return Protetto([this, &cursore, &casella] {
            PortaCursore(cursore, Valore(casella.Text()) * 1000);
            AggiornaCondizioni();
        });
    };
    Text1.LostFocus = daCasella(Slider1, Text1);
    Text2.LostFocus = daCasella(Slider2, Text2);
    Text1.KeyPress = [f = daCasella(Slider1, Text1)](int& tasto) {
        if (tasto == 13) f();
    };
    Text2.KeyPress = [f = daCasella(Slider2, Text2)](int& tasto) {
        if (tasto == 13) f();
    };
    Command7.Click = Protetto([this] { Command7_Click(); });
    Command9.Click = Protetto([this] { Command9_Click(); });
    Text7.KeyPress = Protetto([this](int& tasto) {
        if (tasto == 13) Command7_Click();
    });
    Text9.KeyPress = Protetto([this](int& tasto) {
        if (tasto == 13) Command9_Click();
    });
}

void FormTrig::Slider1_Change() {
    // The start stays below the end.
    if (Slider1.Value() >= Slider2.Value()) Slider1.SetValue(std::max(Slider2.Value() - 1, 0));
    Text1.SetText(TestoCursore(Slider1.Value()));
    AggiornaCondizioni();
}

void FormTrig::Slider2_Change() {
    // The end is pushed one step above the start, but never past the slider's maximum.
    if (Slider1.Value() >= Slider2.Value()) Slider2.SetValue(std::min(Slider1.Value() + 1, MillesimiMassimi));
    Text2.SetText(TestoCursore(Slider2.Value()));
    AggiornaCondizioni();
}

void FormTrig::CursoriDaCaselle() {
    const double inizio = Valore(Text1.Text()) * 1000, fine = Valore(Text2.Text()) * 1000;
    // Setting the start first against the end of the previous opening would
    // pull a valid start below that old end.
    if (PosizioneDi(inizio).valore >= Slider2.Value()) {
        PortaCursore(Slider2, fine);
        PortaCursore(Slider1, inizio);
    } else {
        PortaCursore(Slider1, inizio);
        PortaCursore(Slider2, fine);
    }
}

std::optional<double> FormTrig::VelocitaPrecedente() {
    // AggiornaCondizioni never ticks the box for segment 1, so p is at least 1 whenever this is
    // reached from it.
    const int p = TrattoCorrente - 1;
    FormLeggi& editor = Editor();
    // A heading of the catalogue is no law: the motion is at rest there.
    if (editor.Combo1(p).Text().starts_with("--")) return 0.0;
    const double larghezza = Valore(editor.Text1(p).Text());
    if (larghezza == 0) return std::nullopt;
    // The previous row is evaluated at its end (position 1), and its velocity is divided by its
    // width, the same scaling used for the labels.
    return ValutaRiga(p, 1, ParStringa.at(static_cast<std::size_t>(p)), true).V / larghezza;
}

void FormTrig::AggiornaCondizioni() {
    const int i = TrattoCorrente;
    // The first segment has no predecessor, so it can never start from one.
    if (i == 1) Check1.SetValue(ui::vbUnchecked);
    const bool raccordo = Check1.Value() == ui::vbChecked;
    for (ui::Controllo* c : std::initializer_list<ui::Controllo*>{&Text1, &Slider1, &Text2, &Slider2})
        c->SetEnabled(!raccordo);
    // The flag is written on every update, not only on OK; Annulla_Click restores it.
    RaccordoPrecedente.at(Segmento()) = raccordo;
    FormLeggi& editor = Editor();
    const double b = Valore(editor.Text1(i).Text());
    if (raccordo) {
        // With the tick the end is fixed at 1, and only the start is derived.
        Text2.SetText("1");
        Slider2.SetValue(MillesimiMassimi);
        // Without the previous velocity (a previous width of 0) the start stays as it is.
        if (const std::optional<double> vp = VelocitaPrecedente()) {
            const double h = Valore(editor.Text2(i).Text());
            const std::optional<double> t = InizioPerVelocita(LeggeDelTrattoE("cicloide"), *vp, h, b);
            // If no start matches the previous velocity, the start falls back to "0".
            Text1.SetText(t ? runtime::FormaGenerale(*t) : "0");
        }
    }
    CursoriDaCaselle();
    std::string parametri = Text1.Text() + "-" + Text2.Text();
    // Both ends are evaluated from the same "start-end" text, at positions 0 and 1; e.g. boxes
    // "0.2" and "1" give "0.2-1".
    const ValoriLegge inizio = ValutaRiga(i, 0, parametri, true);
    parametri = Text1.Text() + "-" + Text2.Text();
    const ValoriLegge fine = ValutaRiga(i, 1, parametri, true);
    // Per unit of abscissa; a width of 0 leaves the values shown.
    if (b == 0) return;
    // Velocity is divided by the width and acceleration by its square: with b = 2, V = 4 shows 2
    // and A = 8 shows 2.
    Label7.SetCaption(Mostrato(inizio.V / b));
    Label8.SetCaption(Mostrato(inizio.A / (b * b)));
    Label9.SetCaption(Mostrato(fine.V / b));
    Label10.SetCaption(Mostrato(fine.A / (b * b)));
}

void FormTrig::CaricaParametri() {
    const std::size_t i = Segmento();
    // Saved so that Annulla can undo the flag changes made while the dialog is open.
    raccordoIniziale_ = RaccordoPrecedente.at(i);
    Check1.SetValue(RaccordoPrecedente.at(i) ? ui::vbChecked : ui::vbUnchecked);
    const bool cicloide = LeggeDelTrattoE("cicloide");
    Picture1.SetVisible(cicloide);
    // Only the diagram of the segment's law is visible.
    Picture2.SetVisible(!cicloide);
    // Split at the first "-" only when something stands before it: a leading
    // "'" of the prefix then makes the start read 0, a leading "+" does not.
    const std::string& parametri = ParStringa.at(i);
    const std::size_t meno = parametri.find('-');
    if (meno == std::string::npos) {
        Text1.SetText("0");
        Text2.SetText(parametri);
    } else {
        // Example: "0.2-0.8" gives "0.2" and "0.8", "-0.8" gives "0" and "0.8", and "0.8" with no
        // dash gives "0" and "0.8".
        Text1.SetText(meno >= 1 ? parametri.substr(0, meno) : "0");
        Text2.SetText(parametri.substr(meno + 1));
    }
    CursoriDaCaselle();
    // The sliders are set from the loaded boxes before the first update reads them.
    AggiornaCondizioni();
    if (TrattoCorrente == 1) {
        Check1.SetEnabled(false);
        Check1.SetValue(ui::vbUnchecked);
    } else {
        // Only the harmonic and cycloid laws offer the link to the previous velocity.
        Check1.SetEnabled(LeggeDelTrattoE("armonica") || cicloide);
    }
    // The enabling by law comes after the update: until the next update the
    // fractions are open even with the box ticked.
    const bool apertoInizio = !LeggeDelTrattoE("parabola in discesa");
    const bool apertaFine = !LeggeDelTrattoE("parabola in salita");
    // A descending parabola locks the start controls and an ascending one locks the end controls,
    // including their searches.
    for (ui::Controllo* c : std::initializer_list<ui::Controllo*>{&Slider1, &Text1, &Text7, &Command7})
        c->SetEnabled(apertoInizio);
    for (ui::Controllo* c : std::initializer_list<ui::Controllo*>{&Slider2, &Text2, &Text9, &Command9})
        c->SetEnabled(apertaFine);
    // The wanted-velocity boxes start empty on every opening, so a search warns until a value is
    // typed.
    Text7.SetText("");
    Text9.SetText("");
}

void FormTrig::Command7_Click() {
    // The bound is taken once, at the start.
    Cerca(Slider2.Value() == 1, Text7, Label7, Text1, 0, Slider2.Value() - 1, 1);
}

void FormTrig::Command9_Click() {
    // Steps the end down from the maximum to one thousandth above the current start.
    Cerca(Slider1.Value() == MillesimiMassimi - 1, Text9, Label9, Text2, MillesimiMassimi, Slider1.Value() + 1, -1);
}

void FormTrig::Cerca(bool stretto, const ui::TextBox& voluta, const ui::Label& mostrata, ui::TextBox& frazione,
                     int primo, int ultimo, int passo) {
    if (stretto) return Avviso("Campo di ricerca troppo stretto.");
    if (voluta.Text().empty()) return Avviso("Valore di velocità non inserito.");
    if (Valore(voluta.Text()) == Valore(mostrata.Caption())) return Avviso("E' già così...");
    // Starting at 0 means that a wanted value between 0 and the first shown value stops the search
    // after the first step.
    double precedente = 0;
    for (int k = primo; passo > 0 ? k <= ultimo : k >= ultimo; k += passo) {
        // Each step writes the box and runs a full update, which moves the slider from the box and
        // refreshes the labels.
        frazione.SetText(TestoCursore(k));
        AggiornaCondizioni();
        // Stop on equal texts or once the wanted value lies between the last two values shown.
        if (voluta.Text() == mostrata.Caption()) break;
        const double v = Valore(voluta.Text()), attuale = Valore(mostrata.Caption());
        // A crossing stops the search on the step just past it: e.g. previous 1.8, wanted 2, shown
        // 2.1. If nothing matches, the fraction stays at the last step.
        if ((precedente < v && v < attuale) || (precedente > v && v > attuale)) break;
        precedente = attuale;
    }
}

void FormTrig::MemorizzaParametri() {
    const bool raccordo = Check1.Value() == ui::vbChecked;
    // With the tick the string gets the "'+" prefix, e.g. "'+0.35-1".
    ParStringa.at(Segmento()) = (raccordo ? "'+" : "") + Text1.Text() + "-" + Text2.Text();
    RaccordoPrecedente.at(Segmento()) = raccordo;
}

// Closes without storing the parameters.
void FormTrig::Annulla_Click() {
    // Every update sets the flag as the box stands; a cancelled tick must not
    // reach the editor's next recomputation.
    RaccordoPrecedente.at(Segmento()) = raccordoIniziale_;
    Chiudi();
}
