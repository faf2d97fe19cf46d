#pragma once
// The data dialog of the plate cam (cam type 5): the follower kind and its
// geometry, the direction of rotation, the NC words and files, the steps and
// the exported profile, the CAD name, thickness, channel and hubs. It keeps
// the follower-kind rules while the designer edits (which fields apply, the
// caption of the initial position, the illustration shown, which contact types
// are possible) and on OK writes every control into its cell of "Calcolo " and
// marks the results stale with "!" in K6. Built on the tabbed frame
// (CorniceDatiCamma.h); shown by ui::Istanza<FormCammaPiana>().Show(ui::vbModal).
#include <cstdint>

#include "camdialogs/CorniceDatiCamma.h"
#include "platform/ui/PictureBox.h"

class FormCammaPiana : public FormDatiCamma {
public:
    FormCammaPiana();

    // The follower-kind rules: caption of the initial position, the fields
    // that apply, the unit options, the illustration, the contact types.
    void AggiornaRegole();
    // The contact-type rule: the section shown and the channel fields.
    void aggiornaDatiCAD();

    // Geometria (Frame1(1)).
    ui::Label Label4;
    ui::ComboBox Combo1;                  // the follower kind, list-only
    ui::Matrice<ui::Label> Label1;        // 1 .. 6
    ui::Matrice<ui::TextBox> Text1;       // 1 speed, 2 eccentricity, 3 roller radius,
                                          // 4 initial position, 5 rocker length, 6 centre distance
    ui::Frame Frame2;                     // "Senso di rotazione della camma"
    ui::OptionButton Option2, Option1;    // anticlockwise, clockwise
    ui::Frame Frame3;                     // "Spostamento del bilanciere indicato in"
    ui::OptionButton Option4, Option3;    // degrees, millimetres
    ui::Matrice<ui::PictureBox> Picture1; // 0 .. 10, the illustrations
    ui::CommandButton Command8, Command7, Command10, Command9;  // illustration sets "1" to "4"

    // NC (Frame1(2)), with Text6 and Text10 of the frame.
    ui::Frame Frame4;
    ui::OptionButton Option5, Option6;    // polar, cartesian
    ui::TextBox TextRosso, TextFucsia, TextBlu, TextVerde;
    ui::PictureBox Picture2;
    ui::Label Label2;
    ui::TextBox Text2;                    // cutter radius

    // Opzioni (Frame1(3)).
    ui::Label Label3;
    ui::TextBox Text3;                    // calculation step
    ui::Label Label5;
    ui::TextBox Text5;                    // display step
    ui::CheckBox Check1;                  // ticked: notable points marked
    ui::Label Label9;
    ui::TextBox Text8;                    // initial phase
    ui::Label Label8;
    ui::TextBox Text7;                    // initial lift, always "0"
    ui::Frame Frame5;                     // "profilo esportato"
    ui::OptionButton Option9, Option10, Option11;

    // CAD (Frame1(4)).
    ui::Label LabelNomeCAD;
    ui::TextBox TextNomeCAD;
    ui::Label Label1H, LabelD, Labelh1;
    ui::TextBox TextH, TextD, Texth1;     // thickness, disc diameter, channel depth
    ui::Frame Frame6;                     // "Tipo contatto camma/rullino"
    ui::OptionButton Option15, Option14;  // channel cam, single surface
    ui::Matrice<ui::PictureBox> Picture4; // 0 channel section, 1 single-surface section
    ui::Label LabelS1, Labeld1, LabelS2, Labeld2, Labeldf;
    ui::TextBox TextS1, Textd1, TextS2, Textd2, Textdf;  // hubs and bore

protected:
    void RiempiListe() override;
    void LeggiDatiDaExcel() override;
    void ScriviDatiSuExcel() override;

private:
    void Option14_Click();
    // Loads illustration set n (1 to 4) into the four pictures of the rocker with roller.
    void CaricaIllustrazioni(int n);
    void Disponi();
};
