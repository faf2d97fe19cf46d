// The drum-cam dialog as designed: its controls on the four pages, their
// captions, tooltips and first contents, and the contact-kind states. Sizes in twips.
#include "camdialogs/FormCammaCilindricaPunt.h"

#include "camdialogs/Disposizione.h"
#include "camdialogs/Illustrazioni.h"

using Disposizione::Campo;
using Disposizione::Gruppo;

namespace {

// The look handed to the base dialog: the form name, the window caption, the help page path
// (spaces written as %20), the outer size of 15250 by 10650 twips, and false as the last flag,
// where the plate cam passes true.
const FormDatiCamma::Aspetto AspettoTamburo = {
    "FormCammaCilindricaPunt", "Rotavia [Camma tamburo con punteria]",
    "file%20per%20chm/Camma%20tamburo%20e%20punteria.htm", 15250, 10650,
    false};  // any other close goes ahead, and the next opening reads the cells anew

// Shown as the tooltip of four labels: the Excel step, the NC step, the initial lift and the CAD
// name. All four are set together in Disponi.
constexpr const char* SuggerimentoCad = "Inserire un valore almeno 5 volte superiore al passo di calcolo.";

// Puts an illustration box in place and drops its border. It is used for the geometry picture, the
// axes picture and the three contact-kind pictures.
void Illustrazione(ui::PictureBox& p, double left, double top, double width, double height) {
    p.Move(left, top, width, height);
    p.BorderStyle = 0;
}

} // namespace

// Each control is built with its parent: Frame1(1) to Frame1(4) are the four pages of the base
// dialog, and each option button sits inside the frame that groups it. Label1 and Text1 are arrays
// indexed 0 to 5, and the four sign combos are list-only.
FormCammaCilindricaPunt::FormCammaCilindricaPunt()
    : FormDatiCamma(AspettoTamburo),
      Label1(Frame1(1), "Label1", 0, 5), Text1(Frame1(1), "Text1", 0, 5),
      Label4(Frame1(1), "Label4"), Text4(Frame1(1), "Text4"),
      Frame3(Frame1(1), "Frame3"), Option4(Frame3, "Option4"), Option3(Frame3, "Option3"),
      Frame2(Frame1(1), "Frame2"), Option2(Frame2, "Option2"), Option1(Frame2, "Option1"),
      Picture1(Frame1(1), "Picture1"),
      Label2(Frame1(2), "Label2"), Text2(Frame1(2), "Text2"),
      Frame4(Frame1(2), "Frame4"), Option5(Frame4, "Option5"), Option6(Frame4, "Option6"),
      TextFucsia(Frame1(2), "TextFucsia"), TextVerde(Frame1(2), "TextVerde"), TextRosso(Frame1(2), "TextRosso"),
      TextBlu(Frame1(2), "TextBlu"),
      ComboFucsia(Frame1(2), "ComboFucsia", -1, ui::vbComboDropdownList),
      Comboverde(Frame1(2), "Comboverde", -1, ui::vbComboDropdownList),
      ComboRosso(Frame1(2), "ComboRosso", -1, ui::vbComboDropdownList),
      ComboBlu(Frame1(2), "ComboBlu", -1, ui::vbComboDropdownList),
      TextBlu2(Frame1(2), "TextBlu2"), TextGrigio2(Frame1(2), "TextGrigio2"), TextVerde2(Frame1(2), "TextVerde2"),
      Picture2(Frame1(2), "Picture2"),
      Label3(Frame1(3), "Label3"), Label10(Frame1(3), "Label10"), Label5(Frame1(3), "Label5"),
      LabelPassoNC(Frame1(3), "LabelPassoNC"), Label9(Frame1(3), "Label9"), Label8(Frame1(3), "Label8"),
      Text3(Frame1(3), "Text3"), Text5(Frame1(3), "Text5"), Text9(Frame1(3), "Text9"),
      Check1(Frame1(3), "Check1"), Text8(Frame1(3), "Text8"), Text7(Frame1(3), "Text7"),
      LabelNomeCAD(Frame1(4), "LabelNomeCAD"), TextNomeCAD(Frame1(4), "TextNomeCAD"),
      Frame5(Frame1(4), "Frame5"), Option11(Frame5, "Option11"), Option12(Frame5, "Option12"),
      Option7(Frame5, "Option7"),
      Picture3(Frame1(4), "Picture3"), Picture4(Frame1(4), "Picture4"), Picture6(Frame1(4), "Picture6"),
      Label14(Frame1(4), "Label14"), Label15(Frame1(4), "Label15"), Label11(Frame1(4), "Label11"),
      Label16(Frame1(4), "Label16"), Label12(Frame1(4), "Label12"), Label13(Frame1(4), "Label13"),
      Label17(Frame1(4), "Label17"),
      Text29(Frame1(4), "Text29"), Text28(Frame1(4), "Text28"), Text11(Frame1(4), "Text11"),
      Text14(Frame1(4), "Text14"), Text12(Frame1(4), "Text12"), Text13(Frame1(4), "Text13"),
      Text15(Frame1(4), "Text15") {
    // The layout runs before any Click handler is attached, so the values it sets call no handler.
    // ApplicaContatto runs when one of the three contact options is clicked.
    Disponi();
    // The three contact options map to kinds 1, 2 and 3, the same numbers the pictures get at the
    // end of Disponi.
    Option11.Click = [this] { ApplicaContatto(1); };
    Option12.Click = [this] { ApplicaContatto(2); };
    Option7.Click = [this] { ApplicaContatto(3); };
}

