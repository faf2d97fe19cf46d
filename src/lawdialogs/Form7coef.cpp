/*
 * Edits the seven interval fractions of a seven-interval law for the current segment. The
 * constructor lays out a column of slider, box and name for each fraction and wires their events.
 * Form_Initialize fills the examples list, and CaricaParametri copies the segment's ParLegge row
 * into the boxes and then onto the sliders. Each edit, from a slider, a box, the list or the
 * refresh button, ends in AggiornaSomma, which sums the boxes and gates the navigation buttons.
 * MemorizzaParametri writes the boxes back to the same row and rebuilds the segment's ParStringa
 * entry from the stored numbers.
 */
#include "lawdialogs/Form7coef.h"

#include <array>
#include <cmath>

#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "lawdialogs/Illustrazioni.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Numeri.h"

using namespace DialoghiParametri;
using EditorLeggi::ParLegge;
using EditorLeggi::ParStringa;
using EditorLeggi::TrattoCorrente;

namespace {

// The number of intervals. It sizes the control arrays and the example rows, and fixes the row
// slots 0 to 6 that hold the fractions; slots 7 and 8 hold the two velocities.
constexpr int Frazioni = 7;

// A named law and its fractions d1 to d7, in interval order.
struct Esempio {
    const char* nome;
    std::array<double, Frazioni> d;
};

// The examples list after its empty first entry; each row sums to 1.
constexpr std::array<Esempio, 7> Esempi = {{
    {"Trapezoidale modificata asimmetrica", {0.1, 0.2, 0.1, 0, 0.1, 0.4, 0.1}},
    {"Trapezoidale modificata", {0.125, 0.25, 0.125, 0, 0.125, 0.25, 0.125}},
    {"Armonica (Cosinusoidale)", {0, 0, 0.5, 0, 0.5, 0, 0}},
    {"Cicloide (Sinusoidale)", {0.25, 0, 0.25, 0, 0.25, 0, 0.25}},
    {"Sinusoidale deviata", {0.125, 0, 0.375, 0, 0.375, 0, 0.125}},
    {"Velocità costante modificata 50%", {0.0625, 0, 0.1875, 0.5, 0.1875, 0, 0.0625}},
    {"Velocità costante modificata 25%", {0.09375, 0, 0.28125, 0.25, 0.28125, 0, 0.09375}},
}};

// The number that runtime::NumeroIniziale reads from the box's text. Every sum, slider position
// and stored value goes through it.
double Frazione(const ui::TextBox& casella) { return runtime::NumeroIniziale(casella.Text()); }

// Turns a control or segment index into the unsigned index that std::array and at() take.
std::size_t Slot(int k) { return static_cast<std::size_t>(k); }

} // namespace

