/*
 * Runs the spline dialog and translates between its controls and the segment's string of six
 * "-"-separated fields: type name, absolute-coordinate flag, numeric parameter, lift-interpolation
 * flag, vector size and sheet name. Loading first lists the sheets of a running spreadsheet
 * application, then splits the string with Campi and sets the options. Storing rebuilds the string
 * from the controls. The type options enable only the box that their type uses, and the
 * interpolation choice forces the coordinate option. The tension and knot boxes are checked both
 * on Enter and on losing focus.
 */
#include "lawdialogs/FormSpline.h"

#include <array>
#include <limits>

#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/Worksheet.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

using namespace DialoghiParametri;
using EditorLeggi::ParStringa;
using EditorLeggi::TrattoCorrente;

namespace {

enum TipoSpline { Bezier = 0, BSpline = 1, CSpline = 2, TSpline = 3, NURBS = 4 };
// The type field of the parameter string, by option.
constexpr std::array<const char*, 5> NomiTipi = {"Bezier", "BSpline", "CSpline", "TSpline", "NURBS"};

enum { Assolute = 0, Relative = 1 };
enum { Alzata = 0, Accelerazione = 1 };

constexpr const char* PerPuntiDiControllo = "per punti di controllo";
constexpr const char* PerPuntiDiPassaggio = "per punti di passaggio";

// The six fields of a spline string, split at its first five "-"; the fields a
// short string lacks are empty.
std::array<std::string, 6> Campi(const std::string& testo) {
    std::array<std::string, 6> campi;
    std::size_t inizio = 0;
    for (std::size_t k = 0; k < 5; ++k) {
        const std::size_t trattino = testo.find('-', inizio);
        if (trattino == std::string::npos) {
            campi[k] = testo.substr(inizio);
            // Stops at the first missing dash: the field reached takes the rest of the text, and
            // the later fields keep their empty default.
            return campi;
        }
        campi[k] = testo.substr(inizio, trattino - inizio);
        inizio = trattino + 1;
    }
    campi[5] = testo.substr(inizio);
    return campi;
}

// A vector size as a whole 16-bit number, halves to even; out of range, the nearer end.
int DimensioneVettore(double valore) {
    constexpr double minimo = std::numeric_limits<int16_t>::min();
    constexpr double massimo = std::numeric_limits<int16_t>::max();
    const double intero = runtime::ArrotondaPari(valore);
    if (intero < minimo) return static_cast<int>(minimo);
    if (intero > massimo) return static_cast<int>(massimo);
    return static_cast<int>(intero);
}

} // namespace