// Disabled boxes keep their texts and are written on OK like the others; only
// the cup cam, which has no cylinder height of its own, overwrites it with 0.
void FormCammaCilindricaPunt::ApplicaContatto(int tipo) {
    // Exactly one of the three pictures is shown for kinds 1 to 3. For example, kind 2 shows
    // Picture4 and hides Picture3 and Picture6.
    Picture3.SetVisible(tipo == 1);
    Picture4.SetVisible(tipo == 2);
    Picture6.SetVisible(tipo == 3);
    // The cylinder height is greyed for kind 1 and usable for kinds 2 and 3.
    Text28.SetEnabled(tipo != 1);
    Label15.SetEnabled(tipo != 1);
    // Going back from kind 1 to kind 2 or 3 leaves the "0" in the box until another height is
    // typed.
    if (tipo == 1) Text28.SetText("0");
    // The second-roller fields are usable only for kind 3. The track width and the
    // horizontal-offset distance are not touched here and stay usable for every kind.
    for (ui::Controllo* c : std::initializer_list<ui::Controllo*>{&Text11, &Text14, &Text12, &Text13, &Label11,
                                                                  &Label16, &Label12, &Label13})
        c->SetEnabled(tipo == 3);
}

// Fills the four sign lists under the polar words, with entries taken from
// Disposizione::ListeSegni.
void FormCammaCilindricaPunt::RiempiListe() {
    Disposizione::ListeSegni({&Comboverde, &ComboBlu, &ComboFucsia, &ComboRosso});
}

