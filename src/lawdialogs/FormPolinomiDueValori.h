#pragma once
// The dialogs of three polynomial laws whose parameter string holds two values:
// "polin. per punto intermedio" (FormPolyPntIntermedio: the abscissa and the
// displacement of a point the rise passes through, with the segment's width and
// rise), "polin. P9 (BB, BM)" (FormP9: the two shape values) and "Dudley"
// (FormDudley: the exponent and the direct or inverse form). Nothing is checked
// while the user types; the law library judges the values when it evaluates them.
#include "lawdialogs/DialogoLegge.h"
#include "platform/ui/PictureBox.h"

class FormPolyPntIntermedio : public DialogoLegge {
public:
    FormPolyPntIntermedio();

    ui::PictureBox Picture1;
    ui::TextBox Text1; // abscissa of the intermediate point
    ui::TextBox Text2; // displacement there
    ui::TextBox Text3; // rise of the segment
    ui::TextBox Text4; // width of the segment

protected:
    void CaricaParametri() override;
    void MemorizzaParametri() override;
};

class FormP9 : public DialogoLegge {
public:
    FormP9();

    ui::PictureBox Picture1;
    ui::Label Label1, Label3;
    ui::TextBox Text1; // BB
    ui::TextBox Text2; // BM

protected:
    void CaricaParametri() override;
    void MemorizzaParametri() override;
};

class FormDudley : public DialogoLegge {
public:
    FormDudley();

    ui::PictureBox Picture1;
    ui::Label Label1;
    ui::TextBox Text1;      // the exponent p
    ui::OptionButton Option1; // "Diretta"
    ui::OptionButton Option2; // "Inversa"

protected:
    void CaricaParametri() override;
    void MemorizzaParametri() override;
};
