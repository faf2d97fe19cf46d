// The drum or globoidal cam with rocker: its controls on the four pages, the
// shape rule, and the reader and writer of its cells, one transfer at a time
// (TrasferimentoCelle.h). Sizes in twips.
#include "camdialogs/FormCammaCilGlobBilanciere.h"

#include "camdialogs/CelleCalcolo.h"
#include "camdialogs/Disposizione.h"
#include "camdialogs/Illustrazioni.h"
#include "camdialogs/TrasferimentoCelle.h"
#include "editor/ProtocolloEditor.h"
#include "services/ModLingua.h"

using Disposizione::Campo;
using Disposizione::Gruppo;
using TrasferimentoCelle::Confronto;
using TrasferimentoCelle::FoglioDati;
namespace C = CelleCalcolo;
namespace B = CelleCalcolo::Bilanciere;
namespace P = CelleCalcolo::Parole;

namespace {

// The window is 13000 by 9000 twips, and the last field is true, so Form_QueryUnload cancels any
// close other than OK or Annulla and shows its message.
const FormDatiCamma::Aspetto AspettoBilanciere = {
    "FormCammaCilGlobBilanciere", "Rotavia [Camma tamburo con bilanciere]",
    "file%20per%20chm/Camma%20tamburo%20e%20bilanciere.htm", 13000, 9000, true};

// Each illustration sits on the same 5400 by 4800 rectangle of its page as its partner. It is
// drawn once for its shape and then hidden, and only ApplicaForma shows one of each pair
// afterwards.
void Illustrazione(ui::PictureBox& p, bool globoidale) {
    p.Move(6360, 240, 5400, 4800);
    p.BorderStyle = 0;
    Illustrazioni::TamburoBilanciere(p, globoidale);
    p.SetVisible(false);
}

} // namespace

// The controls are created as children of the page or option frame they belong to. Label1 and
// Text1 are arrays indexed 0 to 6. Disponi places and presets everything before the two shape
// options are hooked to the shape rule.
FormCammaCilGlobBilanciere::FormCammaCilGlobBilanciere()
    : FormDatiCamma(AspettoBilanciere),
      Label1(Frame1(1), "Label1", 0, 6), Text1(Frame1(1), "Text1", 0, 6),
      Frame3(Frame1(1), "Frame3"), Option3(Frame3, "Option3"), Option4(Frame3, "Option4"),
      Frame2(Frame1(1), "Frame2"), Option2(Frame2, "Option2"), Option1(Frame2, "Option1"),
      Frame5(Frame1(1), "Frame5"), Option5(Frame5, "Option5"), Option6(Frame5, "Option6"),
      Picture1(Frame1(1), "Picture1"), Picture3(Frame1(1), "Picture3"),
      Label2(Frame1(2), "Label2"), Text2(Frame1(2), "Text2"),
      TextBlu(Frame1(2), "TextBlu"), TextVerde(Frame1(2), "TextVerde"), TextRosso(Frame1(2), "TextRosso"),
      TextFucsia(Frame1(2), "TextFucsia"),
      ComboBlu(Frame1(2), "ComboBlu", -1, ui::vbComboDropdownList),
      Comboverde(Frame1(2), "Comboverde", -1, ui::vbComboDropdownList),
      ComboRosso(Frame1(2), "ComboRosso", -1, ui::vbComboDropdownList),
      ComboFucsia(Frame1(2), "ComboFucsia", -1, ui::vbComboDropdownList),
      Picture2(Frame1(2), "Picture2"),
      Label3(Frame1(3), "Label3"), Label5(Frame1(3), "Label5"), Label9(Frame1(3), "Label9"),
      Label8(Frame1(3), "Label8"), Text3(Frame1(3), "Text3"), Text5(Frame1(3), "Text5"),
      Frame4(Frame1(3), "Frame4"), Option7(Frame4, "Option7"), Option8(Frame4, "Option8"),
      Check1(Frame1(3), "Check1"), Text8(Frame1(3), "Text8"), Text7(Frame1(3), "Text7"),
      Picture4(Frame1(4), "Picture4"), Picture5(Frame1(4), "Picture5"),
      Frame7(Frame1(4), "Frame7"), Option11(Frame7, "Option11"), Option12(Frame7, "Option12") {
    Disponi();
    Option3.Click = [this] { ApplicaForma(false); };
    Option4.Click = [this] { ApplicaForma(true); };
}

