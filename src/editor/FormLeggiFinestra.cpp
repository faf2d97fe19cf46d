// The editor's window as designed: the plot area with the side bar, the rows of
// the segment table in their scrolled panel, and the toolbar. Sizes in twips.
#include "editor/FormLeggi.h"

namespace {

// Row i ≥ 1 has its top at (i - 1) * 480. Row 31 therefore starts at 14400 and ends at 14715,
// inside the 30000-twip panel below.
constexpr double AltezzaRiga = 480;     // rows are 480 twips apart
// Controls are 315 twips tall, which leaves a 165-twip gap between one row and the next.
constexpr double AltezzaControllo = 315;
// Row 0's controls are placed here. That is well below row 31, which ends at 14715, so row 0 never
// overlaps a visible row.
constexpr double TopRigaNascosta = 22200;
// The row control arrays are built with indices up to this value. Label7 starts at 1 and the
// others start at 0.
constexpr int UltimaRiga = 31;

void Posa(ui::Controllo& c, double left, double top, double width, double height) {
    c.Move(left, top, width, height);
}

// Every label is 255 twips tall. Its transparent background lets the plot or panel behind it show
// through.
void Etichetta(ui::Label& l, const char* testo, double left, double top, double width, int allineamento) {
    l.SetCaption(testo);
    l.Alignment = allineamento;
    l.BackStyle = ui::vbTransparent;
    Posa(l, left, top, width, 255);
}

// A square graphical button with an icon and a tooltip.
void Icona(ui::CommandButton& b, const char* suggerimento, double left, double top, double lato) {
    // The side length is used for both width and height, so the button is square.
    b.Style = ui::vbButtonGraphical;
    b.SetToolTipText(suggerimento);
    Posa(b, left, top, lato, lato);
}

} // namespace

