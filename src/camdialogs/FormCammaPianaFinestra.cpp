// The plate-cam dialog as designed: its controls on the four pages, their
// captions, tooltips and first contents, and the handlers. Sizes in twips.
#include "camdialogs/FormCammaPiana.h"

#include <map>
#include <string>

#include "camdialogs/CelleCalcolo.h"
#include "camdialogs/Disposizione.h"
#include "camdialogs/Illustrazioni.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/Risorse.h"

namespace {

// The look handed to the base dialog: form name, caption, help page and outer size, with true as
// the last flag where the drum cam passes false.
const FormDatiCamma::Aspetto AspettoPiana = {
    "FormCammaPiana", "Rotavia [Camma piana a disco]", "file%20per%20chm/Camma%20piana.htm",
    15250, 10650,  // a client area 10260 high
    true};

// 0.703125 is 360 / 512, the step that gives 512 points per turn. It is shown on the
// calculation-step and Excel-step labels.
constexpr const char* SuggerimentoPasso = "0.703125 per FFT 512 punti";
// Shown on the CAD name label, on every CAD measure label and on the initial-lift label.
constexpr const char* SuggerimentoCad = "Inserire un valore almeno 5 volte superiore al passo di calcolo.";

// The illustrations of the follower, all at one place: 540 by 505 pixels.
constexpr double LatoIllustrazioneX = 8100, LatoIllustrazioneY = 7575;

// A picture kept with the dialog: one of the library's illustrations, decoded
// once (a picture never changes, so every instance can share it).
std::shared_ptr<const ui::Immagine> Risorsa(int id) {
    // The cache is static, so one decoded picture per id serves every dialog. operator[] adds an
    // empty entry on first use, which is then filled.
    static std::map<int, std::shared_ptr<const ui::Immagine>> decodificate;
    auto& immagine = decodificate[id];
    // A null result leaves the entry empty, so decoding is tried again on the next call for that
    // id.
    if (!immagine) {
        // The custom resource bytes are copied into a string for the GIF decoder, which is also
        // given "risorsa" plus the id as a name.
        const auto byte = ModWin32::RisorsaCustom(id);
        immagine = ui::ImmagineDaGif(std::string(byte.begin(), byte.end()), "risorsa " + std::to_string(id));
    }
    return immagine;
}

} // namespace

using Disposizione::Campo;
using Disposizione::Gruppo;

