// The seventh-degree presets, simple harmonic motion, and the fourth- and
// fifth-degree polynomials.
#include "ProvaLeggi.h"

using namespace prova;

namespace {

// The presets' S, V, A worked out by data/casi_leggi.py, which solves the eight
// end conditions as a linear system.
const Caso CasiSettimoGrado[] = {
    {"vlq0", "", 0.0, 1.0, 0.0, 0.0, 0.0, 0.0},
    {"vlq0", "", 0.0, 1.0, 0.5, 0.4999999999999911, 2.1874999999999547, -8.171241461241152e-14},
    {"vlq0", "", 0.0, 1.0, 0.8, 0.9666559999999773, 0.5734399999999553, -6.451200000000199},
    {"vlq0", "", 0.0, 1.0, 1.0, 0.9999999999999645, -1.1368683772161603e-13, -3.410605131648481e-13},
    {"vlq0", "", 0.0, 1.0, -0.3, 0.543023999999992, -8.304659999999876, 102.21119999999851},
    {"vlq0", "", 2.0, 5.0, 0.35, 2.999228671874983, 8.242182812499852, 32.606437499999366},
    {"vlq1", "", 0.0, 1.0, 0.0, 0.0, 0.0583333333333333, 0.0},
    {"vlq1", "", 0.0, 1.0, 0.5, 0.510026041666657, 2.1528645833332827, -0.10937500000010658},
    {"vlq1", "", 0.0, 1.0, 0.8, 0.9674474666666395, 0.5600933333332989, -6.3078400000001125},
    {"vlq1", "", 0.0, 1.0, 1.0, 0.9999999999999538, -2.842170943040401e-14, -2.2737367544323206e-13},
    {"vlq1", "", 0.0, 1.0, -0.3, 0.5080367749999917, -7.980419416666542, 98.96386499999848},
    {"vlq1", "", 2.0, 5.0, 0.35, 3.0652852815755027, 8.224861412760259, 31.202549218749276},
};

// S, V, A worked out by data/casi_leggi.py from the laws' formulas.
const Caso CasiMotoArmonico[] = {
    {"moto armonico semplice", "2-4", 1.0, 7.0, 0.0, 1.0, 25.13274122871832, -0.0},
    {"moto armonico semplice", "2-4", 1.0, 7.0, 0.125, 3.0, 4.060306373267406e-14, -315.82734083485883},
    {"moto armonico semplice", "2-4", 1.0, 7.0, 0.3, -0.1755705045849396, -20.33281476926108, 185.63865321347734},
    {"moto armonico semplice", "2-4", 1.0, 7.0, 0.5, 0.9999999999999871, 25.13274122871832, 2.04093258777291e-12},
    {"moto armonico semplice", "2--4", 1.0, 7.0, 0.3, -0.1755705045849396, -20.33281476926108, 185.63865321347734},
    {"moto armonico semplice", "-2-4", 1.0, 7.0, 0.3, 1.0, 0.0, -0.0},
    {"moto armonico semplice", "1.5-3", 0.0, 7.0, 1.0, 1.3873767355118187e-14, -14.137166941154057, -1.2323573581298765e-12},
    {"moto armonico semplice", "3 - 0.5", 0.0, 7.0, 0.1, 0.23776412907378855, -1.4562082790440902, -84.47896421020212},
};

const Caso CasiQuartoQuinto[] = {
    {"polin. 4° grado", "", 1.0, 2.0, 0.0, 1.0, 0.0, 0.0},
    {"polin. 4° grado", "", 1.0, 2.0, 0.25, 1.1875, 2.0, 12.0},
    {"polin. 4° grado", "", 1.0, 2.0, 0.5, 2.0, 4.0, 0.0},
    {"polin. 4° grado", "", 1.0, 2.0, 0.75, 2.8125, 2.0, -12.0},
    {"polin. 4° grado", "", 1.0, 2.0, 1.0, 3.0, 0.0, -0.0},
    {"polin. 4° grado", "", 1.0, 2.0, -0.2, 0.8463999999999999, 2.4320000000000004, -26.880000000000003},
    {"polin. 4° grado", "", 1.0, 2.0, 1.1, 3.0176, 0.544000000000001, 11.520000000000012},
    {"polin. 5° grado", "", 1.0, 2.0, 0.0, 1.0, 0.0, 0.0},
    {"polin. 5° grado", "", 1.0, 2.0, 0.25, 1.1484375, 1.5625, 9.166666666666666},
    {"polin. 5° grado", "", 1.0, 2.0, 0.5, 1.7916666666666667, 3.3333333333333335, 3.3333333333333335},
    {"polin. 5° grado", "", 1.0, 2.0, 0.75, 2.6171875, 2.8125, -7.5},
    {"polin. 5° grado", "", 1.0, 2.0, 1.0, 3.0, 0.0, -13.333333333333334},
    {"polin. 5° grado", "", 1.0, 2.0, -0.2, 0.86496, 2.176, -24.853333333333335},
    {"polin. 5° grado", "", 1.0, 2.0, 1.1, 2.9343866666666667, -1.2906666666666609, -12.026666666666644},
    {"polin. 5° grado inversa", "", 1.0, 2.0, 0.0, 1.0, 0.0, 13.333333333333334},
    {"polin. 5° grado inversa", "", 1.0, 2.0, 0.25, 1.3828125, 2.8125, 7.5},
    {"polin. 5° grado inversa", "", 1.0, 2.0, 0.5, 2.208333333333333, 3.3333333333333335, -3.3333333333333335},
    {"polin. 5° grado inversa", "", 1.0, 2.0, 0.75, 2.8515625, 1.5625, -9.166666666666666},
    {"polin. 5° grado inversa", "", 1.0, 2.0, 1.0, 3.0, 0.0, 0.0},
    {"polin. 5° grado inversa", "", 1.0, 2.0, -0.2, 1.24896, -2.304, 7.679999999999997},
    {"polin. 5° grado inversa", "", 1.0, 2.0, 1.1, 3.0150533333333347, 0.46933333333333377, 10.106666666666678},
};

// Adds nothing of its own; every test uses the helpers of LeggiTest (Valuta, VerificaCasi,
// VerificaTratto, VerificaRigheIntatte).
class LeggiVarieTest : public LeggiTest {};

TEST_F(LeggiVarieTest, SeventhDegreePresets) {
    // The looser 1e-9 covers the recorded round-off of about 1e-13 in the table values; the checks
    // below tighten it for single points.
    VerificaCasi(CasiSettimoGrado, 1e-9);
    // Known points.
    Risultato r = Valuta("vlq0", "", 0.0, 1.0, 0.5);
    // At the midpoint the preset vlq0 gives exactly half the rise, a V of 2.1875 and no
    // acceleration.
    EXPECT_NEAR(r.S, 0.5, 1e-14);
    EXPECT_NEAR(r.V, 2.1875, 1e-13);
    EXPECT_NEAR(r.A, 0.0, 1e-12);
    r = Valuta("vlq1", "", 0.0, 1.0, 0.5);
    EXPECT_NEAR(r.S, 0.5100260416666669, 1e-13);
    EXPECT_NEAR(r.V, 2.152864583333335, 1e-12);
    EXPECT_NEAR(r.A, -0.109375, 1e-12);
    // Exact comparison: V at the start of vlq1 must match this literal bit for bit, so any change
    // in how it is computed fails here.
    EXPECT_EQ(Valuta("vlq1", "", 0.0, 1.0, 0.0).V, 0.0583333333333333);
}

TEST_F(LeggiVarieTest, SeventhDegreePresetsLeaveThePieceTableAlone) {
    // Each row gets its own text and the bounds 0.25..0.5, so any row the presets write would
    // differ from the copy.
    ModLeggi::TabellaTratti t;
    for (int riga = 0; riga < ModLeggi::TabellaTratti::NumeroRighe; ++riga)
        t[riga] = {"pezzo " + std::to_string(riga), 0.25, 0.5};
    const ModLeggi::TabellaTratti prima = t;
    for (const char* legge : {"vlq0", "vlq1"}) {
        const ModLeggi::Applicazione app = nullptr;
        std::string parametri, precedente;
        double x = 0.4, s = 0, v = 0, a = 0;
        // Called directly, with CalcolaLegge's arguments in this order: start displacement, X,
        // rise, parameters, previous law, cam code 5, end 1.0, start 0.0, diameter 1.0, mm false.
        // The call must succeed for both presets.
        ASSERT_TRUE(ModLeggi::CalcolaLegge(app, legge, 0.0, x, 1.0, parametri, precedente, 5, 1.0, 0.0, 1.0,
                                           false, s, v, a, t));
        for (int riga = 0; riga < ModLeggi::TabellaTratti::NumeroRighe; ++riga) {
            EXPECT_EQ(t[riga].Formula, prima[riga].Formula);
            EXPECT_EQ(t[riga].Inizio, prima[riga].Inizio);
            EXPECT_EQ(t[riga].Fine, prima[riga].Fine);
        }
    }
}

TEST_F(LeggiVarieTest, SimpleHarmonicMotion) {
    // No tolerance is given, so VerificaCasi applies its own default.
    VerificaCasi(CasiMotoArmonico);
    // The truncated pi is 3.2e-15 short, so 8·pi is off by about 2.6e-14, inside the 1e-13 allowed
    // below.
    const double pi = 3.14159265358979;
    Risultato r = Valuta("moto armonico semplice", "2-4", 1.0, 7.0, 0.125);
    // "2-4" reads as 2 waves with an excursion of 4: S = 1 + 2·sin(2π·2·0.125) = 3, so the rise of
    // 7 plays no part in S.
    EXPECT_NEAR(r.S, 3.0, 1e-14);  // the rise is not used
    r = Valuta("moto armonico semplice", "2-4", 1.0, 7.0, 0.0);
    EXPECT_NEAR(r.V, 8 * pi, 1e-13);
    // The wave per unit of rise (half the excursion over the rise), with the
    // count as number text.
    VerificaTratto(r.tratti, 0, "( .285714285714286)*SIN(2*pi*( 2)*x)", 0.0, 1.0);
    VerificaRigheIntatte(r.tratti, 1);
    // A rise of -2 turns 1.5 into -.75, so the sign of the rise reaches the text.
    r = Valuta("moto armonico semplice", "1.5-3", 1.0, -2.0, 0.0);
    EXPECT_EQ(r.tratti[0].Formula, "(-.75)*SIN(2*pi*( 1.5)*x)");
    // No count: a flat wave, whose unit-wave text is 0 at every x whatever the rise.
    r = Valuta("moto armonico semplice", "-2-4", 1.0, 7.0, 0.3);
    // The table gives S = 1 here, the start value alone, at this X.
    EXPECT_EQ(r.tratti[0].Formula, ".5*(SIN(2*3.14159* 0*x))");
    // The parameter text comes back unchanged.
    EXPECT_EQ(r.parametri, "-2-4");
}

TEST_F(LeggiVarieTest, FourthAndFifthDegree) {
    VerificaCasi(CasiQuartoQuinto);
    // The quartic halves meet at 0.5 with S = 0.5, V = 2, A = 0.
    const Risultato prima = Valuta("polin. 4° grado", "", 0.0, 1.0, 0.5 - 1e-12);
    const Risultato dopo = Valuta("polin. 4° grado", "", 0.0, 1.0, 0.5);
    EXPECT_NEAR(prima.S, 0.5, 1e-11);
    EXPECT_NEAR(dopo.S, 0.5, 1e-15);
    EXPECT_NEAR(prima.V, 2.0, 1e-10);
    EXPECT_NEAR(dopo.V, 2.0, 1e-15);
    EXPECT_NEAR(dopo.A, 0.0, 1e-15);
    // With a unit rise the end accelerations are ∓20/3; the table's ±13.33 is the same with a rise
    // of 2.
    EXPECT_NEAR(Valuta("polin. 5° grado", "", 0.0, 1.0, 1.0).A, -20.0 / 3.0, 1e-13);
    EXPECT_NEAR(Valuta("polin. 5° grado inversa", "", 0.0, 1.0, 0.0).A, 20.0 / 3.0, 1e-13);
    // The inverse law is the mirror of the fifth-degree law: g(x) = 1 − f(1 − x), checked at three
    // points.
    for (double x : {0.2, 0.45, 0.9}) {
        const Risultato f = Valuta("polin. 5° grado", "", 0.0, 1.0, 1.0 - x);
        const Risultato g = Valuta("polin. 5° grado inversa", "", 0.0, 1.0, x);
        EXPECT_NEAR(g.S, 1.0 - f.S, 1e-14);
    }
}

TEST_F(LeggiVarieTest, FourthAndFifthDegreeTexts) {
    struct {
        const char* legge;
        double x;
        const char* formula;
    } const casi[] = {
        {"polin. 5° grado", 0.3, "(1-(8*(1-x)^3-15*(1-x)^2+10)*(1-x)^2/3)"},
        {"polin. 5° grado inversa", 0.3, "(8*x^3-15*x^2+10)*x^2/3"},
    };
    for (const auto& c : casi) {
        // Labels any failure with the law and X, since the loop shares one set of checks.
        SCOPED_TRACE(::testing::Message() << c.legge << " X=" << c.x);
        // X = 0.3 is not a bound of either law; the text and the 0..1 stretch of row 0 must not
        // depend on it.
        const Risultato r = Valuta(c.legge, "", 0.0, 1.0, c.x);
        VerificaTratto(r.tratti, 0, c.formula, 0.0, 1.0);
        VerificaRigheIntatte(r.tratti, 1);
    }
    // The fourth-degree law: each half its own piece, both written wherever X lies.
    for (double x : {0.3, -0.3, 0.5, 0.9}) {
        SCOPED_TRACE(::testing::Message() << "polin. 4° grado X=" << x);
        const Risultato r = Valuta("polin. 4° grado", "", 0.0, 1.0, x);
        VerificaTratto(r.tratti, 0, "(1-x)*8*x^3", 0.0, 0.5);
        VerificaTratto(r.tratti, 1, "1-8*x*(1-x)^3", 0.5, 1.0);
        // Rows from 2 on must keep their initial contents.
        VerificaRigheIntatte(r.tratti, 2);
    }
}

} // namespace