// Each control is constructed with the container it lives in. Controls named with Picture5,
// Picture4 or Picture6 are placed in that picture's coordinates rather than the form's.
FormLeggi::FormLeggi()
    : ui::Form("FormLeggi"),
      Picture5(*this, "Picture5"),
      Command11(Picture5, "Command11"), Command12(Picture5, "Command12"), Command13(Picture5, "Command13"),
      Command14(Picture5, "Command14"), Command15(Picture5, "Command15"), Command16(Picture5, "Command16"),
      Command17(Picture5, "Command17"),
      Picture1(Picture5, "Picture1"), Picture2(Picture5, "Picture2"), Picture3(Picture5, "Picture3"),
      Cursore1(Picture1, "Cursore1"), Cursore2(Picture2, "Cursore2"), Cursore3(Picture3, "Cursore3"),
      Shape1(Picture1, "Shape1", {0}),
      Label4(Picture5, "Label4"), Label5(Picture5, "Label5"), Label6(Picture5, "Label6"), Label8(Picture5, "Label8"),
      Label9(Picture5, "Label9"), Label10(Picture5, "Label10"),
      Label22(Picture5, "Label22"), Label23(Picture5, "Label23"), Label24(Picture5, "Label24"),
      Label25(Picture5, "Label25"),
      Slider1(Picture5, "Slider1"),
      xminL(Picture5, "xminL"), xmaxL(Picture5, "xmaxL"),
      Label1(Picture5, "Label1"), Label2(Picture5, "Label2"), Label3(Picture5, "Label3"), Label11(Picture5, "Label11"),
      Label12(Picture5, "Label12"),
      Picture4(*this, "Picture4"),
      Label7(Picture4, "Label7", 1, UltimaRiga),
      Command4(Picture4, "Command4", 0, UltimaRiga),
      Command5(Picture4, "Command5", 0, UltimaRiga),
      Label13(Picture4, "Label13", 0, UltimaRiga),
      Text1(Picture4, "Text1", 0, UltimaRiga),
      Combo1(Picture4, "Combo1", 0, UltimaRiga),
      Command1(Picture4, "Command1", 0, UltimaRiga),
      Label15(Picture4, "Label15", 0, UltimaRiga),
      Text2(Picture4, "Text2", 0, UltimaRiga),
      Text13(Picture4, "Text13"), Text14(Picture4, "Text14"),
      VScroll1(*this, "VScroll1"),
      Picture6(*this, "Picture6"),
      Command8(Picture6, "Command8"), Command7(Picture6, "Command7"), Command6(Picture6, "Command6"),
      Command9(Picture6, "Command9"), Command10(Picture6, "Command10"),
      Label20(Picture6, "Label20"),
      Command3(Picture6, "Command3"), Command2(Picture6, "Command2") {
    SetCaption("Rotavia  [Editor Leggi di Moto]");
    SetWidth(11532);
    SetHeight(11160);

    // Plots: displacement, velocity, acceleration, stacked over one abscissa.
    Posa(Picture5, 0, 0, 13215, 6735);
    Picture5.BorderStyle = 0;
    ui::PictureBox* grafici[] = {&Picture1, &Picture2, &Picture3};
    ui::Shape* cursori[] = {&Cursore1, &Cursore2, &Cursore3};
    // The plots stand 1920 twips apart but are 1935 tall, so neighbours overlap by 15. For k = 2,
    // the plot runs from 3840 to 5775, just above the slider at 5880. Each cursor is a
    // 15-twip-wide rectangle as tall as its plot, which shows as a vertical line.
    for (int k = 0; k < 3; ++k) {
        Posa(*grafici[k], 240, 1920.0 * k, 11175, 1935);
        grafici[k]->BackColor = 0xFFFFFF;
        cursori[k]->Forma = ui::vbShapeRectangle;
        Posa(*cursori[k], 0, 0, 15, 1935);
    }
    // Shape1 is an array, and only its element 0 is set up here. It stays hidden until code
    // elsewhere shows it.
    Shape1(0).Forma = ui::vbShapeSquare;
    Shape1(0).BorderWidth = 3;
    Shape1(0).BorderColor = 0;
    Shape1(0).SetVisible(false);
    // Range labels at the left corners of each plot, the read-outs at its top right
    // corner and, for the last plot, at its bottom right corner.
    ui::Label* estremi[3][2] = {{&Label4, &Label5}, {&Label6, &Label8}, {&Label9, &Label10}};
    ui::Label* letture[] = {&Label23, &Label24, &Label25};
    // For k = 1, the range labels sit at 1950 and 3570 and the read-out at 1950. This keeps each
    // label inside the plot's 1920–3855 band.
    for (int k = 0; k < 3; ++k) {
        Etichetta(*estremi[k][0], "", 300, 1920.0 * k + 30, 1500, ui::vbLeftJustify);
        Etichetta(*estremi[k][1], "", 300, 1920.0 * k + 1650, 1500, ui::vbLeftJustify);
        Etichetta(*letture[k], "", 9300, 1920.0 * k + 30, 2000, ui::vbRightJustify);
    }
    // The top is 5490, so the label ends at 5745, inside the third plot's bottom edge at 5775.
    Etichetta(Label22, "", 9300, 1920.0 * 2 + 1650, 2000, ui::vbRightJustify);
    // The slider counts in hundredths of the abscissa.
    Posa(Slider1, 240, 5880, 11175, 375);
    Slider1.SetMax(100);
    Slider1.TickStyle = ui::sldNoTicks;
    Etichetta(xminL, "", 240, 6255, 1500, ui::vbLeftJustify);
    Etichetta(xmaxL, "", 9915, 6255, 1500, ui::vbRightJustify);
    // Column headings of the rows.
    const struct {
        ui::Label* etichetta;
        const char* testo;
        double left, width;
    } intestazioni[] = {{&Label1, "X iniziale", 1200, 900},
                        {&Label2, "Ampiezza settore", 2160, 1215},
                        {&Label3, "Legge di moto", 3480, 3975},
                        {&Label11, "Y iniziale", 8520, 1000},
                        {&Label12, "Alzata (deltaY)", 9600, 1095}};
    // The headings sit at 6480. With their 255-twip height they end exactly at Picture5's bottom,
    // 6735, just above the rows panel at 6840.
    for (const auto& h : intestazioni) Etichetta(*h.etichetta, h.testo, h.left, 6480, h.width, ui::vbLeftJustify);

    // Side bar: its own OK and Canc, then the toolbar's icons again, smaller.
    for (ui::CommandButton* b : {&Command11, &Command12}) {
        b->Font.Bold = true;
        b->BackColor = ui::vbHighlight;
    }
    Command11.SetCaption("OK");
    // The side bar is the 240-twip strip left of the plots, which start at 240. OK spans 0–1215,
    // Canc spans 1260–2475, and the icons follow every 300 twips from 2580.
    Posa(Command11, 0, 0, 240, 1215);
    Command12.SetCaption("Canc");
    Posa(Command12, 0, 1260, 240, 1215);
    Icona(Command13, "Ottimizza i tre grafici (zoom tutto)", 0, 2580, 240);
    Icona(Command14, "Esporta x-y", 0, 2880, 240);
    Icona(Command15, "Calcolatrice", 0, 3180, 240);
    Icona(Command16, "Apre la finestra del primo tratto", 0, 3480, 240);
    Icona(Command17, "Importa file di Camlinks/Motion", 0, 3780, 240);

    // The segment rows, 480 twips apart; row 0 lies hidden below row 31.
    Posa(Picture4, 0, 6840, 11115, 30000);
    Picture4.BorderStyle = 0;
    for (int i = 0; i <= UltimaRiga; ++i) {
        // Row 1 gets y = 0 and row 31 gets y = 14400. Row 0 goes to TopRigaNascosta.
        const double y = i == 0 ? TopRigaNascosta : (i - 1) * AltezzaRiga;
        const struct {
            ui::Controllo* controllo;
            double left, width;
        } colonne[] = {{&Command4(i), 360, 255},  {&Command5(i), 720, 255},  {&Label13(i), 1080, 975},
                       {&Text1(i), 2160, 1215},   {&Combo1(i), 3480, 3975},  {&Command1(i), 7680, 255},
                       {&Label15(i), 8040, 1335}, {&Text2(i), 9600, 1095}};
        for (const auto& c : colonne) {
            Posa(*c.controllo, c.left, y, c.width, AltezzaControllo);
            // Only row 0's controls are hidden. Rows 1–31 keep whatever visibility they start
            // with.
            if (i == 0) c.controllo->SetVisible(false);
        }
        Command4(i).SetCaption("+");
        Command5(i).SetCaption("X");
        Command1(i).SetCaption("...");
        // The chained assignments set both arrays' elements of row i in one statement.
        Label13(i).Alignment = Label15(i).Alignment = ui::vbRightJustify;
        Text1(i).Alignment = Text2(i).Alignment = ui::vbRightJustify;
        // Label7 has no element 0, so it is placed only for rows 1 onward.
        if (i > 0) {
            Label7(i).Alignment = ui::vbRightJustify;
            Posa(Label7(i), 0, y, 255, AltezzaControllo);
        }
    }
    // Tooltips are set for row 1 only.
    Command4(1).SetToolTipText("Aggiunge un tratto sotto");
    Command5(1).SetToolTipText("Elimina tratto");
    Command1(1).SetToolTipText("Apre la finestra della legge di moto");
    // The first row's start label shows 0 from the outset.
    Label13(1).SetCaption("0.");
    // Both boxes are disabled and hidden. Text13 sits in the start-abscissa column of the hidden
    // row and Text14 in its start-rise column. The sampling reads Text13 as the motion's start
    // abscissa.
    for (ui::TextBox* t : {&Text13, &Text14}) {
        t->SetEnabled(false);
        t->SetVisible(false);
    }
    Posa(Text13, 1080, TopRigaNascosta, 975, AltezzaControllo);
    Posa(Text14, 8040, TopRigaNascosta, 1335, AltezzaControllo);
    // The scroll bar shares the panel's top edge, sitting just right of the last row column, which
    // ends at 10695.
    Posa(VScroll1, 11160, 6840, 255, 1695);

    // Toolbar.
    Posa(Picture6, 0, 8640, 13215, 855);
    Picture6.BorderStyle = 0;
    // Toolbar icons are 555 twips square and start every 600 twips from left 120.
    Icona(Command8, "Ottimizza i tre grafici (zoom tutto)", 120, 120, 555);
    Icona(Command7, "Esporta x-y", 720, 120, 555);
    Icona(Command6, "Calcolatrice", 1320, 120, 555);
    Icona(Command9, "Apre la finestra del primo tratto", 1920, 120, 555);
    Icona(Command10, "Importa file di Camlinks/Motion", 2520, 120, 555);
    Etichetta(Label20, "", 3240, 300, 4500, ui::vbLeftJustify);
    Command3.SetCaption("OK");
    // OK starts disabled. Code outside this constructor must enable it before Command3_Click can
    // be reached from either OK button.
    Command3.SetEnabled(false);
    Posa(Command3, 7920, 120, 1335, 555);
    Command2.SetCaption("Annulla");
    Posa(Command2, 9480, 120, 1335, 555);

    // Handlers. Each side-bar button runs whatever handler its toolbar twin has.
    Command3.Click = [this] { Command3_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command8.Click = [this] { AggiornaGrafico(); };
    // The first row's "..." runs for row 1 whatever the state of that button.
    Command9.Click = [this] { ui::EseguiEvento(Command1(1).Click); };
    const std::pair<ui::CommandButton*, ui::CommandButton*> gemelli[] = {
        {&Command11, &Command3}, {&Command12, &Command2}, {&Command13, &Command8}, {&Command14, &Command7},
        {&Command15, &Command6}, {&Command16, &Command9}, {&Command17, &Command10}};
    // The init-capture copies the toolbar button's pointer, not its handler. The twin's Click is
    // looked up at each click, so a handler assigned to the toolbar button after this loop still
    // runs.
    for (auto [laterale, barra] : gemelli) laterale->Click = [barra = barra] { ui::EseguiEvento(barra->Click); };
    // The combo's index is read once and captured by value, so each combo's Click reports its own
    // row to Combo1_Click.
    Combo1.Collega([this](ui::ComboBox& c) {
        const int i = c.Index();
        c.Click = [this, i] { Combo1_Click(i); };
    });
    Command1.Collega([this](ui::CommandButton& b) {
        const int i = b.Index();
        b.Click = [this, i] { Command1_Click(i); };
    });
    // Only the displacement plot handles mouse movement. The other two plots react to presses
    // only.
    Picture1.MouseDown = [this](int b, int s, float x, float y) { Picture1_MouseDown(b, s, x, y); };
    Picture1.MouseMove = [this](int b, int s, float x, float y) { Picture1_MouseMove(b, s, x, y); };
    Picture2.MouseDown = [this](int b, int s, float x, float y) { Picture2_MouseDown(b, s, x, y); };
    Picture3.MouseDown = [this](int b, int s, float x, float y) { Picture3_MouseDown(b, s, x, y); };
    Slider1.Change = [this] { Slider1_Change(); };
    // Change and Scroll share one handler, so dragging the thumb updates as it moves, not only
    // when it is released.
    VScroll1.Change = [this] { VScroll1_Change(); };
    VScroll1.Scroll = [this] { VScroll1_Change(); };
    CollegaComandiTabella();
}
