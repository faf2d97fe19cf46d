// The templates' own formulas at work in a new workbook: the law table follows
// widths and rises, captions follow the language cell, the reverse-engineering
// sheet reduces its projections, the plate cam's chart, chart size and spline
// sheet follow the result table, the tube verdicts follow the velocities, and
// the two calculation workbooks compute what their formulas claim.
#include <cmath>
#include <numbers>
#include <sstream>

#include "templates/Aiuto.h"

using prova::Nuova;
using spreadsheet::Valore;
using spreadsheet::Worksheet;

namespace {

double N(const Worksheet& ws, const std::string& cella) { return ws.Range(cella).Value().ComeNumero(); }
double N(const Worksheet& ws, long riga, long colonna) { return ws.Cells(riga, colonna).Value().ComeNumero(); }

const char* const ConTabellaLeggi[] = {"2D-polare",     "2D-cartesiana", "3D-bilanciere",        "3D-punteria",
                                       "camma_dentata", "cinema-inv",    "cilindrica_oscillante"};

} // namespace

TEST(FormuleModelli, WidthsAndRisesMoveTheStartsOfBothLevels) {
    const double ampiezze[] = {90, 30.5, 120, 0, 119.5};
    const double alzate[] = {12, 0, -7.25, 3, -7.75};
    for (const char* modello : ConTabellaLeggi) {
        SCOPED_TRACE(modello);
        Nuova n(modello);
        auto ws = n.Foglio();
        // The cam data dialog writes the initial phase and lift.
        ws.Range("A27").Value(15.0);
        ws.Range("B27").Value(2.0);
        for (int livello : {0, 1}) {
            long prima = livello == 0 ? 27 : 127;
            for (int i = 0; i < 5; ++i) {
                ws.Cells(prima + i, 3).Value(ampiezze[i]);
                ws.Cells(prima + i, 4).Value(alzate[i]);
            }
            double a = 15, b = livello == 0 ? 2 : 0;
            for (int i = 0; i <= 5; ++i) {
                EXPECT_DOUBLE_EQ(N(ws, prima + i, 1), a) << "level " << livello << " row " << prima + i;
                EXPECT_DOUBLE_EQ(N(ws, prima + i, 2), b) << "level " << livello << " row " << prima + i;
                if (i < 5) a += ampiezze[i], b += alzate[i];
            }
        }
        // A row below the motion ends where the last segment does.
        ws.Range("C29:D31").ClearContents();
        EXPECT_DOUBLE_EQ(N(ws, "A126"), 15 + 90 + 30.5);
        EXPECT_EQ(n.wb.Names("legge").RefersTo(), "='Calcolo '!$E$27:$E$126");
    }
}

TEST(FormuleModelli, CaptionsFollowTheLanguageCell) {
    for (const auto& m : prova::Modelli()) {
        SCOPED_TRACE(m.nome);
        Nuova n(m.nome);
        struct Didascalia {
            Worksheet foglio;
            std::string cella;
        };
        std::vector<Didascalia> didascalie;
        for (auto f : n.wb.Worksheets())
            for (auto c : f.UsedRange())
                if (c.Formula().find("$I$69") != std::string::npos)
                    didascalie.push_back({f, spreadsheet::IndirizzoCella(c.Row(), c.Column())});
        if (!m.codice) {
            EXPECT_TRUE(didascalie.empty()) << "the tube workbooks show their words as written";
            continue;
        }
        ASSERT_FALSE(didascalie.empty());
        auto lingua = n.Foglio().Range("I69");
        auto testi = [&](double codice) {
            lingua.Value(codice);
            std::vector<Valore> v;
            for (const auto& d : didascalie) v.push_back(d.foglio.Range(d.cella).Value());
            return v;
        };
        auto italiano = testi(1), inglese = testi(2), tedesco = testi(3), altro = testi(7);
        for (std::size_t i = 0; i < didascalie.size(); ++i) {
            SCOPED_TRACE(didascalie[i].foglio.Name() + "!" + didascalie[i].cella);
            EXPECT_TRUE(italiano[i].IsTesto());
            EXPECT_TRUE(inglese[i].IsTesto());
            EXPECT_NE(italiano[i], inglese[i]);
            // German shows the Italian text where it has none of its own, as the system does.
            EXPECT_EQ(tedesco[i], italiano[i]);
            EXPECT_EQ(altro[i], italiano[i]);
        }
    }
}