// globoidale true shows Picture3 and Picture5 and labels Text1(5) "spessore rullino". False shows
// Picture1 and Picture4 with "larghezza pista". The caption is translated here because it is set
// after ModLingua::TraduciForm ran in Form_Initialize.
void FormCammaCilGlobBilanciere::ApplicaForma(bool globoidale) {
    Picture1.SetVisible(!globoidale);
    Picture3.SetVisible(globoidale);
    Label1(5).SetCaption(ModLingua::Traduci(globoidale ? "spessore rullino" : "larghezza pista", true));
    Picture4.SetVisible(!globoidale);
    Picture5.SetVisible(globoidale);
}

// Called once from Form_Initialize. Each list gets "+" and "-" with nothing selected, until the
// reader picks a sign.
void FormCammaCilGlobBilanciere::RiempiListe() {
    Disposizione::ListeSegni({&Comboverde, &ComboBlu, &ComboFucsia, &ComboRosso});
}

void FormCammaCilGlobBilanciere::Disponi() {
    // Geometria.
    const struct {
        // The index in Text1, not the row: rows run top to bottom in index order 0, 3, 1, 2, 4, 5,
        // 6.
        int indice;
        const char* etichetta;
        // A value of -1 leaves the box's own background, because the test below skips negative
        // values.
        long tinta;  // -1: none
    } campi[] = {{0, "raggio primitivo camma  [mm]", ui::RGB(0xC0, 0xFF, 0xC0)},
                 {3, "raggio rullino [mm]", -1},
                 {1, "velocita' di rotazione [giri/1']", -1},
                 {2, "interasse", ui::RGB(0xFF, 0xC0, 0xC0)},
                 {4, "lunghezza bilanciere", ui::RGB(0xC0, 0xC0, 0xFF)},
                 {5, "spessore rullino", ui::RGB(0xFF, 0xC0, 0xFF)},
                 {6, "altezza camma", ui::RGB(0xFF, 0xFF, 0xC0)}};
    // Rows step by 420 twips: 240, 660, 1080, 1500, 1920, 2340 and 2760. That leaves top at 3180
    // for the option groups.
    double top = 240;
    for (const auto& c : campi) {
        Campo(Label1(c.indice), c.etichetta, Text1(c.indice), top, 3600, 1215);
        // The box's name is a placeholder that the reader replaces when the sheet is available.
        Text1(c.indice).SetText("Text1");
        if (c.tinta >= 0) Text1(c.indice).BackColor = c.tinta;
        top += 420;
    }
    // Gruppo makes a two-option frame 300 + 2 × 330 + 120 = 1080 high. Frames at 3180 therefore
    // end at 4260, and Frame5 starts 120 below at 4380.
    Gruppo(Frame3, "Tipo camma", 120, top, 2760, {{&Option3, "cilindrica"}, {&Option4, "globoidale"}});
    // These defaults are what shows when no sheet can be read.
    Option3.SetValue(true);
    Gruppo(Frame2, "Senso di rotazione della camma", 3000, top, 3000,
           {{&Option2, "antiorario (0 -> 360)"}, {&Option1, "orario (360 -> 0)"}});
    Option2.SetValue(true);
    Gruppo(Frame5, "Spostamento del bilanciere indicato in", 120, top + 1200, 5880,
           {{&Option5, "gradi [°]"}, {&Option6, "mm"}});
    Option5.SetValue(true);
    Illustrazione(Picture1, false);
    Illustrazione(Picture3, true);

    // NC: the four words in a row, each with its sign list below it.
    Campo(Label2, "raggio fresa [mm]", Text2, 240, 2160, 1215);
    Text2.SetText("Text2");
    const struct {
        ui::TextBox* box;
        ui::ComboBox* segno;
        const char* testo;
        long colore;
    } parole[] = {{&TextBlu, &ComboBlu, "Y", ui::RGB(0xC0, 0xC0, 0xFF)},
                  {&TextVerde, &Comboverde, "X", ui::RGB(0xC0, 0xFF, 0xC0)},
                  {&TextRosso, &ComboRosso, "Z", ui::RGB(0xFF, 0xC0, 0xC0)},
                  {&TextFucsia, &ComboFucsia, "B", ui::RGB(0xFF, 0xC0, 0xFF)}};
    // The four word boxes are 735 wide and 840 apart, at 240, 1080, 1920 and 2760. Each sign list
    // sits just under its box at 1320 (960 + 315 + 45).
    double sinistra = 240;
    for (const auto& p : parole) {
        p.box->SetText(p.testo);
        p.box->BackColor = p.colore;
        p.box->Move(sinistra, 960, 735, 315);
        p.segno->Move(sinistra, 1320, 735, 315);
        sinistra += 840;
    }
    // Picture2 takes the same rectangle on the NC page as the illustrations of the other pages.
    Picture2.Move(6360, 240, 5400, 4800);
    Picture2.BorderStyle = 0;
    Illustrazioni::AssiTamburo(Picture2);

    // Opzioni.
    Campo(Label3, "passo di calcolo", Text3, 360, 3600, 1215);
    Text3.SetText("Text3");
    Campo(Label5, "passo su Excel, ME10, SolidEdge", Text5, 840, 3600, 1215);
    Text5.SetText("Text5");
    Label5.SetToolTipText("Inserire un valore almeno 5 volte superiore al passo di calcolo.");
    // The group starts at 1320, just below the Text5 row (840 + 315), and ends at 2400. Check1
    // therefore goes at 2520.
    Gruppo(Frame4, "passo NC e Solidworks", 120, 1320, 5880,
           {{&Option7, "= passo di calcolo"}, {&Option8, "= passo su Excel"}});
    // Option8 is only the default. The reader chooses between the two options by comparing texts.
    Option8.SetValue(true);
    Check1.SetCaption("Evidenzia punti notevoli");
    Check1.SetToolTipText("Il passo costante è  indispensabile per FFT, calcolo coppia, ecc. ");
    Check1.Move(120, 2520, 5400, 255);
    Campo(Label9, "fase iniziale camma", Text8, 3000, 3600, 1215);
    Text8.SetText("0");
    Campo(Label8, "alzata iniziale cedente", Text7, 3480, 3600, 1215);
    Text7.SetText("0");

    // CAD: the illustrations and the contact kind, which the user cannot change.
    Illustrazione(Picture4, false);
    Illustrazione(Picture5, true);
    Gruppo(Frame7, "Tipo contatto camma/rullino", 120, 240, 5880,
           {{&Option11, "camma a tazza"}, {&Option12, "camma con canale / intermittore"}});
    // Frame7 is never read or written, so the dialog always shows channel contact, with cup cam
    // greyed out.
    Option12.SetValue(true);
    Option11.SetEnabled(false);
}

