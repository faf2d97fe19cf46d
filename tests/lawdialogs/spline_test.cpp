// The spline dialog: the six fields of its string as loaded into the controls
// and composed again by OK, the list of data sheets, the option rules, and the
// checks of the tension and of the knots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AmbienteDialoghi.h"
#include "lawdialogs/FormSpline.h"

namespace {

using namespace EditorLeggi;
using prova::RigaLegge;

// Adds two readers of control state to the dialog fixture: which option of a group is on, and the
// entries of a combo list.
class Spline : public prova::AmbienteDialoghi {
protected:
    // Walks the control array from LBound to UBound and returns the index of the option whose
    // Value is true, or -1 when none is. A second true option records a failure, and the later
    // index is returned.
    static int Scelta(const ui::Matrice<ui::OptionButton>& opzioni) {
        int scelta = -1;
        for (int i = opzioni.LBound(); i <= opzioni.UBound(); ++i)
            if (opzioni(i).Value()) {
                EXPECT_EQ(scelta, -1) << "two options selected";
                scelta = i;
            }
        return scelta;
    }
    // Copies the entries in index order, 0 to ListCount-1, so a whole list compares in one
    // EXPECT_EQ. An empty list gives an empty vector.
    static std::vector<std::string> Voci(const ui::ComboBox& c) {
        std::vector<std::string> voci;
        for (int i = 0; i < c.ListCount(); ++i) voci.push_back(c.List(i));
        return voci;
    }
};

// These are the option indices as Scelta returns them, for Option1 (type), Option3 (coordinates)
// and Option2 (interpolation). The tests below set Option1(3) for TSpline and Option2(1) for
// Accelerazione.
enum { Bezier, BSpline, CSpline, TSpline, NURBS };
enum { Assolute, Relative };
enum { Alzata, Accelerazione };

// Opened on a new dialog: Bezier, tension "30" and knots "7" as designed.
TEST_F(Spline, CampiCaricatiEMemorizzati) {
    // The stored string is type-coordinates-box-interpolation-size-sheet. Its second field reads 1
    // for Assolute, the reverse of the option index, and its fourth reads 1 for Alzata. The box
    // field is empty unless the type is TSpline or BSpline. The size is rounded half to even
    // (1000.5 gives 1000, 1001.5 gives 1002), and 99999 shows as 32767. The sheet takes everything
    // after the fifth "-", so "a-b-c" stays whole.
    const struct {
        const char* parametri;
        int tipo;
        bool tensioneAperta, nodiAperti;
        const char* tensione;
        const char* nodi;
        int coordinate, interpolazione;
        const char* dimensione;
        const char* foglio;
        const char* memorizzata;
    } casi[] = {
        {"CSpline-0-0-1-1000-DEMO", CSpline, false, false, "30", "7", Relative, Alzata, "1000", "DEMO",
         "CSpline-0--1-1000-DEMO"},
        {"BSpline-1-5-0-500-punti-2", BSpline, false, true, "30", "5", Assolute, Accelerazione, "500", "punti-2",
         "BSpline-1-5-0-500-punti-2"},
        {"TSpline-0-45.50-1-1000.5-DEMO", TSpline, true, false, "45.5", "7", Relative, Alzata, "1000", "DEMO",
         "TSpline-0-45.5-1-1000-DEMO"},
        {"Bezier-1--0-1001.5-", Bezier, false, false, "30", "7", Assolute, Accelerazione, "1002", "",
         "Bezier-1--0-1002-"},
        {"NURBS-1-3-0-99999-DEMO", NURBS, false, false, "30", "7", Assolute, Accelerazione, "32767", "DEMO",
         "NURBS-1--0-32767-DEMO"},
        // The interpolation decides the coordinates when it changes.
        {"CSpline-1-0-1-10-DEMO", CSpline, false, false, "30", "7", Relative, Alzata, "10", "DEMO",
         "CSpline-0--1-10-DEMO"},
        // An unknown type keeps the selection that was there.
        {"XSpline-1-3-0-100-DEMO", Bezier, false, false, "30", "7", Assolute, Accelerazione, "100", "DEMO",
         "Bezier-1--0-100-DEMO"},
        // Fields missing from a short string are empty.
        {"TSpline-1", TSpline, true, false, "0", "7", Assolute, Accelerazione, "0", "", "TSpline-1-0-0-0-"},
        {"", Bezier, false, false, "30", "7", Relative, Accelerazione, "0", "", "Bezier-0--0-0-"},
        {"CSpline-x-y-z-abc-a-b-c", CSpline, false, false, "30", "7", Relative, Accelerazione, "0", "a-b-c",
         "CSpline-0--0-0-a-b-c"},
    };
    // Each case loads a fresh law first. It then overwrites ParStringa[1], so the dialog reads the
    // case's string rather than the row's own.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.parametri);
        Carica({{90, 10, "spline", "CSpline-0-0-1-1000-DEMO"}});
        ParStringa[1] = c.parametri;
        Apri(1, {Su<FormSpline>([&](FormSpline& d) {
                 EXPECT_EQ(Scelta(d.Option1), c.tipo);
                 EXPECT_EQ(d.Text1.Enabled(), c.tensioneAperta);
                 EXPECT_EQ(d.Text2.Enabled(), c.nodiAperti);
                 EXPECT_EQ(d.Text1.Text(), c.tensione);
                 EXPECT_EQ(d.Text2.Text(), c.nodi);
                 EXPECT_EQ(Scelta(d.Option3), c.coordinate);
                 EXPECT_EQ(Scelta(d.Option2), c.interpolazione);
                 EXPECT_EQ(d.Text3.Text(), c.dimensione);
                 EXPECT_EQ(d.Combo1.Text(), c.foglio);
                 // The stored string is checked inside the callback, right after OK.
                 d.Command2.UtentePreme();
                 EXPECT_EQ(ParStringa[1], c.memorizzata);
             })});
    }
}

