// "polin. P9 (BB, BM)". Expected values: data/leggi_parametriche_attese.py,
// which solves the odd ninth-degree polynomial from its end and middle
// conditions instead of using the law's coefficient formulas.
#include <gtest/gtest.h>

#include "ChiamataLegge.h"

namespace provaleggi {
namespace {

// Each case gives the law's value f and its first and second derivatives f1 and f2 at X for a unit
// rise; the test scales them by its own start and rise.
struct CasoP9 {
    const char* parametri;
    double X, f, f1, f2;
};

class PolinomioP9 : public ProvaLegge, public ::testing::WithParamInterface<CasoP9> {};

TEST_P(PolinomioP9, ValoriDaCondizioniAgliEstremiEAlCentro) {
    const CasoP9& k = GetParam();
    ChiamataLegge c{"polin. P9 (BB, BM)", k.parametri, 2.0, k.X, -4.0};
    ASSERT_TRUE(c.Esegui());
    // The tolerance grows with |f2| because the cases past the segment's end reach thousands: for
    // f2 = -5670 it is 1e-9 × 5671, about 5.7e-6.
    const double tolleranza = 1e-9 * (1.0 + std::fabs(k.f2));
    // With start 2 and rise -4, S = 2 - 4f: at X = 0.2 with "0;0", 2 - 4 × 0.06086912 =
    // 1.75652352.
    EXPECT_NEAR(c.S, 2.0 - 4.0 * k.f, tolleranza);
    EXPECT_NEAR(c.V, -4.0 * k.f1, tolleranza);
    EXPECT_NEAR(c.A, -4.0 * k.f2, tolleranza);
}

// The "120;-30;7" row at 0.8 mirrors the "120;-30" row at 0.2 (1 - 0.0705713… = 0.9294286…), so
// the third field leaves the values unchanged.
INSTANTIATE_TEST_SUITE_P(
    Casi, PolinomioP9,
    ::testing::Values(CasoP9{"0;0", 0.0, 0.0, 0.0, 0.0},
                      CasoP9{"0;0", 0.2, 0.06086912, 0.8945664, 6.967296},
                      CasoP9{"0;0", 0.5, 0.5, 1.640625, 0.0},
                      CasoP9{"0;0", 0.8, 0.93913088, 0.8945664, -6.967296},
                      CasoP9{"0;0", 1.5, -49.359375, -575.859375, -5670.0},  // no clamp: u = 1
                      CasoP9{"120;-30", 0.0, 0.0, 0.0, 0.0},
                      CasoP9{"120;-30", 0.2, 0.0705713359104469, 0.8258423706343346, 4.875255694309896},
                      CasoP9{"120;-30", 0.5, 0.5, 1.7948375687670208, 0.0},
                      CasoP9{"120;-30", 1.0, 1.0, 0.0, 0.0},
                      CasoP9{"120;-30;7", 0.8, 0.929428664089553, 0.8258423706343343, -4.875255694309897},
                      CasoP9{"40;7", 0.2, 0.07289986772895413, 0.9742862740641717, 6.434886901914228},
                      CasoP9{"40;7", 1.5, -37.14573955365195, -448.1713680609066, -4518.217166392874}));

using PolinomioP9Testo = ProvaLegge;

TEST_F(PolinomioP9Testo, CoefficientiNellaFormaConSegno) {
    ChiamataLegge c{"polin. P9 (BB, BM)", "0;0", 0.0, 0.3, 1.0};
    ASSERT_TRUE(c.Esegui());
    // Only odd powers of (x-0.5) appear, so S - 0.5 is odd about the midpoint; with "0;0" the
    // cubic coefficient is 0.
    EXPECT_EQ(c.Tratti[0].Formula,
              "0.5+ 1.640625*(x-0.5)+ 0*(x-0.5)^3-31.5*(x-0.5)^5+ 120*(x-0.5)^7-140*(x-0.5)^9");
    EXPECT_EQ(c.Tratti[0].Inizio, 0.0);
    EXPECT_EQ(c.Tratti[0].Fine, 1.0);
    // The law writes a single piece, so the second row stays empty.
    EXPECT_EQ(c.Tratti[1].Formula, "");

    // The same call runs again with new parameters, so this expectation reads the second run's
    // pieces.
    c.Parametri = "120;-30";
    ASSERT_TRUE(c.Esegui());
    EXPECT_EQ(c.Tratti[0].Formula,
              "0.5+ 1.79483756876702*(x-0.5)-4.93480220054467*(x-0.5)^3+ 12.913219804902*(x-0.5)^5"
              "-37.9136704174294*(x-0.5)^7+ 57.3920880217868*(x-0.5)^9");
    // A negative coefficient brings its own sign: the text reads with the
    // expression evaluator, which takes no operator followed by a sign.
    EXPECT_NEAR(ModLeggi::ValorePezzo(c.Tratti[0].Formula, 0.3), c.S, 1e-12);
}

// An empty field before ";" must give the same S and text as an explicit 0.
TEST_F(PolinomioP9Testo, BBMancanteValeZero) {
    ChiamataLegge a{"polin. P9 (BB, BM)", ";-30", 0.0, 0.3, 1.0};
    ChiamataLegge b{"polin. P9 (BB, BM)", "0;-30", 0.0, 0.3, 1.0};
    ASSERT_TRUE(a.Esegui());
    ASSERT_TRUE(b.Esegui());
    EXPECT_EQ(a.S, b.S);
    EXPECT_EQ(a.Tratti[0].Formula, b.Tratti[0].Formula);
}

// A text with no ";", whether a bare number or empty, must end in run-time error 5.
TEST_F(PolinomioP9Testo, SenzaSeparatoreErroreDiEsecuzione) {
    for (const char* parametri : {"40", ""}) {
        SCOPED_TRACE(parametri);
        ChiamataLegge c{"polin. P9 (BB, BM)", parametri, 0.0, 0.3, 1.0};
        ErroreSenzaUscite(c, 5);
    }
}

} // namespace
} // namespace provaleggi