TEST(FormuleModelli, TheFlatFaceDistanceIsTheLargestProjectionOfTheProfile) {
    Nuova n("piattello-revENG");
    auto ws = n.Foglio();
    // O6 reduces whatever column O holds.
    ws.Range("O10").Value(-3.0);
    ws.Range("O11").Value(7.5);
    ws.Range("O999").Value(2.0);
    EXPECT_EQ(ws.Range("O6").Value(), Valore(7.5));
    // down to the sheet's last row, where a profile of that many points reaches.
    ws.Range("O1048576").Value(9.25);
    EXPECT_EQ(ws.Range("O6").Value(), Valore(9.25));
    ws.Range("O10:O1048576").ClearContents();

    // The computation's loop for one angle, over the profile the template turns
    // into polar form in L and M; the face distance must be the largest
    // projection of the profile's own x and y (G and H).
    const double pi = 3.14159265358979;
    long punti = 0;
    for (auto c : ws.Range("H10:H1000"))
        if (!c.Value().IsEmpty()) ++punti;
    ASSERT_GT(punti, 2);
    for (double fase : {0.0, 30.0, 247.5}) {
        ws.Range("P2").Value(fase);
        for (long a = 10; a < 13; ++a) {
            double angolo = N(ws, a, 2);
            double atteso = -1e300;
            long h = 10;
            for (; !ws.Cells(h, 8).Value().ComeTesto().empty(); ++h) {
                ws.Cells(h, 15).Value(N(ws, h, 13) * std::cos(pi * (fase - N(ws, h, 12) + angolo) / 180));
                double fi = (fase + angolo) * pi / 180;
                atteso = std::max(atteso, N(ws, h, 7) * std::cos(fi) + N(ws, h, 8) * std::sin(fi));
            }
            EXPECT_EQ(h - 10, punti);
            EXPECT_NEAR(N(ws, "O6"), atteso, 1e-9) << "phase " << fase << " angle " << angolo;
        }
    }
    // The lift is the distance less the least distance of the angle list.
    ws.Range("D10").Value(47.0);
    ws.Range("D11").Value(44.5);
    ws.Range("D12").Value(51.0);
    EXPECT_EQ(ws.Range("E10").Value(), Valore(2.5));
    EXPECT_EQ(ws.Range("E11").Value(), Valore(0.0));
    EXPECT_EQ(ws.Range("E13").Value(), Valore(""));
    // The least distance counts every angle of the list, the sheet's last row too.
    ws.Range("D1048576").Value(40.0);
    EXPECT_EQ(ws.Range("E10").Value(), Valore(7.0));
    ws.Range("D1048576").ClearContents();
    // A profile of the designer's own: the polar form follows it.
    ws.Range("F10:H1000").ClearContents();
    ws.Range("G10").Value(3.0);
    ws.Range("H10").Value(4.0);
    ws.Range("G11").Value(-1.0);
    ws.Range("H11").Value(0.0);
    EXPECT_DOUBLE_EQ(N(ws, "M10"), 5.0);
    EXPECT_DOUBLE_EQ(N(ws, "L10"), std::atan2(4.0, 3.0) * 180 / std::numbers::pi);
    EXPECT_DOUBLE_EQ(N(ws, "L11"), 180.0);
    EXPECT_EQ(ws.Range("M12").Value(), Valore(""));
}

