// The phase diagram's window: its strips and controls, its loading and
// placement, OK and the calculator.
#include "camdialogs/FormDiaFase.h"

#include "services/ModCalcolatrice.h"
#include "services/ModDisabilitaChiusuraFinestre.h"
#include "services/ModLingua.h"
#include "services/ValoriShell.h"

using DiagrammaFase::NumeroStrisce;

namespace {

// The strips, in twips: each as wide as 374.4 degrees at about 29.7 twips a
// degree, so that the cursor's place (x / 360 * 10690 + 210 twips) falls on
// degree x of a drawn strip, whose scale starts 7.2 degrees before 0.
constexpr double SinistraStriscia = 840;
constexpr double LarghezzaStriscia = 11115;
constexpr double AltezzaStriscia = 1800;
constexpr double PrimaStriscia = 480;
constexpr double PassoStrisce = 2280;
constexpr double DestraStrisce = SinistraStriscia + LarghezzaStriscia;
// This is 480 + 4 × 2280 = 9600 twips, the bottom of the fourth strip's slot. The slider (9480),
// the lower labels (9930) and the buttons (10440) are placed from it, inside the form's height of
// 11520.
constexpr double SottoStrisce = PrimaStriscia + NumeroStrisce * PassoStrisce;

// For example, strip 2 starts at 480 + 2 × 2280 = 5040. The 480 twips between strips hold the
// caption label above a strip (top - 270) and the difference label below it (top + 1890).
double TopStriscia(int i) { return PrimaStriscia + i * PassoStrisce; }

} // namespace