FormSpline::FormSpline()
    : DialogoLegge("FormSpline", "Rotavia [Spline]"), Frame1(*this, "Frame1"), Option1(Frame1, "Option1", 0, 4),
      Label1(Frame1, "Label1"), Label2(Frame1, "Label2"), Text1(Frame1, "Text1"), Text2(Frame1, "Text2"),
      Label3(*this, "Label3"), Label4(*this, "Label4"), Combo1(*this, "Combo1"), Text3(*this, "Text3"),
      Frame2(*this, "Frame2"), Option3(Frame2, "Option3", 0, 1), Frame3(*this, "Frame3"),
      Option2(Frame3, "Option2", 0, 1) {
    Frame1.SetCaption("Tipo Spline");
    Frame1.Move(120, 120, 6540, 2640);
    const char* tipi[] = {"Bezier (per punti di controllo)", "B-Spline (per punti di controllo)",
                          "C-Spline (per punti di passaggio)", "T-spline (per punti di passaggio)",
                          "NURBS (per punti di controllo)"};
    for (int i = 0; i < 5; ++i) {
        ui::OptionButton& o = Option1(i);
        o.SetCaption(tipi[i]);
        // C-spline and T-spline pass through their points; the other three use control points.
        o.SetToolTipText(i == CSpline || i == TSpline ? PerPuntiDiPassaggio : PerPuntiDiControllo);
        o.Move(120, 360 + 440.0 * i, 3600, 315);
        o.Click = Protetto([this, i] { Option1_Click(i); });
    }
    // The NURBS option cannot be chosen here, but a loaded "NURBS" string still selects it in
    // CaricaParametri.
    Option1(NURBS).SetEnabled(false);
    Option1(Bezier).SetValue(true);

    Label2.SetCaption("n. nodi");
    // Text2 starts at "7" and Text1 at "30", while Option1_Click fills an empty box with "10" or
    // "30".
    Text2.SetText("7");
    Label1.SetCaption("tensione");
    Text1.SetText("30");
    const char* suggerimentoNodi = "Inserire un numero di nodi compreso fra 2 e il numero di punti di controllo";
    Label2.SetToolTipText(suggerimentoNodi);
    Text2.SetToolTipText(suggerimentoNodi);
    Label1.SetToolTipText("Inserire un valore fra 1 e 100");
    Text1.SetToolTipText("Inserire un valore fra 1 e 100");
    Label2.Move(3840, 800, 1200, 255);
    Text2.Move(5160, 800, 1095, 315);
    Label1.Move(3840, 1680, 1200, 255);
    Text1.Move(5160, 1680, 1095, 315);
    // Enter and losing focus both validate, so a corrected value is checked again when the box is
    // left, and passes.
    Text1.KeyPress = Protetto([this](int& KeyAscii) {
        if (KeyAscii == 13) ControllaTensione();
    });
    Text1.LostFocus = Protetto([this] { ControllaTensione(); });
    Text2.KeyPress = Protetto([this](int& KeyAscii) {
        if (KeyAscii == 13) ControllaNodi();
    });
    Text2.LostFocus = Protetto([this] { ControllaNodi(); });

    Label3.SetCaption("Origine dati");
    Label3.SetToolTipText("Nome del foglio di excel che contiene le coordinate x e y della spline");
    Label3.Move(120, 2940, 2000, 255);
    Combo1.Move(2160, 2940, 4500, 315);
    Combo1.SetText("DEMO");
    Label4.SetCaption("Dimensione vettore spline");
    Label4.Move(120, 3420, 3000, 255);
    Text3.SetText("1000");
    Text3.Move(3240, 3420, 1215, 315);

    Frame2.SetCaption("Coordinate");
    Frame2.Move(120, 3960, 3150, 1200);
    Option3(Assolute).SetCaption("Assolute");
    Option3(Relative).SetCaption("Relative");
    Frame3.SetCaption("Interpolazione");
    Frame3.Move(3510, 3960, 3150, 1200);
    Option2(Alzata).SetCaption("alzata");
    Option2(Accelerazione).SetCaption("accelerazione");
    for (int i = 0; i < 2; ++i) {
        // The coordinates follow the interpolation; the designer cannot choose them.
        Option3(i).SetEnabled(false);
        Option3(i).Move(120, 300 + 400.0 * i, 2800, 315);
        Option2(i).Move(120, 300 + 400.0 * i, 2800, 315);
        Option2(i).Click = Protetto([this, i] { Option2_Click(i); });
    }
    Option3(Assolute).SetValue(true);
    // Accelerazione with Assolute is the pairing that Option2_Click enforces.
    Option2(Accelerazione).SetValue(true);
}

void FormSpline::Option1_Click(int Index) {
    // Both boxes are disabled first, so only the chosen type's box ends enabled; Bezier, C-spline
    // and NURBS leave both off.
    Text1.SetEnabled(false);
    Text2.SetEnabled(false);
    if (Index == TSpline) {
        Text1.SetEnabled(true);
        if (Text1.Text().empty()) Text1.SetText("30");
    } else if (Index == BSpline) {
        Text2.SetEnabled(true);
        if (Text2.Text().empty()) Text2.SetText("10");
    }
}

void FormSpline::Option2_Click(int Index) {
    // Lift points go with relative coordinates and acceleration points with absolute ones.
    Option3(Index == Alzata ? Relative : Assolute).SetValue(true);
}

void FormSpline::ControllaTensione() {
    const double tensione = runtime::NumeroIniziale(Text1.Text());
    // The bounds 1 and 100 are accepted; e.g. 0 or 150 brings the warning and resets the box to
    // "50".
    if (tensione >= 1 && tensione <= 100) return;
    ui::MsgBox(ModLingua::Traduci("Inserire un valore di tensione compreso fra 1 e 100", true), ui::vbExclamation);
    Text1.SetText("50");
}

