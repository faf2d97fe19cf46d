/*
 * Runs the switch-point dialog shared by two laws: a picture, a slider of thousandths and a box
 * holding the fraction. Every slider change writes its value into the box. The box moves the
 * slider only on Enter or when parameters load. Loading copies the segment's parameter string into
 * the box and then places the slider from it, and storing writes the box text back unchanged. The
 * two subclasses differ only in title and illustration.
 */
#include "lawdialogs/FormPuntoCambio.h"

#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "lawdialogs/Illustrazioni.h"
#include "platform/runtime/Numeri.h"

using namespace DialoghiParametri;
using EditorLeggi::ParStringa;
using EditorLeggi::TrattoCorrente;

DialogoPuntoCambio::DialogoPuntoCambio(std::string nome, std::string titolo)
    : DialogoLegge(std::move(nome), std::move(titolo)), Picture1(*this, "Picture1"), Slider1(*this, "Slider1"),
      Label1(*this, "Label1"), Label2(*this, "Label2"), Text1(*this, "Text1") {
    Picture1.Move(120, 120, 6540, 4200);
    Label1.SetCaption("Punto di cambio legge");
    Label1.Move(120, 4560, 3000, 255);
    // Shown in the Symbol font, the letters as Greek thetas.
    Label2.SetCaption("q1 / (q1+q2)");
    Label2.Font.Name = "Symbol";
    Label2.Font.Size = 12;
    Label2.Move(120, 4920, 2000, 315);
    Slider1.SetMax(MillesimiMassimi);
    Slider1.Move(120, 5400, 5000, 495);
    Slider1.Change = Protetto([this] { Slider1_Change(); });
    // Its second event does nothing.
    Slider1.Scroll = [] {};
    Text1.SetText("0");
    Text1.Move(5280, 5400, 1215, 315);
    Text1.KeyPress = Protetto([this](int& KeyAscii) { Text1_KeyPress(KeyAscii); });
}

void DialogoPuntoCambio::Slider1_Change() { Text1.SetText(TestoCursore(Slider1.Value())); }

// The box's leading number is read as a fraction and scaled to thousandths, e.g. "0.25" places the
// slider at 250.
void DialogoPuntoCambio::CursoreDaCasella() { PortaCursore(Slider1, runtime::NumeroIniziale(Text1.Text()) * 1000); }

void DialogoPuntoCambio::Text1_KeyPress(int& KeyAscii) {
    // Only Enter moves the slider; leaving the box keeps the text as typed.
    if (KeyAscii == 13) CursoreDaCasella();
}

void DialogoPuntoCambio::CaricaParametri() {
    Text1.SetText(ParStringa.at(static_cast<std::size_t>(TrattoCorrente)));
    // Must follow the SetText above, since the slider is placed from the text just loaded.
    CursoreDaCasella();
}

void DialogoPuntoCambio::MemorizzaParametri() {
    // The text is stored as typed even if Enter was never pressed, so the string can differ from
    // what the slider shows.
    ParStringa.at(static_cast<std::size_t>(TrattoCorrente)) = Text1.Text();
}

FormDoppiaCicloide::FormDoppiaCicloide() : DialogoPuntoCambio("FormDoppiaCicloide", "Rotavia [Doppia Cicloide]") {
    IllustraPuntoCambio(Picture1, "doppia cicloide", 2.0 / 3.0);
}

FormCiclArm::FormCiclArm() : DialogoPuntoCambio("FormCiclArm", "Rotavia [Cicloide + Armonica]") {
    Picture1.BackColor = ui::RGB(255, 255, 255);
    IllustraPuntoCambio(Picture1, "cicloide + armonica", 0.5);
}