// The box of the type not stored keeps what an earlier opening left in it.
TEST_F(Spline, CaselleDellaAperturaPrecedente) {
    Carica({{90, 10, "spline", "TSpline-0-45-1-1000-DEMO"}, {90, 10, "spline", "BSpline-1-9-0-100-DEMO"}});
    Apri(1, {Su<FormSpline>([](FormSpline& d) { d.Command2.UtentePreme(); })});
    // Law 2 stores BSpline with knots 9, and nothing in its string sets the tension. Text1 still
    // shows the 45 left by law 1's TSpline opening, disabled.
    Apri(2, {Su<FormSpline>([](FormSpline& d) {
             EXPECT_EQ(d.Text1.Text(), "45");
             EXPECT_FALSE(d.Text1.Enabled());
             EXPECT_EQ(d.Text2.Text(), "9");
             EXPECT_TRUE(d.Text2.Enabled());
             d.Command1.UtentePreme();
         })});
}

// "DEMO", then the worksheets in the workbook's order; chart sheets are not listed.
TEST_F(Spline, ElencoDeiFogli) {
    Carica({{90, 10, "spline", "CSpline-0-0-1-1000-DEMO"}});
    spreadsheet::Workbook wb = app.ActiveWorkbook();
    // A chart sheet is added, named like a worksheet, to show that the list skips it.
    wb.Charts().Add("Grafico1");
    wb.Worksheets().Add("punti-2");
    Apri(1, {Su<FormSpline>([&](FormSpline& d) {
             EXPECT_EQ(Voci(d.Combo1), (std::vector<std::string>{"DEMO", "Foglio1", "Calcolo ", "punti-2"}));
             Azioni(d, "choose Combo1 = punti-2\nclick Command2");
         })});
    // The chosen sheet name becomes the last field of the stored string.
    EXPECT_EQ(ParStringa[1], "CSpline-0--1-1000-punti-2");
    // Without a running application the list holds "DEMO" alone.
    spreadsheet::RevocaApplicazione();
    // The list now holds only "DEMO", but Combo1's text still shows the sheet name read from the
    // stored string.
    Apri(1, {Su<FormSpline>([&](FormSpline& d) {
             EXPECT_EQ(Voci(d.Combo1), std::vector<std::string>{"DEMO"});
             EXPECT_EQ(d.Combo1.Text(), "punti-2");
             d.Command1.UtentePreme();
         })});
}

