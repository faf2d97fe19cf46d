// The seventh-degree law with velocity, acceleration and jerk conditions, and
// the coefficient solver behind it. Expected values:
// data/leggi_parametriche_attese.py (exact rational elimination).
#include <gtest/gtest.h>

#include <array>

#include "ChiamataLegge.h"
#include "numeric/ModLinearSystem.h"

namespace provaleggi {
namespace {

using Coefficienti = std::array<double, 8>;

// Six condition texts and the expected c0 .. c7 of f = sum of c_k x^k. "A" leaves a condition
// free; with all six at "0" the rise is 35x^4 - 84x^5 + 70x^6 - 20x^7.
struct CasoCondizioni {
    const char* condizioni[6];  // v0 a0 j0 v1 a1 j1
    Coefficienti c;             // c0 .. c7
};

class CoefficientiPoly7 : public ProvaLegge, public ::testing::WithParamInterface<CasoCondizioni> {};

TEST_P(CoefficientiPoly7, CoefficientiRisolti) {
    const CasoCondizioni& k = GetParam();
    const char* const* t = k.condizioni;
    ModLeggi::CoefficientiPoly7SVAJ(t[0], t[1], t[2], t[3], t[4], t[5]);
    EXPECT_EQ(ModLinearSystem::SystemSize, 8);
    // Solution is 1-based, so Solution(i + 1) is c_i.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(ModLinearSystem::Solution(i + 1), k.c[i], 1e-12) << "c" << i;
    EXPECT_EQ(ModLinearSystem::SystemError, 0);
    // A solved system shows no message to the user.
    EXPECT_TRUE(utente->messaggi.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casi, CoefficientiPoly7,
    ::testing::Values(
        CasoCondizioni{{"A", "A", "A", "A", "A", "A"}, {0, 1, 0, 0, 0, 0, 0, 0}},
        CasoCondizioni{{"0", "A", "A", "0", "A", "A"}, {0, 0, 3, -2, 0, 0, 0, 0}},
        CasoCondizioni{{"0", "0", "A", "0", "0", "A"}, {0, 0, 0, 10, -15, 6, 0, 0}},
        CasoCondizioni{{"0", "0", "0", "0", "0", "0"}, {0, 0, 0, 0, 35, -84, 70, -20}},
        // the jerk row has 0 where the pivot falls: rows are exchanged
        CasoCondizioni{{"A", "A", "1", "0.5", "A", "A"}, {0, 5.0 / 3, -5.0 / 6, 1.0 / 6, 0, 0, 0, 0}},
        CasoCondizioni{{"2", "A", "A", "A", "A", "A"}, {0, 2, -1, 0, 0, 0, 0, 0}},
        // "a", "" and a text without a number are the value 0, not free
        CasoCondizioni{{"a", "A", "A", "", "A", "A"}, {0, 0, 3, -2, 0, 0, 0, 0}},
        CasoCondizioni{{"0.0", "A", "A", "zero", "A", "A"}, {0, 0, 3, -2, 0, 0, 0, 0}}));

using Poly7Sistema = ProvaLegge;

// Rows come out as f(0) = 0 and f(1) = 1, then each given condition in the order v0 a0 j0 v1 a1 j1
// (here a0 and j1), then rows that set the highest coefficients to zero, from c7 down, until there
// are eight rows.
TEST_F(Poly7Sistema, RigheNellOrdineDelleCondizioniPoiCoefficientiAZero) {
    ModLeggi::CoefficientiPoly7SVAJ("A", "0.5", "A", "A", "A", "-1");
    // The j1 row holds the third derivative at 1: k(k-1)(k-2) for x^k, which gives 6, 24, 60, 120,
    // 210 for k = 3 .. 7.
    const double atteso[8][9] = {
        // c0 .. c7, right side
        {1, 0, 0, 0, 0, 0, 0, 0, 0},        // f(0) = 0
        {1, 1, 1, 1, 1, 1, 1, 1, 1},        // f(1) = 1
        {0, 0, 2, 0, 0, 0, 0, 0, 0.5},      // a0
        {0, 0, 0, 6, 24, 60, 120, 210, -1}, // j1
        {0, 0, 0, 0, 0, 0, 0, 1, 0},        // c7 = 0
        {0, 0, 0, 0, 0, 0, 1, 0, 0},        // c6 = 0
        {0, 0, 0, 0, 0, 1, 0, 0, 0},        // c5 = 0
        {0, 0, 0, 0, 1, 0, 0, 0, 0},        // c4 = 0
    };
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 8; ++k) EXPECT_EQ(ModLinearSystem::SystemMatrix(r + 1, k + 1), atteso[r][k]) << r << k;
        EXPECT_EQ(ModLinearSystem::RightHandSide(r + 1), atteso[r][8]) << r;
    }
    // f = c1 x + 0.25 x^2 + c3 x^3 with f(1) = 1 and 6 c3 = -1
    EXPECT_NEAR(ModLinearSystem::Solution(2), 1.0 - 0.25 + 1.0 / 6.0, 1e-14);
    // The a0 row gives 2 c2 = 0.5, so c2 = 0.25. With c4 .. c7 at zero, the j1 row leaves 6 c3 =
    // -1.
    EXPECT_NEAR(ModLinearSystem::Solution(3), 0.25, 1e-14);
    EXPECT_NEAR(ModLinearSystem::Solution(4), -1.0 / 6.0, 1e-14);
}

// Jerk rows involve only c3 and up, which the zero rows already fix. For j1 alone the row becomes
// all zero, and two jerk rows both reduce to 6 c3, so each set is singular and raises error 11.
TEST_F(Poly7Sistema, SoloStrappiSistemaSingolare) {
    const char* insiemi[][6] = {{"A", "A", "1", "A", "A", "A"},
                                {"A", "A", "A", "A", "A", "1"},
                                {"A", "A", "1", "A", "A", "2"}};
    for (const auto& t : insiemi) {
        ModWin32::UltimoErrore = 0;
        // A marker value. It must survive the throw, which shows that no solution is copied out of
        // a failed system.
        ModLinearSystem::Solution(1) = 123.0;
        try {
            ModLeggi::CoefficientiPoly7SVAJ(t[0], t[1], t[2], t[3], t[4], t[5]);
            ADD_FAILURE() << "no error";
        } catch (const runtime::ErroreRuntime& e) {
            EXPECT_EQ(e.Number(), 11);
        }
        EXPECT_NE(ModLinearSystem::SystemError, 0);
        EXPECT_EQ(ModLinearSystem::Solution(1), 123.0);  // nothing read out of a failed system
    }
}

using CasoLeggePoly7 = CasoSulTratto;

class LeggePoly7 : public ProvaLegge, public ::testing::WithParamInterface<CasoLeggePoly7> {};

TEST_P(LeggePoly7, CondizioniNormalizzateSulTratto) {
    const CasoLeggePoly7& k = GetParam();
    // Both law names must give the same results on the same case, starting from S = 4.
    for (const char* nome : {"polin. 7° grado con condizioni su V,A,J", "polin. con condizioni su V,A,J"}) {
        ChiamataLegge c = ChiamataSulTratto(nome, k, 4.0);
        ASSERT_TRUE(c.Esegui());
        // S adds rise times f, while V and A are rise times f1 and f2. The conditions are scaled
        // by width over rise: 0.5 per degree over 30 degrees with rise 20 gives f'(0) = 0.75, so
        // V(0) = 15.
        EXPECT_NEAR(c.S, 4.0 + k.alzata * k.f, 1e-11);
        EXPECT_NEAR(c.V, k.alzata * k.f1, 1e-10);
        EXPECT_NEAR(c.A, k.alzata * k.f2, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, LeggePoly7,
    ::testing::Values(
        // v0 = 0.5 per degree over 30 degrees with rise 20: f'(0) = 0.75, V(0) = 15
        CasoLeggePoly7{"0.5,0,A,0,-0.01,A", 20, 10, 40, 0.0, 0.0, 0.75, 0.0},
        CasoLeggePoly7{"0.5,0,A,0,-0.01,A", 20, 10, 40, 0.3, 0.30673575, 1.3936125, 2.1645},
        CasoLeggePoly7{"0.5,0,A,0,-0.01,A", 20, 40, 10, 1.0, 1.0, 0.0, -0.45},
        CasoLeggePoly7{"0,0,0,0,0,0", -5, 0, 90, 0.3, 0.126036, 1.29654, 7.4088},
        CasoLeggePoly7{"1,A,A,A,A,A", 10, 0, 4, 0.0, 0.0, 0.4, 1.2},
        CasoLeggePoly7{"1,A,A,A,A,A", 10, 0, 4, 0.3, 0.174, 0.76, 1.2},
        CasoLeggePoly7{"1,A,A,A,A,A", -10, 0, 4, 0.0, 0.0, -0.4, 2.8},  // V(0) = v0 w for a return too
        CasoLeggePoly7{"A,A,A,A,A,A", 3, 0, 1, 0.3, 0.3, 1.0, 0.0},
        CasoLeggePoly7{"A,A,A,A,A,A", 3, 0, 1, 1.7, 1.7, 1.0, 0.0},  // no clamp
        // no width: every given condition becomes 0
        CasoLeggePoly7{"5,A,A,5,A,A", 2, 7, 7, 0.5, 0.5, 1.5, 0.0}));

// With zero rise, S stays at its start and V and A are zero. The formula is still the
// all-zero-conditions polynomial, even though only v0 was given.
TEST_F(Poly7Sistema, AlzataNullaTuttoAZero) {
    ChiamataLegge c{"polin. 7° grado con condizioni su V,A,J", "1,A,A,A,A,A", 4.0, 0.3, 0.0};
    c.XFine = 90;
    ASSERT_TRUE(c.Esegui());
    EXPECT_EQ(c.S, 4.0);
    EXPECT_EQ(c.V, 0.0);
    EXPECT_EQ(c.A, 0.0);
    // Each coefficient is bracketed and non-negative values carry a leading space. The constant
    // term is not bracketed.
    EXPECT_EQ(c.Tratti[0].Formula, " 0+( 0)*x+( 0)*x^2+( 0)*x^3+( 35)*x^4+(-84)*x^5+( 70)*x^6+(-20)*x^7");
}

// "0,A,A,0,A,A" solves to 3x^2 - 2x^3 on a segment from 0 to 1.
TEST_F(Poly7Sistema, TestoDelPolinomio) {
    ChiamataLegge c{"polin. 7° grado con condizioni su V,A,J", "0,A,A,0,A,A", 0.0, 0.3, 2.0};
    c.XFine = 90;
    ASSERT_TRUE(c.Esegui());
    EXPECT_EQ(c.Tratti[0].Formula, " 0+( 0)*x+( 3)*x^2+(-2)*x^3+( 0)*x^4+( 0)*x^5+( 0)*x^6+( 0)*x^7");
    EXPECT_EQ(c.Tratti[0].Inizio, 0.0);
    EXPECT_EQ(c.Tratti[0].Fine, 1.0);
    prova::VerificaRigheIntatte(c.Tratti, 1);
}

// The singular solve seen in the solver test is turned here into the bad-data message. S, V and A
// keep the sentinel and no formula is written.
TEST_F(Poly7Sistema, SoloStrappiDatiRifiutati) {
    for (const char* parametri : {"A,A,0.001,A,A,A", "A,A,A,A,A,-0.002", "A,A,1,A,A,1"}) {
        SCOPED_TRACE(parametri);
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;
        ChiamataLegge c{"polin. 7° grado con condizioni su V,A,J", parametri, 0.0, 0.3, 2.0};
        c.XFine = 90;
        EXPECT_FALSE(c.Esegui());
        ASSERT_FALSE(utente->messaggi.empty());
        EXPECT_EQ(utente->messaggi.back().testo,
                  "Hai inserito male i dati della legge polin. 7° grado con condizioni su V,A,J");
        EXPECT_EQ(c.S, Sentinella);
        EXPECT_EQ(c.V, Sentinella);
        EXPECT_EQ(c.A, Sentinella);
        EXPECT_EQ(c.Tratti[0].Formula, "");
    }
}

// Fewer than six comma-separated fields, the empty text included, stop with run-time error 5.
TEST_F(Poly7Sistema, TroppoPocheVirgoleErroreDiEsecuzione) {
    for (const char* parametri : {"0,0,0,0,0", ""}) {
        ChiamataLegge c{"polin. 7° grado con condizioni su V,A,J", parametri, 0.0, 0.3, 2.0};
        c.XFine = 90;
        ErroreSenzaUscite(c, 5);
    }
}

} // namespace
} // namespace provaleggi