// The FoglioDati lives in an inner block so it is destroyed, and the earlier sheet selected again,
// before the flag is cleared. The flag is cleared even when no sheet is available, so later paints
// keep the typed text until OK or Annulla set it again.
void FormCammaCilGlobBilanciere::LeggiDatiDaExcel() {
    {
        FoglioDati foglio;
        if (foglio.Disponibile()) {
            // This cell-to-index table is repeated in the writer, and the two must pair the same
            // cells with the same boxes.
            const std::pair<const char*, int> geometria[] = {
                {B::RaggioPrimitivo, 0}, {B::RaggioRullo, 3},    {B::GiriMinuto, 1},  {B::Interasse, 2},
                {B::LunghezzaBilanciere, 4}, {B::LarghezzaPista, 5}, {B::AltezzaCamma, 6}};
            for (auto [cella, indice] : geometria) foglio.LeggiTesto(cella, Text1(indice));

            // Only the globoidal word selects Option4. Option3 is passed as the option for any
            // other value.
            foglio.ScegliOpzione(B::FormaCamma, {{P::Globoidale, &Option4}}, Option3);
            // The rule follows the shape read even when its option was already selected.
            ApplicaForma(Option4.Value());
            foglio.ScegliOpzione(B::Verso, {{P::Orario, &Option1}}, Option2);
            // "[mm]" is millimetres too, as the computation reads it.
            foglio.ScegliOpzione(B::UnitaSpostamento,
                                 {{P::Millimetri, &Option6}, {P::MillimetriTraParentesi, &Option6}}, Option5,
                                 Confronto::ComeSta);

            foglio.LeggiTesto(B::RaggioFresa, Text2);
            // The numbered letter cells pair with colours: 38 blue, 36 green, 37 red, 35 fuchsia.
            // The writer keeps the same pairs.
            foglio.LeggiTesto(B::Lettera38, TextBlu);
            foglio.LeggiTesto(B::Lettera36, TextVerde);
            foglio.LeggiTesto(B::Lettera37, TextRosso);
            foglio.LeggiTesto(B::Lettera35, TextFucsia);
            foglio.LeggiVoce(B::Segno38, ComboBlu, Confronto::ComeSta);
            foglio.LeggiVoce(B::Segno36, Comboverde, Confronto::ComeSta);
            foglio.LeggiVoce(B::Segno37, ComboRosso, Confronto::ComeSta);
            foglio.LeggiVoce(B::Segno35, ComboFucsia, Confronto::ComeSta);
            foglio.LeggiTesto(C::FileIntestazioneNC, Text6);
            foglio.LeggiTesto(C::FileChiusuraNC, Text10);
            foglio.LeggiTesto(C::PassoCalcolo, Text3);
            foglio.LeggiTesto(C::PassoVisualizzazione, Text5);
            // The writer stores Costante for an unchecked box, so both sides must use the same
            // word.
            foglio.LeggiSpunta(C::SpaziaturaPunti, P::Costante, Check1);
            // The step chosen for NC and CAD is recognised by its text.
            foglio.Trasferisci([&](const spreadsheet::Worksheet&) {
                (Text3.Text() == foglio.Testo(B::PassoScelto) ? Option7 : Option8).SetValue(true);
            });
            foglio.LeggiTesto(C::FaseIniziale, Text8);
            foglio.LeggiTesto(C::AlzataIniziale, Text7);
        }
    }  // the sheet active before is selected again
    // Clearing the flag makes later paints during this showing skip the read.
    EditorLeggi::LeggiDaExcelAllaAttivazione = false;
}

