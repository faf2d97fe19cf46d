// The sheet "Spline 360": 360 abscissae over the segments of the law table in E,
// the template's x and y of each in F and G, the distinct points copied to A:C.
#include "export/AiutoEsportazione.h"

#include <cmath>
#include <sstream>

#include "export/ModInventor.h"
#include "support/Comando.h"
#include "support/NumeroErrore.h"

namespace {

using spreadsheet::Valore;

struct Legge {
    Valore inizio;     // column A
    std::string nome;  // E (C in the older layout)
};

class Spline360 : public prova::ProvaEsportazione {
protected:
    // A plate-cam workbook with the law table from row 27 and the sheet "Spline
    // 360" whose F and G are formulas of E, as the template's are.
    void Prepara(const std::vector<Legge>& leggi, bool nomeLegge = true, const std::string& x = "2*E#",
                 const std::string& y = "E#/4+1", bool conSpline = true) {
        calcolo = FoglioDiCalcolo(5);
        long r = 27;
        for (const Legge& l : leggi) {
            calcolo.Cells(r, 1).Value(l.inizio);
            calcolo.Cells(r, nomeLegge ? 5 : 3).Value(l.nome);
            // In the older layout E holds parameters; an "E" that read as "fine"
            // would end the table at once.
            if (!nomeLegge) calcolo.Cells(r, 5).Value("fine");
            ++r;
        }
        if (nomeLegge) cartella.Names().Add("legge", "='Calcolo '!$E$27");
        spline = cartella.Worksheets().Add(conSpline ? "Spline 360" : "Altro");
        for (long i = 2; i <= 361; ++i) {
            spline.Cells(i, 6).Formula("=" + Sostituisci(x, i));
            spline.Cells(i, 7).Formula("=" + Sostituisci(y, i));
        }
        spline.Range("D1").Value("del modello");
        spline.Range("F1").Value("x del modello");
        calcolo.Select();
        // The writer itself must bring F and G up to date.
        app.Calculation(spreadsheet::xlCalculationManual);
    }
    // A table of s segments from the given starts, then its end, and "fine".
    static std::vector<Legge> Segmenti(const std::vector<double>& estremi) {
        std::vector<Legge> leggi;
        for (std::size_t i = 0; i < estremi.size(); ++i)
            leggi.push_back({estremi[i], i + 1 < estremi.size() ? "cicloidale" : "fine"});
        return leggi;
    }
    static std::string Sostituisci(std::string formula, long riga) {
        for (std::size_t p; (p = formula.find('#')) != std::string::npos;) formula.replace(p, 1, std::to_string(riga));
        return formula;
    }
    void Scrivi(int16_t tipo = 5) { ModInventor::ScriviFoglioSpline360(tipo, app); }
    Valore S(long r, long c) const { return spline.Cells(r, c).Value(); }
    double E(long r) const { return S(r, 5).Numero(); }
    // The rows of A:C filled from row 2.
    long RigheCopiate() const {
        long r = 2;
        while (!S(r, 1).IsEmpty() || !S(r, 2).IsEmpty()) ++r;
        return r - 2;
    }

