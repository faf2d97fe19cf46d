#pragma once
// The dialogs of the two laws that join two pieces inside one segment,
// "doppia cicloide" (FormDoppiaCicloide) and "cicloide + armonica" (FormCiclArm):
// the switch point q1 / (q1 + q2) in a box and on a slider of thousandths. The
// parameter string is the box's text, stored as it stands.
#include "lawdialogs/DialogoLegge.h"
#include "platform/ui/PictureBox.h"

class DialogoPuntoCambio : public DialogoLegge {
public:
    ui::PictureBox Picture1;
    ui::Slider Slider1;
    ui::Label Label1;
    ui::Label Label2;
    ui::TextBox Text1;

protected:
    DialogoPuntoCambio(std::string nome, std::string titolo);
    void CaricaParametri() override;
    void MemorizzaParametri() override;

private:
    void Slider1_Change();
    void Text1_KeyPress(int& KeyAscii);
    // The box's number onto the slider.
    void CursoreDaCasella();
};

class FormDoppiaCicloide : public DialogoPuntoCambio {
public:
    FormDoppiaCicloide();
};

// Its creation would initialise the system's common controls; the toolkit
// needs no such step.
class FormCiclArm : public DialogoPuntoCambio {
public:
    FormCiclArm();
};
