#pragma once
// The dialog of the start-end laws ("armonica", "cicloide", "trapezoidale
// modificata", the two parabolas, "mcv70", "sinusoidale modificata"): the
// segment runs its law from a start fraction to an end fraction, chosen on two
// sliders of thousandths or typed. The dialog shows the start and end velocity
// and acceleration the law library gives for the choice, can choose the start
// itself so that the segment starts at the previous segment's end velocity, and
// searches the start or the end fraction for a typed velocity.
#include <optional>
#include <string>

#include "lawdialogs/DialogoLegge.h"
#include "platform/ui/PictureBox.h"

namespace DialoghiParametri {

// The start fraction t from which a harmonic (or, with cicloide, cycloidal)
// segment of rise h over width b runs to 1 at the start velocity obiettivo: the
// candidates grow from 0 by repeated addition of 0.001 while they do not exceed
// 0.999 (so 0.999 itself, which the sums overshoot, is never tried), and the
// first whose velocity h s'(t) / ((1 - s(t)) b) lies within 0.001 of obiettivo
// wins. None when no candidate qualifies, or for a width of 0.
std::optional<double> InizioPerVelocita(bool cicloide, double obiettivo, double h, double b);

} // namespace DialoghiParametri

class FormTrig : public DialogoLegge {
public:
    FormTrig();

    ui::PictureBox Picture1; // the cycloid
    ui::PictureBox Picture2; // every other law
    ui::Slider Slider1;      // start fraction, thousandths
    ui::Slider Slider2;      // end fraction, thousandths
    ui::Label Label1;
    ui::TextBox Text1;       // start fraction
    ui::Label Label3;
    ui::TextBox Text2;       // end fraction
    ui::CheckBox Check1;     // start velocity = end velocity of the previous segment
    ui::Label Label2, Label7;  // start velocity
    ui::Label Label4, Label8;  // start acceleration
    ui::Label Label5, Label9;  // end velocity
    ui::Label Label6, Label10; // end acceleration
    ui::TextBox Text7;         // wanted start velocity
    ui::CommandButton Command7;
    ui::TextBox Text9;         // wanted end velocity
    ui::CommandButton Command9;

    // Applies the continuity box, puts the fractions on the sliders and shows
    // the four values of the segment.
    void AggiornaCondizioni();

protected:
    void CaricaParametri() override;
    void MemorizzaParametri() override;
    void Annulla_Click() override;

private:
    void Slider1_Change();
    void Slider2_Change();
    // The two searches: the start fraction for the velocity in Text7, the end
    // fraction for the one in Text9.
    void Command7_Click();
    void Command9_Click();
    // Moves `frazione` from `primo` to `ultimo` thousandths by `passo` (1 or
    // -1) until the value `mostrata` shows reaches the one in `voluta`.
    void Cerca(bool stretto, const ui::TextBox& voluta, const ui::Label& mostrata, ui::TextBox& frazione, int primo,
               int ultimo, int passo);
    // The fractions in the boxes onto the sliders, the end first when the new
    // start would not lie below the end the slider still holds.
    void CursoriDaCaselle();
    // The end velocity of the previous segment per unit of abscissa; none when
    // its width is 0.
    std::optional<double> VelocitaPrecedente();
    // The segment's continuity flag as it was when the dialog opened.
    bool raccordoIniziale_ = false;
};