TEST(FormuleModelli, ThePlateCamChartIsScaledAsTheComputationScalesIt) {
    CartellaTemporanea dir;
    Nuova n("2D-polare");
    auto ws = n.Foglio();
    // R4 is the largest polar radius of the result table: 100 here.
    ws.Range("AD9").Value(60.0);
    ws.Range("AB10").Value(40.0);
    ws.Range("AC11").Value(100.0);
    EXPECT_EQ(ws.Range("R4").Value(), Valore(100.0));
    // The table may reach the sheet's last row: R4 and the low dwell's radius AB7
    // see it.
    ws.Range("AD1048576").Value(130.0);
    ws.Range("AB1048576").Value(35.0);
    EXPECT_EQ(ws.Range("R4").Value(), Valore(130.0));
    EXPECT_EQ(ws.Range("AB7").Value(), Valore(35.0));
    ws.Range("AB1048576:AD1048576").ClearContents();
    EXPECT_EQ(ws.Range("R4").Value(), Valore(100.0));
    // R4 = 100 gives axes from -200 to 200 with a major unit of 40.
    n.wb.Sheets("Profili camma").Select();
    auto ch = n.app.ActiveChart();
    ASSERT_TRUE(ch);
    for (int asse : {spreadsheet::xlCategory, spreadsheet::xlValue}) {
        ch.Axes(asse).MinimumScale(-200);
        ch.Axes(asse).MaximumScale(200);
        ch.Axes(asse).MajorUnit(40);
    }
    n.wb.SaveAs(dir / "camma.xlsx");

    auto letto = spreadsheet::Application::Nuova().Workbooks().Open(dir / "camma.xlsx").Charts("Profili camma");
    for (int asse : {1, 2}) {
        EXPECT_EQ(letto.Axes(asse).MinimumScale(), -200.0);
        EXPECT_EQ(letto.Axes(asse).MaximumScale(), 200.0);
        EXPECT_EQ(letto.Axes(asse).MajorUnit(), 40.0);
    }
    // The pitch curve and both profiles, each down to the sheet's last row.
    const std::pair<const char*, const char*> colonne[] = {{"R", "S"}, {"T", "U"}, {"V", "W"}};
    ASSERT_EQ(letto.SeriesCollection().Count(), 3);
    for (long i = 1; i <= 3; ++i) {
        const auto [x, y] = colonne[i - 1];
        EXPECT_EQ(letto.SeriesCollection()(i).XValues(), std::string("='Calcolo '!$") + x + "$9:$" + x + "$1048576");
        EXPECT_EQ(letto.SeriesCollection()(i).Values(), std::string("='Calcolo '!$") + y + "$9:$" + y + "$1048576");
    }
    auto esito = prova::Esegui("/usr/bin/python3 " + prova::Virgolette(std::string(ROTAVIA_FIXTURES) + "/templates/leggi_modello.py") +
                               " " + prova::Virgolette(dir / "camma.xlsx"));
    EXPECT_NE(esito.uscita.find("AXIS|Profili camma|x|-200.0|200.0|40.0"), std::string::npos) << esito.uscita;
    EXPECT_NE(esito.uscita.find("AXIS|Profili camma|y|-200.0|200.0|40.0"), std::string::npos) << esito.uscita;
    EXPECT_NE(esito.uscita.find("SERIES|Profili camma|primitiva|'Calcolo '!$R$9:$R$1048576|'Calcolo '!$S$9:$S$1048576"),
              std::string::npos);
}

