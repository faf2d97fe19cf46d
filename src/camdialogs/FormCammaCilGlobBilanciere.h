#pragma once
// The data dialog of the drum or globoidal cam with rocker (cam type 6): the
// geometry of cam and rocker, the shape, direction and unit, the NC words with
// their signs, the steps and the step chosen for NC and CAD. Radii are shown as
// radii: nothing is converted. The shape decides the label of the track field
// and the illustrations shown. OK writes every control into its cell of
// "Calcolo " and leaves K6 as the last computation left it. Built on the tabbed
// frame (CorniceDatiCamma.h); it refuses any close but OK and Annulla.
#include "camdialogs/CorniceDatiCamma.h"
#include "platform/ui/PictureBox.h"

class FormCammaCilGlobBilanciere : public FormDatiCamma {
public:
    FormCammaCilGlobBilanciere();

    // The shape rule: the track field's label and the illustrations of the
    // geometry and CAD pages.
    void ApplicaForma(bool globoidale);

    // Geometria (Frame1(1)).
    ui::Matrice<ui::Label> Label1;        // 0 .. 6
    ui::Matrice<ui::TextBox> Text1;       // 0 pitch radius, 1 speed, 2 centre distance, 3 roller radius,
                                          // 4 rocker length, 5 track width or roller thickness, 6 cam height
    ui::Frame Frame3;                     // "Tipo camma"
    ui::OptionButton Option3, Option4;    // cylindrical, globoidal
    ui::Frame Frame2;                     // "Senso di rotazione della camma"
    ui::OptionButton Option2, Option1;    // anticlockwise, clockwise
    ui::Frame Frame5;                     // "Spostamento del bilanciere indicato in"
    ui::OptionButton Option5, Option6;    // degrees, millimetres
    ui::PictureBox Picture1, Picture3;    // cylindrical, globoidal

    // NC (Frame1(2)), with Text6 and Text10 of the frame.
    ui::Label Label2;
    ui::TextBox Text2;                    // cutter radius
    ui::TextBox TextBlu, TextVerde, TextRosso, TextFucsia;
    ui::ComboBox ComboBlu, Comboverde, ComboRosso, ComboFucsia;  // "+" or "-", list-only
    ui::PictureBox Picture2;

    // Opzioni (Frame1(3)).
    ui::Label Label3, Label5, Label9, Label8;
    ui::TextBox Text3, Text5;             // calculation and display steps
    ui::Frame Frame4;                     // "passo NC e Solidworks"
    ui::OptionButton Option7, Option8;    // = calculation step, = display step
    ui::CheckBox Check1;
    ui::TextBox Text8, Text7;             // initial phase, initial lift

    // CAD (Frame1(4)).
    ui::PictureBox Picture4, Picture5;    // cylindrical, globoidal
    ui::Frame Frame7;                     // "Tipo contatto camma/rullino": shown, never read or stored
    ui::OptionButton Option11, Option12;

protected:
    void RiempiListe() override;
    void LeggiDatiDaExcel() override;
    void ScriviDatiSuExcel() override;

private:
    void Disponi();
};