void FormCammaCilindricaPunt::Disponi() {
    // Geometria: the fields on the left, the drum and its follower on the right.
    const struct {
        int indice;
        const char* etichetta;
    } campi[] = {{0, "diametro cilindro (camma)  [mm]"}, {3, "diametro rullino [mm]"},
                 {1, "velocita' di rotazione [giri/1']"}, {2, "offset rullo-pista superiore [mm]"},
                 {5, "offset rullo-pista inferiore[mm]"}, {4, "massa da movimentare [Kg]"}};
    // Rows start at 360 and step by 480, with the extra development-diameter row after index 3.
    // That gives index 0 at 360, 3 at 840, Label4 at 1320, 1 at 1800, 2 at 2280, 5 at 2760 and 4
    // at 3240, leaving top at 3720.
    double top = 360;
    for (const auto& c : campi) {
        Campo(Label1(c.indice), c.etichetta, Text1(c.indice), top);
        top += 480;
        if (c.indice == 3) {  // the development diameter goes with the two diameters
            Campo(Label4, "diametro per sviluppo [mm] *", Text4, top);
            top += 480;
        }
    }
    // The two offsets start at 0; the other geometry boxes get no text here.
    Text1(2).SetText("0");
    Text1(5).SetText("0");
    // With top at 3720, the unit frame sits at 3840 and the rotation frame at 5040. Both are 5895
    // wide, so they end at 6015, left of the illustration at 6360.
    Gruppo(Frame3, "Rotazione della camma indicato in", 120, top + 120, 5895,
           {{&Option4, "gradi [°]"}, {&Option3, "mm sullo sviluppo del cilindro *"}});
    // Degrees and anticlockwise are the first choices.
    Option4.SetValue(true);
    Gruppo(Frame2, "Senso di rotazione della camma", 120, top + 1320, 5895,
           {{&Option2, "antiorario (0 -> 360)"}, {&Option1, "orario (360 -> 0)"}});
    Option2.SetValue(true);
    for (ui::Frame* f : {&Frame2, &Frame3}) f->BorderStyle = 0;
    Illustrazione(Picture1, 6360, 120, 8100, 7575);
    // Drawn with kind 0; the contact pictures at the end of Disponi use 1 to 3.
    Illustrazioni::TamburoPunteria(Picture1, 0);

    // NC: the polar words in a row with their signs below, the cartesian words, the axes.
    Campo(Label2, "diametro fresa [mm]", Text2, 240, 2160, 1215);
    Gruppo(Frame4, "", 120, 720, 4815, {{&Option5, "Coordinate polari"}, {&Option6, "Coordinate cartesiane"}});
    Frame4.BorderStyle = 0;
    // Polar coordinates are the first choice.
    Option5.SetValue(true);
    // Each polar word has its letter box, the sign list under it and a background colour.
    const struct {
        ui::TextBox* box;
        ui::ComboBox* segno;
        const char* testo;
        long colore;
    } polari[] = {{&TextFucsia, &ComboFucsia, "B", ui::RGB(255, 192, 255)},
                  {&TextVerde, &Comboverde, "X", ui::RGB(192, 255, 192)},
                  {&TextRosso, &ComboRosso, "Z", ui::RGB(255, 192, 192)},
                  {&TextBlu, &ComboBlu, "Y", ui::RGB(192, 192, 255)}};
    // Columns step by 840 from 240: 240, 1080, 1920 and 2760. Boxes are 735 wide, leaving 105
    // between them. The sign lists sit at 2280, 45 below the boxes, which end at 1920 + 315 =
    // 2235.
    double sinistra = 240;
    for (const auto& p : polari) {
        p.box->SetText(p.testo);
        p.box->BackColor = p.colore;
        p.box->Move(sinistra, 1920, 735, 315);
        p.segno->Move(sinistra, 2280, 735, 315);
        sinistra += 840;
    }
    const struct {
        ui::TextBox* box;
        const char* testo;
        long colore;
    } cartesiane[] = {{&TextBlu2, "X", ui::RGB(192, 192, 255)},
                      {&TextGrigio2, "Y", ui::RGB(224, 224, 224)},
                      {&TextVerde2, "Z", ui::RGB(192, 255, 192)}};
    // The cartesian words reuse the first three columns on their own row at 3000, with no sign
    // lists.
    sinistra = 240;
    for (const auto& c : cartesiane) {
        c.box->SetText(c.testo);
        c.box->BackColor = c.colore;
        c.box->Move(sinistra, 3000, 735, 315);
        sinistra += 840;
    }
    Illustrazione(Picture2, 6360, 240, 6000, 4800);
    Illustrazioni::AssiTamburo(Picture2);

    // Opzioni.
    Campo(Label3, "passo di calcolo", Text3, 360, 3600, 1215);
    // The reminder sits beside the calculation-step box; nothing in this dialog checks the ratio.
    Label10.SetCaption("( dev'essere <= passo su excel / 5)");
    Label10.Move(4920, 390, 3600, 255);
    Campo(Label5, "passo su Excel e CAD", Text5, 840, 3600, 1215);
    Campo(LabelPassoNC, "passo NC", Text9, 1320, 3600, 1215);
    Check1.SetCaption("Evidenzia punti notevoli su Excel e CAD");
    Check1.SetToolTipText("Il passo costante è  indispensabile per FFT, calcolo coppia, ecc. ");
    Check1.Move(120, 1920, 5400, 255);
    Campo(Label9, "fase iniziale camma", Text8, 2520, 3600, 1215);
    // The initial phase and lift start at 0.
    Text8.SetText("0");
    Campo(Label8, "alzata iniziale cedente", Text7, 3000, 3600, 1215);
    Text7.SetText("0");

    // CAD: the name, the contact kind with its illustrations, its measures.
    Campo(LabelNomeCAD, "Nome funzione CAD", TextNomeCAD, 360, 3600, 2400);
    TextNomeCAD.SetText("piana");
    for (ui::Label* l : {&Label5, &LabelPassoNC, &Label8, &LabelNomeCAD}) l->SetToolTipText(SuggerimentoCad);
    // The options are listed in the order of kinds 1, 2 and 3 that the constructor gives them.
    Gruppo(Frame5, "Tipo contatto camma/rullino", 120, 840, 5895,
           {{&Option11, "Camma a tazza (una sola superficie di contatto)"},
            {&Option12, "Camma cilindrica con canale"},
            {&Option7, "Camma cilindrica con due rullini solidali"}});
    Frame5.BorderStyle = 0;
    // Each measure row has its label, caption, box and first text. The track width and cylinder
    // height start empty; the rest start at "0".
    const struct {
        ui::Label* etichetta;
        const char* testo;
        ui::TextBox* box;
        const char* iniziale;
    } misure[] = {{&Label14, "larghezza pista [mm] (profondità del canale)", &Text29, ""},
                  {&Label15, "altezza cilindro [mm]", &Text28, ""},
                  {&Label11, "diametro 2°rullino [mm]", &Text11, "0"},
                  {&Label16, "diametro interno pista 2° rullino [mm]", &Text14, "0"},
                  {&Label12, "larghezza pista 2° rullino [mm]", &Text12, "0"},
                  {&Label13, "distanza tra i due rullini (interasse) [mm]", &Text13, "0"},
                  {&Label17, "distanza quote orizzontali da origine vista [mm]", &Text15, "0"}};
    // Rows start at 2280 and step by 480, so the seven boxes sit at 2280, 2760, 3240, 3720, 4200,
    // 4680 and 5160.
    top = 2280;
    for (const auto& m : misure) {
        Campo(*m.etichetta, m.testo, *m.box, top, 4680, 1215);
        m.box->SetText(m.iniziale);
        top += 480;
    }
    // The counter starts at 1 and rises with each picture, so Picture3, Picture4 and Picture6 draw
    // kinds 1, 2 and 3. This matches which of them ApplicaContatto shows, and all three share one
    // place at 6360, 240.
    int contatto = 1;
    for (ui::PictureBox* p : {&Picture3, &Picture4, &Picture6}) {
        Illustrazione(*p, 6360, 240, 7500, 6000);
        Illustrazioni::TamburoPunteria(*p, contatto++);
    }
}