    spreadsheet::Worksheet calcolo, spline;
};

TEST_F(Spline360, SamplesOverTheSegments) {
    struct Caso {
        std::vector<double> estremi;  // starts, then the end
        long m;                       // samples a segment
    };
    std::vector<double> trentuno;
    for (int i = 0; i <= 31; ++i) trentuno.push_back(i * 11.5 + (i % 3) * 0.25);
    const Caso casi[] = {
        {{0, 60, 120, 180, 240, 300, 360}, 60},
        {{10, 40, 95, 180, 200, 250, 300, 350}, 51},
        {trentuno, 11},
    };
    for (const Caso& c : casi) {
        const long s = static_cast<long>(c.estremi.size()) - 1;
        SCOPED_TRACE(s);
        Prepara(Segmenti(c.estremi));
        Scrivi();
        EXPECT_EQ(S(1, 1), Valore("alfa"));
        EXPECT_EQ(S(1, 2), Valore("x"));
        EXPECT_EQ(S(1, 3), Valore("y"));
        EXPECT_EQ(S(1, 5), Valore("alfa"));
        EXPECT_EQ(S(1, 4), Valore("del modello"));
        EXPECT_EQ(S(1, 6), Valore("x del modello"));
        // Each segment sampled from its start, evenly, never at its own end.
        for (long i = 1; i <= s; ++i) {
            const double a = c.estremi[i - 1], b = c.estremi[i];
            EXPECT_EQ(E(2 + (i - 1) * c.m), a) << i;
            for (long j = 1; j < c.m; ++j) EXPECT_NEAR(E(2 + (i - 1) * c.m + j), a + (b - a) * j / c.m, 1e-9);
        }
        // The rest run evenly from the last regular sample up to just short of the end.
        const long regolari = s * c.m, resto = 360 - regolari;
        const double ultimo = E(regolari + 1), quasi = 0.99999999999999 * c.estremi.back();
        for (long j = 1; j <= resto; ++j)
            EXPECT_NEAR(E(regolari + 1 + j), ultimo + (quasi - ultimo) * j / resto, 1e-9) << j;
        if (resto) {
            EXPECT_EQ(E(361), quasi);
        }
        EXPECT_TRUE(S(362, 5).IsEmpty());
        // Distinct points: every row reaches A:C with the template's x and y.
        ASSERT_EQ(RigheCopiate(), 360);
        for (long r = 2; r <= 361; ++r) {
            EXPECT_EQ(S(r, 1).Numero(), E(r));
            EXPECT_DOUBLE_EQ(S(r, 2).Numero(), 2 * E(r));
            EXPECT_DOUBLE_EQ(S(r, 3).Numero(), E(r) / 4 + 1);
        }
        EXPECT_EQ(Cella("K6").Value(), Valore());
        EXPECT_EQ(stato, (std::vector<std::string>{"\\", ""}));
        stato.clear();
    }
    // Six segments: E361 = A6 + (A7 - A6) * 59 / 60.
    Prepara(Segmenti({0, 50, 100, 150, 200, 260, 330}));
    Scrivi();
    EXPECT_EQ(E(361), 260 + (330.0 - 260) * 59 / 60);
}

TEST_F(Spline360, WhereTheLawNamesAreAndWhatEndsTheTable) {
    struct Caso {
        const char* nome;
        std::vector<Legge> leggi;
        bool nomeLegge;
        std::vector<double> inizi;  // of the segments found, from E2 every 360 / s rows
    };
    const Caso casi[] = {
        {"names in C without the name \"legge\"", Segmenti({0, 90, 180, 270, 360}), false, {0, 90, 180, 270}},
        {"\"FINE\" is a law name", {{0.0, "cicloidale"}, {90.0, "FINE"}, {180.0, "sosta"}, {360.0, "fine"}}, true,
         {0, 90, 180}},
        {"an empty name ends it", {{0.0, "cicloidale"}, {120.0, "sosta"}, {240.0, ""}, {300.0, "fine"}}, true, {0, 120}},
        {"a text abscissa counts 0", {{0.0, "cicloidale"}, {"centoventi", "sosta"}, {240.0, "fine"}}, true, {0, 0}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Prepara(c.leggi, c.nomeLegge);
        Scrivi();
        const long m = 360 / static_cast<long>(c.inizi.size());
        for (std::size_t i = 0; i < c.inizi.size(); ++i) EXPECT_EQ(E(2 + static_cast<long>(i) * m), c.inizi[i]) << i;
        EXPECT_TRUE(utente->messaggi.empty());
    }
}

TEST_F(Spline360, ConsecutiveEqualPointsAreCopiedOnce) {
    struct Caso {
        const char* nome;
        std::string x, y;
        long copiate;
    };
    const Caso casi[] = {
        // E runs 0 to 359: from E = 100 on every point is the same.
        {"a run of equal points", "MIN(E#,100)", "0", 101},
        // Equal points apart (179 and 181 degrees) both stay.
        {"equal points apart", "ABS(E#-180)", "0", 360},
        {"equal x, different y", "0", "E#", 360},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Prepara(Segmenti({0, 60, 120, 180, 240, 300, 360}), true, c.x, c.y);
        // What a longer earlier run left below is emptied.
        spline.Range("A300:C400").Value(-1.0);
        Scrivi();
        EXPECT_EQ(RigheCopiate(), c.copiate);
        EXPECT_TRUE(S(c.copiate + 2, 3).IsEmpty());
    }
    // The rows that stay move up in order: the last kept row of the run is E = 100.
    Prepara(Segmenti({0, 60, 120, 180, 240, 300, 360}), true, "MIN(E#,100)", "0");
    Scrivi();
    EXPECT_EQ(S(102, 1), Valore(100.0));
    EXPECT_EQ(S(102, 2), Valore(100.0));
}

TEST_F(Spline360, ATableWithNoSegmentLeavesEEmpty) {
    Prepara({{0.0, "fine"}});
    Scrivi();
    for (long r = 2; r <= 361; ++r) EXPECT_TRUE(S(r, 5).IsEmpty()) << r;
    // F and G of an empty E are one point: it is copied once.
    EXPECT_EQ(RigheCopiate(), 1);
    EXPECT_EQ(S(2, 2), Valore(0.0));
    EXPECT_EQ(S(2, 3), Valore(1.0));
    EXPECT_EQ(Cella("K6").Value(), Valore());
    EXPECT_TRUE(utente->messaggi.empty());
}

TEST_F(Spline360, OtherCamTypesOnlyEmptyTheStatusCell) {
    for (int16_t tipo : {2, 6, 7, 8, 9}) {
        SCOPED_TRACE(tipo);
        Prepara(Segmenti({0, 180, 360}));
        spline.Range("A1").Value("prima");
        Cella("K6").Value("!");
        Scrivi(tipo);
        EXPECT_EQ(S(1, 1), Valore("prima"));
        EXPECT_TRUE(S(2, 5).IsEmpty());
        EXPECT_EQ(Cella("K6").Value(), Valore());
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationManual);
    }
}

TEST_F(Spline360, BeforeTheScanAnErrorEndsItAndPassesOn) {
    // No sheet "Spline 360".
    Prepara(Segmenti({0, 180, 360}), true, "2*E#", "E#/4+1", false);
    EXPECT_EQ(prova::NumeroErrore([&] { Scrivi(); }), runtime::ErrIndiceFuoriIntervallo);
    EXPECT_EQ(stato, std::vector<std::string>{"\\"});
    EXPECT_EQ(Cella("K6").Value(), Valore("\\"));

    // Another workbook is active, with a sheet "Spline 360" but no "Calcolo ": the
    // headers are written, then the selection fails.
    stato.clear();
    Prepara(Segmenti({0, 180, 360}));
    spreadsheet::Worksheet altra = app.Workbooks().Add().Worksheets().Add("Spline 360");
    EXPECT_EQ(prova::NumeroErrore([&] { Scrivi(); }), runtime::ErrIndiceFuoriIntervallo);
    EXPECT_EQ(stato, std::vector<std::string>{"\\"});
    EXPECT_EQ(altra.Range("E1").Value(), Valore("alfa"));
    EXPECT_TRUE(altra.Range("E2").Value().IsEmpty());
}

// The name "legge" selects its range, on whatever sheet it lies, on every row: the
// status cell emptied at the end is that of the sheet then active.
TEST_F(Spline360, TheNameLeggeMovesTheActiveSheet) {
    Prepara(Segmenti({0, 120, 240, 360}), false);
    for (long r = 27; r <= 30; ++r) calcolo.Cells(r, 5).Value(calcolo.Cells(r, 3).Value());
    spreadsheet::Worksheet altro = cartella.Worksheets().Add("Altro");
    cartella.Names().Add("legge", "='Altro'!$E$27");
    calcolo.Select();
    Scrivi();
    EXPECT_EQ(app.ActiveSheet().Name(), "Altro");
    EXPECT_EQ(altro.Range("K6").Value(), Valore());
    EXPECT_EQ(Cella("K6").Value(), Valore("\\"));
    EXPECT_EQ(E(2 + 120), 120.0);
}

TEST_F(Spline360, TheSavedSheetReadsBackWithAnIndependentReader) {
    Prepara(Segmenti({0, 45, 100, 180, 200, 270, 300, 360}), true, "MIN(E#,300)", "MIN(E#,300)/8");
    Scrivi();
    const std::string file = Percorso("piana.xlsx");
    cartella.SaveAs(file);
    const prova::Esito e = prova::EseguiComando(
        "/usr/bin/python3 -c " +
        prova::Argomento("import openpyxl,sys\n"
                         "f=openpyxl.load_workbook(sys.argv[1])['Spline 360']\n"
                         "print(f['A1'].value, f['B1'].value, f['C1'].value, f['E1'].value)\n"
                         "for r in range(2, 363):\n"
                         "  print(' '.join(repr(f.cell(r, c).value) for c in (1, 2, 3, 5)))") +
        " " + prova::Argomento(file));
    ASSERT_EQ(e.codice, 0) << e.uscita;
    std::istringstream righe(e.uscita);
    std::string riga;
    std::getline(righe, riga);
    EXPECT_EQ(riga, "alfa x y alfa");
    const auto valore = [](const std::string& t) { return t == "None" ? Valore() : Valore(std::stod(t)); };
    for (long r = 2; r <= 362; ++r) {
        ASSERT_TRUE(std::getline(righe, riga)) << r;
        std::istringstream campi(riga);
        std::string a, b, c, e5;
        campi >> a >> b >> c >> e5;
        EXPECT_EQ(valore(a), S(r, 1)) << r;
        EXPECT_EQ(valore(b), S(r, 2)) << r;
        EXPECT_EQ(valore(c), S(r, 3)) << r;
        EXPECT_EQ(valore(e5), S(r, 5)) << r;
    }
    // Seven segments: from E = 300 on the points are one.
    EXPECT_LT(RigheCopiate(), 360);
    EXPECT_GT(RigheCopiate(), 300);
}

// The plate-cam template's own "Spline 360": F and G interpolate the pitch curve
// of the result table (R, S) between the rows whose angles enclose E; its law
// table (rise, dwell, return, dwell from 0 to 360) ends at the first empty name.
TEST_F(Spline360, OnThePlateCamTemplate) {
    cartella = app.Workbooks().Add(std::string(ROTAVIA_MODELLI_XLTX) + "/2D-polare.xltx");
    calcolo = cartella.Worksheets("Calcolo ");
    spline = cartella.Worksheets("Spline 360");
    calcolo.Select();
    // A pitch curve of one point a degree, its radius growing with the angle.
    const auto raggio = [](double gradi) { return 50 + gradi / 10; };
    const double pi = 3.14159265358979;
    for (long i = 0; i <= 360; ++i) {
        calcolo.Cells(9 + i, 11).Value(double(i));
        calcolo.Cells(9 + i, 18).Value(raggio(i) * std::cos(i * pi / 180));
        calcolo.Cells(9 + i, 19).Value(raggio(i) * std::sin(i * pi / 180));
    }
    app.Calculation(spreadsheet::xlCalculationManual);
    Scrivi();
    EXPECT_EQ(stato, (std::vector<std::string>{"\\", ""}));
    // Four segments (0, 120, 180, 300, end 360): 90 samples each.
    EXPECT_EQ(E(2), 0.0);
    EXPECT_EQ(E(92), 120.0);
    EXPECT_EQ(E(182), 180.0);
    EXPECT_EQ(E(272), 300.0);
    EXPECT_DOUBLE_EQ(E(361), 300 + 60.0 * 89 / 90);
    // Every sample a distinct point: the interpolation between the whole degrees
    // around it.
    ASSERT_EQ(RigheCopiate(), 360);
    for (long r = 2; r <= 361; ++r) {
        SCOPED_TRACE(r);
        const double alfa = S(r, 1).Numero(), giu = std::floor(alfa), t = alfa - giu;
        ASSERT_EQ(alfa, E(r));
        const auto interpola = [&](long colonna) {
            const double a = calcolo.Cells(9 + long(giu), colonna).Value().Numero();
            const double b = calcolo.Cells(10 + long(giu), colonna).Value().Numero();
            return a + t * (b - a);
        };
        EXPECT_NEAR(S(r, 2).Numero(), interpola(18), 1e-9);
        EXPECT_NEAR(S(r, 3).Numero(), interpola(19), 1e-9);
    }
    EXPECT_TRUE(S(362, 1).IsEmpty());
    EXPECT_TRUE(utente->messaggi.empty());
}

} // namespace