// Label1 and Text1 are indexed 1 to 6, Picture1 0 to 10 and Picture4 0 to 1. Each control is
// created on its page (Frame1(1) to Frame1(4)) or inside its option frame.
FormCammaPiana::FormCammaPiana()
    : FormDatiCamma(AspettoPiana),
      Label4(Frame1(1), "Label4"), Combo1(Frame1(1), "Combo1", -1, ui::vbComboDropdownList),
      Label1(Frame1(1), "Label1", 1, 6), Text1(Frame1(1), "Text1", 1, 6),
      Frame2(Frame1(1), "Frame2"), Option2(Frame2, "Option2"), Option1(Frame2, "Option1"),
      Frame3(Frame1(1), "Frame3"), Option4(Frame3, "Option4"), Option3(Frame3, "Option3"),
      Picture1(Frame1(1), "Picture1", 0, 10),
      Command8(Frame1(1), "Command8"), Command7(Frame1(1), "Command7"), Command10(Frame1(1), "Command10"),
      Command9(Frame1(1), "Command9"),
      Frame4(Frame1(2), "Frame4"), Option5(Frame4, "Option5"), Option6(Frame4, "Option6"),
      TextRosso(Frame1(2), "TextRosso"), TextFucsia(Frame1(2), "TextFucsia"), TextBlu(Frame1(2), "TextBlu"),
      TextVerde(Frame1(2), "TextVerde"), Picture2(Frame1(2), "Picture2"),
      Label2(Frame1(2), "Label2"), Text2(Frame1(2), "Text2"),
      Label3(Frame1(3), "Label3"), Text3(Frame1(3), "Text3"), Label5(Frame1(3), "Label5"), Text5(Frame1(3), "Text5"),
      Check1(Frame1(3), "Check1"), Label9(Frame1(3), "Label9"), Text8(Frame1(3), "Text8"),
      Label8(Frame1(3), "Label8"), Text7(Frame1(3), "Text7"),
      Frame5(Frame1(3), "Frame5"), Option9(Frame5, "Option9"), Option10(Frame5, "Option10"),
      Option11(Frame5, "Option11"),
      LabelNomeCAD(Frame1(4), "LabelNomeCAD"), TextNomeCAD(Frame1(4), "TextNomeCAD"),
      Label1H(Frame1(4), "Label1H"), LabelD(Frame1(4), "LabelD"), Labelh1(Frame1(4), "Labelh1"),
      TextH(Frame1(4), "TextH"), TextD(Frame1(4), "TextD"), Texth1(Frame1(4), "Texth1"),
      Frame6(Frame1(4), "Frame6"), Option15(Frame6, "Option15"), Option14(Frame6, "Option14"),
      Picture4(Frame1(4), "Picture4", 0, 1),
      LabelS1(Frame1(4), "LabelS1"), Labeld1(Frame1(4), "Labeld1"), LabelS2(Frame1(4), "LabelS2"),
      Labeld2(Frame1(4), "Labeld2"), Labeldf(Frame1(4), "Labeldf"),
      TextS1(Frame1(4), "TextS1"), Textd1(Frame1(4), "Textd1"), TextS2(Frame1(4), "TextS2"),
      Textd2(Frame1(4), "Textd2"), Textdf(Frame1(4), "Textdf") {
    // Layout runs first and handlers are attached after, so the texts and options set in Disponi
    // trigger none of them.
    Disponi();

    // Any change of the follower kind, of a Text1 box, of the rotation or of the unit reruns the
    // rules.
    Combo1.Click = [this] { AggiornaRegole(); };
    // Collega hands each box of the array to the lambda, which gives it its Change handler.
    Text1.Collega([this](ui::TextBox& t) { t.Change = [this] { AggiornaRegole(); }; });
    for (ui::OptionButton* o : {&Option1, &Option2, &Option3, &Option4}) o->Click = [this] { AggiornaRegole(); };
    // The channel option runs the CAD rule directly; the single-surface option goes through
    // Option14_Click.
    Option14.Click = [this] { Option14_Click(); };
    Option15.Click = [this] { aggiornaDatiCAD(); };
    // The button captions set in Disponi map to sets 1 to 4: Command8 is "1", Command7 "2",
    // Command10 "3" and Command9 "4".
    Command8.Click = [this] { CaricaIllustrazioni(1); };
    Command7.Click = [this] { CaricaIllustrazioni(2); };
    Command10.Click = [this] { CaricaIllustrazioni(3); };
    Command9.Click = [this] { CaricaIllustrazioni(4); };
}

void FormCammaPiana::RiempiListe() {
    // The list is cleared first so a second fill does not duplicate entries. The kinds are shown
    // translated and turned back into Italian on OK.
    Combo1.Clear();
    for (const char* tipo : CelleCalcolo::Parole::TipiPunteria) Combo1.AddItem(ModLingua::Traduci(tipo, true));
}