// Without an available sheet nothing is written, and OK still hides the dialog. K6 is not touched.
void FormCammaCilGlobBilanciere::ScriviDatiSuExcel() {
    FoglioDati foglio;
    if (!foglio.Disponibile()) return;
    const std::pair<const char*, int> geometria[] = {
        {B::RaggioPrimitivo, 0}, {B::RaggioRullo, 3},    {B::GiriMinuto, 1},  {B::Interasse, 2},
        {B::LunghezzaBilanciere, 4}, {B::LarghezzaPista, 5}, {B::AltezzaCamma, 6}};
    for (auto [cella, indice] : geometria) foglio.ScriviTesto(cella, Text1(indice).Text());
    // The words written are the canonical ones the reader recognises.
    foglio.ScriviTesto(B::FormaCamma, Option4.Value() ? P::Globoidale : P::Cilindrica);
    foglio.ScriviTesto(B::Verso, Option1.Value() ? P::Orario : P::Antiorario);
    // A unit read as "[mm]" comes back as the plain millimetre word.
    foglio.ScriviTesto(B::UnitaSpostamento, Option5.Value() ? P::Gradi : P::Millimetri);
    foglio.ScriviTesto(B::RaggioFresa, Text2.Text());
    foglio.ScriviTesto(B::Lettera38, TextBlu.Text());
    foglio.ScriviTesto(B::Lettera36, TextVerde.Text());
    foglio.ScriviTesto(B::Lettera37, TextRosso.Text());
    foglio.ScriviTesto(B::Lettera35, TextFucsia.Text());
    foglio.ScriviTesto(B::Segno38, ComboBlu.Text());
    foglio.ScriviTesto(B::Segno36, Comboverde.Text());
    foglio.ScriviTesto(B::Segno37, ComboRosso.Text());
    foglio.ScriviTesto(B::Segno35, ComboFucsia.Text());
    foglio.ScriviTesto(C::FileIntestazioneNC, Text6.Text());
    foglio.ScriviTesto(C::FileChiusuraNC, Text10.Text());
    foglio.ScriviTesto(C::PassoCalcolo, Text3.Text());
    foglio.ScriviTesto(C::PassoVisualizzazione, Text5.Text());
    // Only vbUnchecked maps to Costante. Any other check value writes EvidenziaPuntiNotevoli.
    foglio.ScriviTesto(C::SpaziaturaPunti, Check1.Value() == ui::vbUnchecked ? P::Costante : P::EvidenziaPuntiNotevoli);
    // The chosen step's text is copied into this cell, which is what the reader compares against
    // Text3 to restore the option. For example, Option7 with Text3 "0.1" stores "0.1".
    foglio.ScriviTesto(B::PassoScelto, Option7.Value() ? Text3.Text() : Text5.Text());
    foglio.ScriviTesto(C::FaseIniziale, Text8.Text());
    foglio.ScriviTesto(C::AlzataIniziale, Text7.Text());
}