// Slider2 and Text1 are control arrays indexed 0 to Frazioni - 1, so index i is fraction d(i+1)
// and slot i of the parameter row.
Form7coef::Form7coef()
    : DialogoLegge("Form7coef", "Rotavia [Trapezoidale generalizzata 7 tratti]"),
      Picture1(*this, "Picture1"), Label12(*this, "Label12"),
      Slider2(*this, "Slider2", 0, Frazioni - 1), Text1(*this, "Text1", 0, Frazioni - 1),
      Label2(*this, "Label2"), Label3(*this, "Label3"), Label4(*this, "Label4"), Label5(*this, "Label5"),
      Label6(*this, "Label6"), Label7(*this, "Label7"), Label8(*this, "Label8"),
      Label1(*this, "Label1"), Label16(*this, "Label16"), Label17(*this, "Label17"),
      Command3(*this, "Command3"), Label9(*this, "Label9"), Combo1(*this, "Combo1", -1, ui::vbComboDropdownList),
      Label10(*this, "Label10"), Label11(*this, "Label11"), Text9(*this, "Text9"), Text10(*this, "Text10") {
    Picture1.Move(120, 120, 6540, 2400);
    Label12.SetCaption("Grafico dell'accelerazione");
    Label12.Move(120, 2580, 6540, 255);
    IllustraSetteIntervalli(Picture1);

    ui::Label* nomi[Frazioni] = {&Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8};
    // Each column sits 900 to the right of the one before. For example, i = 6 gives left = 5520,
    // and with width 735 it ends at 6255, inside the 6540-wide picture.
    for (int i = 0; i < Frazioni; ++i) {
        const double left = 120 + 900.0 * i;
        ui::Slider& s = Slider2(i);
        s.Orientation = ui::ccOrientationVertical;
        // With a maximum of 1000 the slider counts thousandths. Under the inverted mapping, 875
        // shows d = 0.125 and 0 shows d = 1.
        s.SetMax(1000);
        s.Move(left, 2940, 735, 1800);
        // Capturing i lets one handler serve all seven sliders, and likewise the box handlers
        // below.
        s.Change = Protetto([this, i] { Slider2_Change(i); });
        ui::TextBox& t = Text1(i);
        // Seven boxes at 0.125 sum to 0.875, not 1, until CaricaParametri or an example replaces
        // them.
        t.SetText("0.125");
        t.Move(left, 4800, 735, 315);
        t.KeyPress = Protetto([this, i](int& KeyAscii) { Text1_KeyPress(i, KeyAscii); });
        t.LostFocus = Protetto([this, i] { Text1_LostFocus(i); });
        // Shown in the Symbol font as the Greek delta.
        nomi[i]->SetCaption("d" + std::to_string(i + 1));
        nomi[i]->Font.Name = "Symbol";
        nomi[i]->Move(left, 5160, 735, 255);
    }
    Label1.SetCaption("S d = ");
    Label1.Font.Name = "Symbol";
    Label1.Move(120, 5520, 735, 255);
    // A placeholder that AggiornaSomma overwrites with the sum.
    Label16.SetCaption("Label16");
    Label16.Move(900, 5520, 1215, 255);
    Label17.SetCaption("<> 1");
    Label17.ForeColor = ui::RGB(255, 0, 0);
    Label17.Move(2160, 5520, 735, 255);
    Command3.Style = ui::vbButtonGraphical;
    Command3.SetToolTipText("Aggiorna");
    Command3.Move(3000, 5460, 375, 375);
    Command3.Click = Protetto([this] { AggiornaSomma(true); });
    Label9.SetCaption("Esempi");
    Label9.Move(120, 6000, 1215, 255);
    Combo1.Move(1440, 6000, 5220, 315);
    Combo1.Click = Protetto([this] { Combo1_Click(); });
    Label10.SetCaption("v ini =");
    Label11.SetCaption("v fin =");
    Label10.Move(120, 6480, 735, 255);
    Text9.Move(900, 6480, 1215, 315);
    Label11.Move(3360, 6480, 735, 255);
    Text10.Move(4140, 6480, 1215, 315);
    // The velocity row starts hidden and disabled; CaricaParametri shows and enables it only for
    // the universal laws.
    for (ui::Controllo* c : {static_cast<ui::Controllo*>(&Label10), static_cast<ui::Controllo*>(&Label11),
                             static_cast<ui::Controllo*>(&Text9), static_cast<ui::Controllo*>(&Text10)})
        c->SetVisible(false);
    Text9.SetEnabled(false);
    Text10.SetEnabled(false);
    Text9.SetText("1");
    Text10.SetText("1");
}

// The empty entry goes in first at index 0, so AggiornaSomma's SetListIndex(0) means no example is
// selected. The examples follow at 1 to 7 in table order. Clearing first keeps a repeated
// initialisation from listing them twice.
void Form7coef::Form_Initialize() {
    DialoghiParametri::EseguiProtetto([this] {
        Combo1.Clear();
        Combo1.AddItem("");
        for (const Esempio& e : Esempi) Combo1.AddItem(e.nome);
    });
}

void Form7coef::Form_Click() {
    DialoghiParametri::EseguiProtetto([this] { AggiornaSomma(true); });
}

// True for either universal Melchiorri law. It decides whether the velocity row is shown and
// loaded, and whether the stored string has nine fields or seven.
bool Form7coef::Universale() const {
    return LeggeDelTrattoE("Universale Melchiorri trig.") || LeggeDelTrattoE("Universale Melchiorri poly.");
}

// For example, a box reading 0.25 puts the slider at (1 - 0.25) * 1000 = 750.
void Form7coef::CursoreDaCasella(int Index) {
    // The slider stands upside down: its value is (1 - d) thousandths.
    PortaCursore(Slider2(Index), (1 - Frazione(Text1(Index))) * 1000);
}

// The reverse of CursoreDaCasella: a slider value of 750 writes 1 - 0.75 = 0.25 into the box. The
// reset then returns the list to its empty entry, since the fractions no longer match an example.
void Form7coef::Slider2_Change(int Index) {
    Text1(Index).SetText(runtime::FormaGenerale(1 - Slider2(Index).Value() / 1000.0));
    AggiornaSomma(true);
}