void FormCammaPiana::Disponi() {
    // Geometria: the follower and its geometry on the left, its illustration on the right.
    Label4.SetCaption("cedente");
    Label4.Move(120, 270, 1500, 255);
    Combo1.Move(1680, 240, 4335, 315);
    // Rows appear in table order from 840, every 480: indices 1, 4, 3, 2, 5 and 6 run from 840 to
    // 3240. The rotation frame follows at 3840 and the unit frame at 5040.
    const struct {
        int indice;
        const char* etichetta;
    } campi[] = {{1, "velocita' di rotazione [giri/1']"},
                 {4, "angolo iniziale"},
                 {3, "raggio rullino [mm]"},
                 {2, "eccentricità"},
                 {5, "lunghezza bilanciere"},
                 {6, "interasse (centro camma - fulcro leva)"}};
    double top = 840;
    for (const auto& c : campi) {
        Campo(Label1(c.indice), c.etichetta, Text1(c.indice), top);
        // LeggiDatiDaExcel overwrites these texts when the sheet is available.
        Text1(c.indice).SetText("Text1");
        top += 480;
    }
    Text1(1).SetToolTipText("Inserire 0.016667 (cioè 1/60) per ottenere valori di v e a adimensionali");
    Gruppo(Frame2, "Senso di rotazione della camma", 120, 3840, 5895,
           {{&Option2, "antiorario (0 -> 360)"}, {&Option1, "orario (360 -> 0)"}});
    Option2.SetValue(true);
    Gruppo(Frame3, "Spostamento del bilanciere indicato in", 120, 5040, 5895,
           {{&Option4, "gradi [°]"}, {&Option3, "mm"}});
    Option4.SetValue(true);
    // All eleven illustrations share one place and start hidden; the follower-kind rules decide
    // which one shows.
    Picture1.PerOgni([](ui::PictureBox& p) {
        p.Move(6360, 120, LatoIllustrazioneX, LatoIllustrazioneY);
        p.BorderStyle = 0;
        p.SetVisible(false);
    });
    // Pictures 1 to 4 are the four combinations of the two flags, and 8, 9 and 10 are the other
    // followers. Pictures 0, 5, 6 and 7 take their images from resources.
    Illustrazioni::PunteriaRotellaDeviata(Picture1(1), true, true);
    Illustrazioni::PunteriaRotellaDeviata(Picture1(2), false, true);
    Illustrazioni::PunteriaRotellaDeviata(Picture1(3), false, false);
    Illustrazioni::PunteriaRotellaDeviata(Picture1(4), true, false);
    Illustrazioni::PunteriaRotella(Picture1(8));
    Illustrazioni::PunteriaPiattello(Picture1(9));
    Illustrazioni::BilancierePiattello(Picture1(10));
    // The rocker with roller shows set "1" until another set is chosen.
    const std::pair<int, int> insieme1[] = {{0, 101}, {7, 105}, {6, 109}, {5, 113}};
    for (auto [figura, risorsa] : insieme1) Picture1(figura).SetPicture(Risorsa(risorsa));
    double sinistra = 6360;
    // The buttons sit 120 below the illustrations, at 120 + 7575 + 120 = 7815. They are 375
    // square, at lefts 6360, 6840, 7320 and 7800.
    for (auto [pulsante, testo] : {std::pair{&Command8, "1"}, {&Command7, "2"}, {&Command10, "3"}, {&Command9, "4"}}) {
        pulsante->SetCaption(testo);
        pulsante->Move(sinistra, 120 + LatoIllustrazioneY + 120, 375, 375);
        sinistra += 480;
    }

    // NC.
    Gruppo(Frame4, "", 120, 240, 4815, {{&Option5, "Coordinate polari"}, {&Option6, "Coordinate cartesiane"}});
    Option5.SetToolTipText("Usare segno - (es. -U) per invertire gli assi");
    Option5.SetValue(true);
    // The four NC words start as A, U, X and Y, each with its colour, in one row at 1680 with
    // columns at 240, 1080, 1920 and 2760.
    const struct {
        ui::TextBox* box;
        const char* testo;
        long colore;
    } parole[] = {{&TextRosso, "A", ui::RGB(255, 192, 192)},
                  {&TextFucsia, "U", ui::RGB(255, 192, 255)},
                  {&TextBlu, "X", ui::RGB(192, 192, 255)},
                  {&TextVerde, "Y", ui::RGB(192, 255, 192)}};
    sinistra = 240;
    for (const auto& p : parole) {
        p.box->SetText(p.testo);
        p.box->BackColor = p.colore;
        p.box->Move(sinistra, 1680, 735, 315);
        sinistra += 840;
    }
    Picture2.Move(6360, 240, 6000, 4800);
    Picture2.BorderStyle = 0;
    Illustrazioni::AssiNC(Picture2);
    // The cutter radius sits below the words, at 2400.
    Campo(Label2, "raggio fresa [mm]", Text2, 2400, 2160, 1215);
    Text2.SetText("Text2");

    // Opzioni.
    Campo(Label3, "passo di calcolo, NC, solidworks", Text3, 360, 5760, 1215);
    Campo(Label5, "passo su Excel, ME10, SolidEdge, ProE, thinkDesign, SolidDesigner", Text5, 840, 5760, 1215);
    Label3.SetToolTipText(SuggerimentoPasso);
    Label5.SetToolTipText(SuggerimentoPasso);
    Text3.SetText("Text3");
    Text5.SetText("Text5");
    Check1.SetCaption("Evidenzia punti notevoli");
    Check1.SetToolTipText("Il passo costante è  indispensabile per FFT, calcolo coppia, ecc. ");
    Check1.Move(120, 1440, 5400, 255);
    Campo(Label9, "fase iniziale camma", Text8, 2040, 5760, 1215);
    Text8.SetText("0");
    Campo(Label8, "alzata iniziale cedente", Text7, 2520, 5760, 1215);
    Text7.SetText("0");
    // The initial lift is shown but cannot be edited: its label and box are disabled, and loading
    // always sets it to "0".
    Label8.SetToolTipText(SuggerimentoCad);
    Label8.SetEnabled(false);
    Text7.SetEnabled(false);
    Gruppo(Frame5, "profilo esportato", 120, 3120, 5400,
           {{&Option9, "primitivo"}, {&Option10, "reale interno"}, {&Option11, "reale esterno"}});
    // The real outer profile is the first choice here.
    Option11.SetValue(true);

    // CAD: the name, the cam's thickness and channel, the contact type, the hubs.
    Campo(LabelNomeCAD, "Nome funzione CAD", TextNomeCAD, 360, 3120, 2400);
    TextNomeCAD.SetText("piana");
    // Each CAD measure has its own top. Thickness, disc and depth sit at 960, 1440 and 1920; the
    // hubs and bore run from 3960 every 480, leaving room for the contact frame at 2520.
    const struct {
        ui::Label* etichetta;
        const char* testo;
        ui::TextBox* box;
        double top;
    } misure[] = {{&Label1H, "Spessore camma H [mm]", &TextH, 960},
                  {&LabelD, "Diametro disco D [mm]", &TextD, 1440},
                  {&Labelh1, "Profondità canale h [mm]", &Texth1, 1920},
                  {&LabelS1, "Spessore 1° mozzo S1 [mm]", &TextS1, 3960},
                  {&Labeld1, "Diametro 1° mozzo d1 [mm]", &Textd1, 4440},
                  {&LabelS2, "Spessore 2° mozzo S2 [mm]", &TextS2, 4920},
                  {&Labeld2, "Diametro 2° mozzo d2 [mm]", &Textd2, 5400},
                  {&Labeldf, "Diametro foro [mm]", &Textdf, 5880}};
    for (const auto& m : misure) {
        Campo(*m.etichetta, m.testo, *m.box, m.top, 3120, 1215);
        // LeggiDatiDaExcel replaces these texts when the sheet is available; an empty hub cell
        // then gives "0".
        m.box->SetText(m.box->Name());
    }
    LabelNomeCAD.SetToolTipText(SuggerimentoCad);
    for (const auto& m : misure) m.etichetta->SetToolTipText(SuggerimentoCad);
    Gruppo(Frame6, "Tipo contatto camma/rullino", 120, 2520, 5895,
           {{&Option15, "camma a disco con canale (desmodromica)"},
            {&Option14, "camma piana con una sola superficie di contatto"}});
    // The channel cam is the first choice. The channel section, Picture4(0), stays shown, and the
    // single-surface section, Picture4(1), is hidden.
    Option15.SetValue(true);
    for (int i = 0; i <= 1; ++i) {
        Picture4(i).Move(6360, 240, 7500, 6000);
        Picture4(i).BorderStyle = 0;
        // Index 0 is drawn with true for the channel section, and index 1 with false for the
        // single-surface one.
        Illustrazioni::SezioneCamma(Picture4(i), i == 0);
    }
    Picture4(1).SetVisible(false);
}