TEST_F(Spline, RegoleDelleOpzioni) {
    Carica({{90, 10, "spline", "CSpline-0-0-1-1000-DEMO"}});
    Apri(1, {Su<FormSpline>([](FormSpline& d) {
             // Changing the interpolation sets the coordinates: Accelerazione selects Assolute,
             // and Alzata selects Relative.
             Azioni(d, "set Option2(1) = 1");
             EXPECT_EQ(Scelta(d.Option3), Assolute);
             Azioni(d, "set Option2(0) = 1");
             EXPECT_EQ(Scelta(d.Option3), Relative);
             // An empty box gets its default when its type is chosen; one with text keeps it.
             d.Text1.SetText("");
             Azioni(d, "set Option1(3) = 1");
             EXPECT_TRUE(d.Text1.Enabled());
             EXPECT_FALSE(d.Text2.Enabled());
             EXPECT_EQ(d.Text1.Text(), "30");
             d.Text2.SetText("");
             Azioni(d, "set Option1(1) = 1");
             EXPECT_EQ(d.Text2.Text(), "10");
             EXPECT_FALSE(d.Text1.Enabled());
             // Once both boxes hold text, switching between the two types leaves that text
             // untouched.
             Azioni(d, "set Text2 = 4\nset Option1(3) = 1\nset Text1 = 12\nset Option1(1) = 1");
             EXPECT_EQ(d.Text1.Text(), "12");
             EXPECT_EQ(d.Text2.Text(), "4");
             // Bezier disables both boxes.
             Azioni(d, "set Option1(0) = 1");
             EXPECT_FALSE(d.Text1.Enabled());
             EXPECT_FALSE(d.Text2.Enabled());
             Azioni(d, "set Option1(3) = 1\nclick Command2");
         })});
    // The tension typed for TSpline, 12, fills the third field. The coordinates and interpolation
    // stay as the last Option2 choice left them.
    EXPECT_EQ(ParStringa[1], "TSpline-0-12-1-1000-DEMO");
}

// Tension from 1 to 100 and at least 2 knots, checked on Enter and on leaving the box.
TEST_F(Spline, ControlliDiTensioneENodi) {
    // Language 1 expects the Italian text and language 2 the English. Valore is what the box holds
    // after the check: a rejected tension resets to "50" and rejected knots to "2".
    const struct {
        int16_t lingua;
        const char* azioni;
        const char* casella;
        const char* valore;
        const char* messaggio; // nullptr: none
    } casi[] = {
        {1, "set Text1 = 0.5\nenter Text1", "Text1", "50", "Inserire un valore di tensione compreso fra 1 e 100"},
        {1, "set Text1 = 101\nset Text3 = 1000", "Text1", "50", "Inserire un valore di tensione compreso fra 1 e 100"},
        {1, "set Text1 = abc\nenter Text1", "Text1", "50", "Inserire un valore di tensione compreso fra 1 e 100"},
        {2, "set Text1 = 0\nenter Text1", "Text1", "50", "Enter a tension value between 1 and 100"},
        {1, "set Text1 = 1\nenter Text1", "Text1", "1", nullptr},
        {1, "set Text1 = 100\nset Text3 = 1000", "Text1", "100", nullptr},
        // Not checked while typing; Annulla, taking the focus, checks it.
        {1, "set Text1 = 101", "Text1", "101", "Inserire un valore di tensione compreso fra 1 e 100"},
        {1, "set Option1(1) = 1\nset Text2 = 1.5\nenter Text2", "Text2", "2",
         "Inserire un numero di nodi compreso fra 2 e il numero di punti di controllo"},
        {2, "set Option1(1) = 1\nset Text2 = \"\"\nset Text3 = 1000", "Text2", "2",
         "Enter a number of knots between 2 and the number of control points"},
        {1, "set Option1(1) = 1\nset Text2 = 2\nenter Text2", "Text2", "2", nullptr},
        {1, "set Option1(1) = 1\nset Text2 = 1000\nset Text3 = 1000", "Text2", "1000", nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.azioni);
        // The language is set before Carica, and the messages are cleared after it, so only
        // messages raised during this opening are counted.
        Lingua(c.lingua);
        Carica({{90, 10, "spline", "TSpline-0-30-1-1000-DEMO"}});
        utente->messaggi.clear();
        Apri(1, {Su<FormSpline>([&](FormSpline& d) {
                 // A box is checked on Enter, or when another box takes the focus: setting Text3
                 // moves the focus away from the edited box.
                 Azioni(d, c.azioni);
                 EXPECT_EQ(TestoCasella(d, c.casella), c.valore);
                 // Annulla takes the focus, so a value still unchecked ("set Text1 = 101") is
                 // checked here and raises its message.
                 d.Command1.UtentePreme();
             })});
        if (c.messaggio) {
            // Each rejected value gives exactly one message, with the exclamation icon.
            ASSERT_EQ(utente->messaggi.size(), 1u);
            EXPECT_EQ(utente->messaggi[0].testo, c.messaggio);
            EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
        } else {
            EXPECT_TRUE(utente->messaggi.empty());
        }
    }
}

} // namespace