// Only Enter (13) commits the box; other keys pass through untouched.
void Form7coef::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != 13) return;
    CursoreDaCasella(Index);
    AggiornaSomma(true);
}

void Form7coef::Text1_LostFocus(int Index) {
    CursoreDaCasella(Index);
    AggiornaSomma(true);
}

// For example, a sum of 0.99995 counts as 1 while 0.9998 does not, so the rounding of a sum such
// as 0.1 + 0.2 + ... does not block OK.
void Form7coef::AggiornaSomma(bool reset) {
    double somma = 0;
    for (int i = 0; i < Frazioni; ++i) somma = runtime::Somma(somma, Frazione(Text1(i)));
    Label16.SetCaption(runtime::FormaGenerale(somma));
    const bool uno = std::fabs(somma - 1) < 0.0001;
    // "Applica" stays enabled: it stores the fractions whatever their sum.
    bntAvanti.SetEnabled(uno);
    bntIndietro.SetEnabled(uno);
    Command2.SetEnabled(uno);
    // The red "<> 1" shows only while the sum is off.
    Label17.SetCaption(uno ? "" : "<> 1");
    if (reset) Combo1.SetListIndex(0);
}

// The chosen text is matched against the example names. The empty entry matches none and leaves
// the boxes as they are. A match also sets both velocity boxes to "0".
void Form7coef::Combo1_Click() {
    const std::string scelta = Combo1.Text();
    for (const Esempio& e : Esempi) {
        if (scelta != e.nome) continue;
        for (int i = 0; i < Frazioni; ++i) Text1(i).SetText(runtime::FormaGenerale(e.d[Slot(i)]));
        Text9.SetText("0");
        Text10.SetText("0");
    }
    // A slider that moves rewrites its box at the slider's precision and puts
    // the list back to its empty entry, which comes here again.
    for (int i = 0; i < Frazioni; ++i) CursoreDaCasella(i);
    // Passing false keeps the chosen example selected, as long as no slider moved and reset the
    // list.
    AggiornaSomma(false);
}

// Reads row TrattoCorrente of ParLegge, which at() range-checks. The boxes are filled first and
// the sliders follow from them, so both show the same value.
void Form7coef::CaricaParametri() {
    const std::size_t s = Slot(TrattoCorrente);
    for (int i = 0; i < Frazioni; ++i) {
        Text1(i).SetText(runtime::FormaGenerale(ParLegge.at(s)[Slot(i)]));
        CursoreDaCasella(i);
    }
    AggiornaSomma(true);
    // Non-universal laws keep a hidden "1" in both velocity boxes; universal laws overwrite it
    // from slots 7 and 8 below.
    Text9.SetText("1");
    Text10.SetText("1");
    const bool universale = Universale();
    for (ui::Controllo* c : {static_cast<ui::Controllo*>(&Label10), static_cast<ui::Controllo*>(&Label11),
                             static_cast<ui::Controllo*>(&Text9), static_cast<ui::Controllo*>(&Text10)})
        c->SetVisible(universale);
    Text9.SetEnabled(universale);
    Text10.SetEnabled(universale);
    if (universale) {
        Text9.SetText(runtime::FormaGenerale(ParLegge.at(s)[7]));
        Text10.SetText(runtime::FormaGenerale(ParLegge.at(s)[8]));
    }
}

// The boxes go into slots 0 to 6 and the velocity boxes into slots 7 and 8, whatever the law. The
// string then joins slots 0 to 6 with "-", for example "0.1-0.2-0.1-0-0.1-0.4-0.1", or for a
// universal law slots 0 to 8 with "|".
void Form7coef::MemorizzaParametri() {
    const std::size_t s = Slot(TrattoCorrente);
    auto& d = ParLegge.at(s);
    for (int i = 0; i < Frazioni; ++i) d[Slot(i)] = Frazione(Text1(i));
    d[7] = Frazione(Text9);
    d[8] = Frazione(Text10);
    // From the stored numbers, not from the boxes: "0.50" is stored as 0.5.
    std::string testo = runtime::FormaGenerale(d[0]);
    const bool universale = Universale();
    const int ultimo = universale ? 8 : 6;
    for (int k = 1; k <= ultimo; ++k) testo += (universale ? "|" : "-") + runtime::FormaGenerale(d[Slot(k)]);
    ParStringa.at(s) = testo;
}