// Command1 runs from 0 to 7 because each of the four strips has an EDIT button (i) and an EDIT+
// button (i + 4).
FormDiaFase::FormDiaFase()
    : ui::Form("FormDiaFase"), Picture1(*this, "Picture1", 0, NumeroStrisce - 1),
      Label23(*this, "Label23", 0, NumeroStrisce - 1), Label4(*this, "Label4", 0, NumeroStrisce - 1),
      Label5(*this, "Label5", 0, NumeroStrisce - 1), Label2(*this, "Label2", 0, NumeroStrisce - 1),
      Label3(*this, "Label3", 0, NumeroStrisce - 1), Command1(*this, "Command1", 0, 2 * NumeroStrisce - 1),
      Slider1(*this, "Slider1"), Label1(*this, "Label1"), xminL(*this, "xminL"), xmaxL(*this, "xmaxL"),
      Command3(*this, "Command3"), Command6(*this, "Command6"), VScroll1(*this, "VScroll1") {
    SetCaption("Rotavia  [Diagramma di fase]");
    StartUpPosition = ui::vbStartUpManual;
    SetWidth(13800);
    SetHeight(11520);

    for (int i = 0; i < NumeroStrisce; ++i) {
        const double top = TopStriscia(i);
        ui::PictureBox& striscia = Picture1(i);
        striscia.Move(SinistraStriscia, top, LarghezzaStriscia, AltezzaStriscia);
        striscia.BackColor = ui::RGB(0xFF, 0xFF, 0xFF);
        striscia.SetAutoRedraw(true);
        // The cursor is a child of the strip's picture, so its place is in picture units. It must
        // be created here, before Cursore1(i) on the next line dereferences it.
        cursori_[static_cast<std::size_t>(i)] = std::make_unique<ui::Shape>(striscia, "Cursore1", i);
        ui::Shape& cursore = Cursore1(i);
        // The left of 210 is where the cursor formula puts degree 0.
        cursore.Move(210, 0, 15, AltezzaStriscia);
        cursore.BorderColor = 0;
        cursore.BackColor = 0;
        cursore.BackStyle = ui::vbOpaque;

        Label23(i).SetCaption(".");
        Label23(i).Font.Bold = true;
        Label23(i).BackStyle = ui::vbTransparent;
        Label23(i).Move(SinistraStriscia, top - 270, 6000, 255);
        Label4(i).SetCaption(".");
        Label4(i).Move(SinistraStriscia + 60, top + 45, 1500, 255);
        Label5(i).SetCaption(".");
        Label5(i).Move(SinistraStriscia + 60, top + AltezzaStriscia - 300, 1500, 255);
        Label2(i).Move(DestraStrisce + 120, top + AltezzaStriscia / 2 - 128, 1200, 255);
        Label2(i).SetEnabled(false);
        Label3(i).Move(DestraStrisce + 120, top + AltezzaStriscia + 90, 1200, 255);
        // Label3(i) shows the difference between strip i + 1 and strip i, so the last strip has
        // none.
        Label3(i).SetVisible(i < NumeroStrisce - 1);

        Command1(i).SetCaption("EDIT");
        Command1(i).Move(120, top, 660, AltezzaStriscia / 2 - 30);
        // The buttons stay disabled until AggiornaGrafico assigns a workbook to the strip.
        Command1(i).SetEnabled(false);
        Command1(i + NumeroStrisce).SetCaption("EDIT+");
        Command1(i + NumeroStrisce).Move(120, top + AltezzaStriscia / 2 + 30, 660, AltezzaStriscia / 2 - 30);
        Command1(i + NumeroStrisce).SetEnabled(false);
    }
    // Each button reports its own index, and Command1_Click maps indices 4 to 7 back to strips 0
    // to 3 with level 1.
    Command1.Collega([this](ui::CommandButton& b) { b.Click = [this, &b] { Command1_Click(b.Index()); }; });

    Slider1.Move(SinistraStriscia, SottoStrisce - 120, LarghezzaStriscia, 420);
    // The maximum of 360 matches degrees 0 to 360 of DiagFase, which AggiornaSlider indexes with
    // the value directly.
    Slider1.SetMax(360);
    Slider1.SmallChange = 1;
    Slider1.LargeChange = 10;
    Slider1.TickStyle = ui::sldNoTicks;
    Slider1.Change = [this] { AggiornaSlider(); };
    xminL.Move(SinistraStriscia, SottoStrisce + 330, 1200, 255);
    xmaxL.Move(DestraStrisce - 1200, SottoStrisce + 330, 1200, 255);
    xmaxL.Alignment = ui::vbRightJustify;
    Label1.Move(SinistraStriscia + LarghezzaStriscia / 2 - 750, SottoStrisce + 330, 1500, 255);

    Command6.Style = ui::vbButtonGraphical;
    Command6.SetToolTipText("Calcolatrice");
    Command6.Move(DestraStrisce - 1800, SottoStrisce + 840, 495, 420);
    Command6.Click = [] { ModCalcolatrice::ApriCalcolatrice(); };
    Command3.SetCaption("OK");
    Command3.Move(DestraStrisce - 1200, SottoStrisce + 840, 1200, 420);
    // Destroyed, not hidden: the next "Diagramma di fase" walks the windows anew.
    Command3.Click = [this] { ui::Unload(*this); };
    VScroll1.Move(DestraStrisce + 1440, PrimaStriscia, 255, SottoStrisce - PrimaStriscia);
    VScroll1.SetEnabled(false);
}

ui::Shape& FormDiaFase::Cursore1(int i) const {
    // An index outside 0 to 3 raises error 340, the error for a missing control array element.
    if (i < 0 || i >= NumeroStrisce) runtime::Solleva(340, "Control array element '" + std::to_string(i) +
                                                                "' doesn't exist (Cursore1)");
    return *cursori_[static_cast<std::size_t>(i)];
}

void FormDiaFase::Form_Load() {
    ModDisabilitaChiusuraFinestre::DisabilitaChiusura(*this);
    // The strips must be filled before the slider is set, so that the labels shown at degree 45
    // read sampled motions rather than the zeros left by the clearing.
    AggiornaGrafico();
    Slider1.SetValue(45);
    AggiornaSlider();
}

// At the top right corner of the screen.
void FormDiaFase::Form_Activate() {
    // The screen width in pixels times the twips per pixel gives the screen width in twips.
    // Subtracting the form's width puts its right edge on the screen's right edge.
    Move(ValoriShell::LarghezzaSchermoPx * ui::Schermo::TwipsPerPixelX() - Width(), 0);
    ModLingua::TraduciForm(*this);
}