TEST(FormuleModelli, TheSplineSheetInterpolatesThePitchCurveAtEachAngle) {
    Nuova n("2D-polare");
    auto ws = n.Foglio();
    auto spline = n.Foglio("Spline 360");
    // A result table every quarter degree from 10 to 370 (an initial phase of
    // 10): 1441 rows, down to row 1449.
    constexpr double Passo = 0.25;
    auto raggio = [](double a) { return 50 + 10 * std::sin(3 * a * std::numbers::pi / 180); };
    for (int i = 0; i <= 1440; ++i) {
        double a = 10 + i * Passo;
        ws.Cells(9 + i, 11).Value(a);
        ws.Cells(9 + i, 18).Value(raggio(a) * std::cos(a * std::numbers::pi / 180));
        ws.Cells(9 + i, 19).Value(raggio(a) * std::sin(a * std::numbers::pi / 180));
    }
    EXPECT_EQ(spline.Range("F2").Value(), Valore(""));  // no angle yet
    // Angles of the first rows and of the last ones, far below row 1000.
    const double angoli[] = {10, 45.3, 100, 257.9, 300.1, 369.9999, 200.6};
    for (int r = 0; r < 7; ++r) spline.Cells(2 + r, 5).Value(angoli[r]);
    for (int r = 0; r < 7; ++r) {
        double a = angoli[r];
        long riga = 9 + long(std::floor((a - 10) / Passo));
        EXPECT_EQ(N(spline, 2 + r, 4), riga - 8) << "angle " << a;
        double t = (a - N(ws, riga, 11)) / (N(ws, riga + 1, 11) - N(ws, riga, 11));
        for (int k = 0; k < 2; ++k) {
            double atteso = N(ws, riga, 18 + k) + t * (N(ws, riga + 1, 18 + k) - N(ws, riga, 18 + k));
            EXPECT_NEAR(N(spline, 2 + r, 6 + k), atteso, 1e-9) << "angle " << a;
        }
    }
}

TEST(FormuleModelli, TubeVerdictsFollowTheVelocityAndTheCategoryLimits) {
    for (const char* modello : {"ConduraFlex", "ConduraHard"}) {
        SCOPED_TRACE(modello);
        Nuova n(modello);
        auto ws = n.wb.Worksheets(1);
        auto serie = n.wb.Worksheets(2);
        const bool rigido = std::string(modello) == "ConduraHard";
        // The computation of the hoses writes the category and the velocity; the
        // rigid tubes' category follows their series row by itself.
        ws.Range("B10").Value(1.0);
        ws.Range("C10").Value(1.0);
        for (long r = 3; r <= 5; ++r) {
            std::string categoria = ws.Cells(r, 1).Value().ComeTesto();
            double minimo = N(ws, r, 2), massimo = N(ws, r, 3);
            if (rigido) serie.Range("K6").Value(categoria);
            else ws.Range("K10").Value(categoria);
            EXPECT_EQ(ws.Range("K10").Value(), Valore(categoria));
            const std::pair<double, const char*> casi[] = {{minimo - 0.01, "Tubo esuberante"}, {minimo, "Tubo OK"},
                                                           {(minimo + massimo) / 2, "Tubo OK"}, {massimo, "Tubo OK"},
                                                           {massimo + 0.01, "Tubo SCARSO"}};
            for (const auto& [velocita, verdetto] : casi) {
                ws.Range("M10").Value(velocita);
                EXPECT_EQ(ws.Range("N10").Value(), Valore(verdetto)) << categoria << " " << velocita;
            }
        }
        if (rigido) serie.Range("K6").Value("altro");
        else ws.Range("K10").Value("altro");
        EXPECT_EQ(ws.Range("N10").Value(), Valore("categoria sconosciuta"));
        // A row whose velocity the computation could not give gets no verdict.
        ws.Range("M10").Value("Errore");
        EXPECT_EQ(ws.Range("N10").Value(), Valore(""));
        ws.Range("M10").ClearContents();
        EXPECT_EQ(ws.Range("N10").Value(), Valore(""));
    }
    // The rigid tube's bore is the diameter less two walls.
    Nuova tubi("ConduraHard");
    auto ws = tubi.wb.Worksheets(1);
    ws.Range("B11").Value(33.7);
    ws.Range("C11").Value(2.6);
    EXPECT_DOUBLE_EQ(N(ws, "G11"), 33.7 - 2 * 2.6);
    ws.Range("C11").ClearContents();
    EXPECT_EQ(ws.Range("G11").Value(), Valore(""));
}

