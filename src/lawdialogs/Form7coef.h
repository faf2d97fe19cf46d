#pragma once
// The dialog of the seven-interval laws ("7 coef." and the two universal laws):
// the seven fractions d1 to d7 of the segment's width that the intervals of the
// acceleration diagram take, each in a box with an upside-down slider above it
// (the slider's height is the fraction), their sum, which must be 1 before OK
// and the arrows can be pressed, a list of well-known laws that fills the seven
// fractions, and for the universal laws the start and end velocity.
//
// The fractions come from ParLegge and go back there; the parameter string is
// composed from the stored numbers ("-" between seven of them, or "|" between
// the nine of a universal law).
#include "lawdialogs/DialogoLegge.h"
#include "platform/ui/Matrice.h"
#include "platform/ui/PictureBox.h"

class Form7coef : public DialogoLegge {
public:
    Form7coef();

    ui::PictureBox Picture1;
    ui::Label Label12;
    ui::Matrice<ui::Slider> Slider2;
    ui::Matrice<ui::TextBox> Text1;
    ui::Label Label2, Label3, Label4, Label5, Label6, Label7, Label8;
    ui::Label Label1, Label16, Label17;
    ui::CommandButton Command3;
    ui::Label Label9;
    ui::ComboBox Combo1;
    ui::Label Label10, Label11;
    ui::TextBox Text9, Text10;

    // Sums the seven fractions into Label16 and enables OK and the arrows only
    // while the sum is 1 (within 0.0001); with reset the examples list goes back
    // to its empty entry.
    void AggiornaSomma(bool reset);

protected:
    void Form_Initialize() override;
    void Form_Click() override;
    void CaricaParametri() override;
    void MemorizzaParametri() override;

private:
    void Slider2_Change(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Combo1_Click();
    // The box's fraction onto its slider.
    void CursoreDaCasella(int Index);
    bool Universale() const;
};
