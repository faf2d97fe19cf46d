#pragma once
// The dialog of the law "spline": the kind of spline, its one numeric parameter
// (the knots of a B-spline, the tension of a T-spline), whether the points are
// of the lift or of the acceleration (which decides the coordinates), the size
// of the sampled vector and the sheet of the active workbook that holds the
// points ("DEMO": the built-in points). The parameter string is six fields
// joined by "-"; the sheet name, last, runs to the end and may hold "-" itself.
#include "lawdialogs/DialogoLegge.h"
#include "platform/ui/Matrice.h"

class FormSpline : public DialogoLegge {
public:
    FormSpline();

    ui::Frame Frame1; // "Tipo Spline"
    ui::Matrice<ui::OptionButton> Option1;
    ui::Label Label1, Label2;
    ui::TextBox Text1; // tension (T-spline)
    ui::TextBox Text2; // knots (B-spline)
    ui::Label Label3, Label4;
    ui::ComboBox Combo1; // the data sheet
    ui::TextBox Text3;   // size of the spline vector
    ui::Frame Frame2;    // "Coordinate"
    ui::Matrice<ui::OptionButton> Option3;
    ui::Frame Frame3;    // "Interpolazione"
    ui::Matrice<ui::OptionButton> Option2;

protected:
    void CaricaParametri() override;
    void MemorizzaParametri() override;

private:
    void Option1_Click(int Index);
    void Option2_Click(int Index);
    void ControllaTensione();
    void ControllaNodi();
    // The list of data sheets: "DEMO", then the worksheets of the active workbook.
    void ElencaFogli();
};