TEST(FormuleModelli, TheSliderCranksVelocityAndAccelerationAreTheDerivativesOfItsDisplacement) {
    Nuova n("manovellismo_spinta");
    auto ws = n.Foglio();
    // Centred: the stroke is twice the crank, measured from the top dead centre.
    ws.Range("B6").Value(0.0);
    EXPECT_NEAR(N(ws, "B11"), 2 * N(ws, "B4"), 1e-9);
    EXPECT_NEAR(N(ws, "B15"), 0.0, 1e-9);
    EXPECT_NEAR(N(ws, "B33"), 2 * N(ws, "B4"), 1e-9);  // 180 degrees

    ws.Range("B6").Value(12.0);
    ws.Range("B7").Value(90.0);
    const double h = 0.01, hRad = h * std::numbers::pi / 180;
    for (double angolo : {20.0, 95.0, 181.0, 300.0}) {
        ws.Range("A15").Value(angolo - h);
        ws.Range("A16").Value(angolo);
        ws.Range("A17").Value(angolo + h);
        double omega = N(ws, "B9");
        double v = (N(ws, "B17") - N(ws, "B15")) / (2 * hRad) * omega / 1000;
        double a = (N(ws, "B17") - 2 * N(ws, "B16") + N(ws, "B15")) / (hRad * hRad) * omega * omega / 1000;
        EXPECT_NEAR(N(ws, "C16"), v, 1e-6 * std::max(1.0, std::fabs(v))) << angolo;
        EXPECT_NEAR(N(ws, "D16"), a, 1e-4 * std::max(1.0, std::fabs(a))) << angolo;
        EXPECT_NEAR(std::sin(N(ws, "E16") * std::numbers::pi / 180) * N(ws, "B5"),
                    N(ws, "B4") * std::sin(angolo * std::numbers::pi / 180) - 12.0, 1e-9);
    }
}

TEST(FormuleModelli, TheHertzPressureOfTwoCylinders) {
    Nuova n("Hertz_2cilindri");
    auto ws = n.Foglio();
    for (double d2 : {100.0, -150.0}) {
        ws.Range("B7").Value(d2);
        double f = N(ws, "B4"), l = N(ws, "B5"), r = 1 / (2 / N(ws, "B6") + 2 / d2);
        double e = 1 / ((1 - std::pow(N(ws, "B10"), 2)) / N(ws, "B8") + (1 - std::pow(N(ws, "B11"), 2)) / N(ws, "B9"));
        double p0 = std::sqrt(f * e / (std::numbers::pi * l * r));
        EXPECT_NEAR(N(ws, "B16"), p0, 1e-9 * p0) << d2;
        EXPECT_NEAR(N(ws, "B15"), 2 * f / (std::numbers::pi * p0 * l), 1e-12) << d2;
    }
}

TEST(FormuleModelli, TheFeedScrewStartsFromTheWorkedExample) {
    Nuova n("cocleaPV");
    auto ws = n.Foglio();
    // E5 = 10, E6 = 20, E7 = 100, E8 = 30, E9 = 1, E13 = 20 give a helix radius of 40.
    const std::pair<const char*, double> attesi[] = {{"E5", 10}, {"E6", 20}, {"E7", 100}, {"E8", 30},
                                                     {"E9", 1},  {"E13", 20}, {"E15", 40}};
    for (const auto& [cella, valore] : attesi) EXPECT_EQ(ws.Range(cella).Value(), Valore(valore)) << cella;
    for (const char* cella : {"D5", "D6", "D7", "D8", "D9", "D13"}) EXPECT_TRUE(ws.Range(cella).Value().IsTesto()) << cella;
}

TEST(FormuleModelli, ReverseEngineeringListsItsAnglesFromRowTen) {
    for (const char* modello : {"piattello-revENG", "rullino-revENG"}) {
        SCOPED_TRACE(modello);
        Nuova n(modello);
        auto ws = n.Foglio();
        EXPECT_TRUE(ws.Range("P2").Value().IsNumero());
        EXPECT_TRUE(ws.Range("D10").Value().IsEmpty());
        EXPECT_TRUE(ws.Range("O10").Value().IsEmpty());
        long r = 10;
        for (; !ws.Cells(r, 2).Value().IsEmpty(); ++r) {
            if (r > 10) {
                EXPECT_GT(N(ws, r, 2), N(ws, r - 1, 2)) << r;
            }
        }
        EXPECT_GT(r, 11);
        EXPECT_LT(r, 1000);
    }
}
