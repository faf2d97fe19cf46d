#pragma once
// The dialog of the law "polinomiale per coefficienti o condizioni al
// contorno": y(x) = c1 x^e1 + ... + c5 x^e5 over the segment's width b, x in
// abscissa units from the segment's start. Either the five pairs are typed and
// the dialog computes the lift h = y(b) (free form), or h and the start and
// end velocity and acceleration are given and the dialog computes the quintic
// that meets them (boundary form), the start velocity possibly taken from the
// end of the previous segment. OK is Command1, Annulla Command2.
#include "lawdialogs/DialogoLegge.h"
#include "platform/ui/Matrice.h"

class FormPolinomiale : public DialogoLegge {
public:
    FormPolinomiale();

    ui::OptionButton Option1; // free polynomial
    ui::OptionButton Option2; // quintic from boundary conditions
    ui::Label Label19;
    ui::TextBox b;
    ui::Label Label18;
    ui::TextBox h;
    ui::Matrice<ui::TextBox> Text1; // coefficients, 1 to 5
    ui::Matrice<ui::TextBox> Text2; // exponents, 1 to 5
    // The formula printed around the boxes: "y = ", five "x", four "+".
    ui::Label Label1, Label2, Label4, Label8, Label10, Label12, Label3a, Label7, Label9, Label13a;
    ui::Label Label14;
    ui::TextBox v0;
    ui::Label Label15;
    ui::TextBox a0;
    ui::Label Label16;
    ui::TextBox v1;
    ui::Label Label17;
    ui::TextBox a1;
    ui::CheckBox Check1; // start velocity from the end of the previous segment

    // The lift y(b) of the free polynomial into h.
    void CalcolaAlzata();
    // The quintic's coefficients from b, h and the end conditions.
    void CalcolaCoefficienti();

protected:
    void CaricaParametri() override;
    void MemorizzaParametri() override;
    void Annulla_Click() override;

private:
    void Option1_Click();
    void Option2_Click();
    // Which boxes are open in each form.
    void FormaLibera();
    void FormaAlContorno();
    bool raccordoIniziale_ = false;
};
