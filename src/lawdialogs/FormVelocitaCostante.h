#pragma once
// The dialogs of the two constant-velocity laws. FormVcost ("vel. costante")
// fixes the segment's velocity v = h / b: free (from b and h), the previous
// segment's end velocity, or typed; with a fixed velocity one of b and h is
// given and the other derived. FormRaggio ("vel. costante con raccordi") edits
// b, h and the two fillet radii, stored as typed.
#include <optional>

#include "lawdialogs/DialogoLegge.h"
#include "platform/ui/PictureBox.h"

class FormVcost : public DialogoLegge {
public:
    FormVcost();

    ui::PictureBox Picture1;
    ui::OptionButton Option4; // b is given
    ui::Label Label3;
    ui::TextBox Text3;        // b
    ui::Label Label2;         // "= h / v": b is derived
    ui::OptionButton Option5; // h is given
    ui::Label Label1;
    ui::TextBox Text4;        // h
    ui::Label Label5;         // "= v * b": h is derived
    ui::Frame Frame1;
    ui::OptionButton Option6; // free velocity
    ui::OptionButton Option3; // the previous segment's end velocity
    ui::OptionButton Option1; // typed velocity
    ui::TextBox Text1;        // v

    // Applies the options: the continuity flag, which boxes are open, and the
    // derived value of b or h.
    void ControllaOpzionVcost();

protected:
    void CaricaParametri() override;
    void MemorizzaParametri() override;
    void OK_Click() override;
    void Annulla_Click() override;

private:
    // The previous segment's end velocity per unit of abscissa; none when its width is 0.
    std::optional<double> VelocitaPrecedente();
    // The segment's continuity flag as it was when the dialog opened.
    bool raccordoIniziale_ = false;
};

class FormRaggio : public DialogoLegge {
public:
    FormRaggio();

    ui::PictureBox Picture1;
    ui::Label Label1, Label2, Label3, Label4;
    ui::TextBox Text3; // b
    ui::TextBox Text4; // h
    ui::TextBox Text1; // R1
    ui::TextBox Text2; // R2

protected:
    void CaricaParametri() override;
    void MemorizzaParametri() override;
    void OK_Click() override;
};