void FormSpline::ControllaNodi() {
    // The number of control points is not known here: no upper bound.
    if (runtime::NumeroIniziale(Text2.Text()) >= 2) return;
    ui::MsgBox(ModLingua::Traduci("Inserire un numero di nodi compreso fra 2 e il numero di punti di controllo", true),
               ui::vbExclamation);
    Text2.SetText("2");
}

void FormSpline::ElencaFogli() {
    // The list is cleared on every loading so sheets from earlier openings do not pile up.
    Combo1.Clear();
    Combo1.AddItem("DEMO");
    // Without a running application or an active workbook the list holds "DEMO" only.
    runtime::ErroriIgnorati ignora;
    ignora([&] {
        // The application found is kept in EditorLeggi::AppExcel, which lives outside this dialog.
        EditorLeggi::AppExcel = spreadsheet::ApplicazioneInEsecuzione();
        const spreadsheet::Workbook cartella = EditorLeggi::AppExcel.ActiveWorkbook();
        if (!cartella) return;
        for (const spreadsheet::Worksheet& foglio : cartella.Worksheets()) Combo1.AddItem(foglio.Name());
    });
}

void FormSpline::CaricaParametri() {
    ElencaFogli();
    const std::array<std::string, 6> campi = Campi(ParStringa.at(static_cast<std::size_t>(TrattoCorrente)));
    const double parametro = runtime::NumeroIniziale(campi[2]);
    // The sheet name is set as text, so a name missing from the list is still shown and stored
    // back.
    Combo1.SetText(campi[5]);
    Text1.SetEnabled(false);
    // If the type name matches no option, no option is selected here and both parameter boxes stay
    // disabled.
    Text2.SetEnabled(false);
    // Selecting a new type runs the type rule first; what follows decides.
    for (int i = 0; i < 5; ++i) {
        if (campi[0] != NomiTipi[static_cast<std::size_t>(i)]) continue;
        Option1(i).SetValue(true);
        if (i == BSpline) {
            Text2.SetEnabled(true);
            // The single numeric field goes to the knot box for a B-spline and to the tension box
            // for a T-spline; for other types it is ignored.
            Text2.SetText(runtime::FormaGenerale(parametro));
        } else if (i == TSpline) {
            Text1.SetEnabled(true);
            Text1.SetText(runtime::FormaGenerale(parametro));
        }
    }
    // Only a field reading 1 gives absolute coordinates; any other value, including an empty
    // field, gives relative ones.
    Option3(runtime::NumeroIniziale(campi[1]) == 1 ? Assolute : Relative).SetValue(true);
    // A change of interpolation sets the coordinates again.
    Option2(runtime::NumeroIniziale(campi[3]) == 1 ? Alzata : Accelerazione).SetValue(true);
    // The size is rounded and clamped before it is shown, e.g. "1000.5" shows as "1000".
    Text3.SetText(std::to_string(DimensioneVettore(runtime::NumeroIniziale(campi[4]))));
}

void FormSpline::MemorizzaParametri() {
    // If several options read as set, the last one wins; if none does, the type is Bezier.
    int tipo = Bezier;
    for (int i = 0; i < 5; ++i)
        if (Option1(i).Value()) tipo = i;
    // Types other than B-spline and T-spline store an empty third field. E.g. Bezier, absolute,
    // acceleration, 1000, DEMO gives "Bezier-1--0-1000-DEMO", which Campi splits back into the
    // same six fields.
    const std::string parametro = tipo == BSpline ? Text2.Text() : tipo == TSpline ? Text1.Text() : std::string();
    ParStringa.at(static_cast<std::size_t>(TrattoCorrente)) =
        std::string(NomiTipi[static_cast<std::size_t>(tipo)]) + "-" + (Option3(Assolute).Value() ? "1" : "0") + "-" +
        parametro + "-" + (Option2(Alzata).Value() ? "1" : "0") + "-" + Text3.Text() + "-" + Combo1.Text();
}
