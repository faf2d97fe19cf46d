#pragma once
// The data dialog of the drum cam with translating follower (cam type 2): the
// cylinder and roller (shown as diameters where the sheet keeps radii), speed,
// direction, unit of the segment widths, the NC words with their signs, the
// steps, and the contact kind with its CAD measures. The contact kind decides
// which measures apply and which illustration is shown. OK writes every control
// into its cell of "Calcolo ", the sheet's row labels of the two steps in the
// interface language, and "!" into K6. Built on the tabbed frame
// (CorniceDatiCamma.h); shown by ui::Istanza<FormCammaCilindricaPunt>().Show(ui::vbModal).
#include "camdialogs/CorniceDatiCamma.h"
#include "platform/ui/PictureBox.h"

class FormCammaCilindricaPunt : public FormDatiCamma {
public:
    FormCammaCilindricaPunt();

    // The state of a contact kind: 1 cup cam, 2 channel, 3 two rollers.
    void ApplicaContatto(int tipo);

    // Geometria (Frame1(1)).
    ui::Matrice<ui::Label> Label1;        // 0 .. 5
    ui::Matrice<ui::TextBox> Text1;       // 0 cylinder diameter, 1 speed, 2 upper offset,
                                          // 3 roller diameter, 4 mass, 5 lower offset
    ui::Label Label4;
    ui::TextBox Text4;                    // development diameter
    ui::Frame Frame3;                     // "Rotazione della camma indicato in"
    ui::OptionButton Option4, Option3;    // degrees, millimetres on the development
    ui::Frame Frame2;                     // "Senso di rotazione della camma"
    ui::OptionButton Option2, Option1;    // anticlockwise, clockwise
    ui::PictureBox Picture1;

    // NC (Frame1(2)), with Text6 and Text10 of the frame.
    ui::Label Label2;
    ui::TextBox Text2;                    // cutter diameter
    ui::Frame Frame4;
    ui::OptionButton Option5, Option6;    // polar, cartesian
    ui::TextBox TextFucsia, TextVerde, TextRosso, TextBlu;
    ui::ComboBox ComboFucsia, Comboverde, ComboRosso, ComboBlu;  // "+" or "-", list-only
    ui::TextBox TextBlu2, TextGrigio2, TextVerde2;
    ui::PictureBox Picture2;

    // Opzioni (Frame1(3)).
    ui::Label Label3, Label10, Label5, LabelPassoNC, Label9, Label8;
    ui::TextBox Text3, Text5, Text9;      // calculation, display and NC steps
    ui::CheckBox Check1;                  // ticked: notable points marked
    ui::TextBox Text8, Text7;             // initial phase, initial lift

    // CAD (Frame1(4)).
    ui::Label LabelNomeCAD;
    ui::TextBox TextNomeCAD;
    ui::Frame Frame5;                     // "Tipo contatto camma/rullino"
    ui::OptionButton Option11, Option12, Option7;  // cup cam, channel, two rollers
    ui::PictureBox Picture3, Picture4, Picture6;
    ui::Label Label14, Label15, Label11, Label16, Label12, Label13, Label17;
    ui::TextBox Text29, Text28, Text11, Text14, Text12, Text13, Text15;

protected:
    void RiempiListe() override;
    void LeggiDatiDaExcel() override;
    void ScriviDatiSuExcel() override;

private:
    void Disponi();
};
