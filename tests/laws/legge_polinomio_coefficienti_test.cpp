// The law by coefficients and its record's text form. Expected values:
// data/leggi_parametriche_attese.py.
#include <gtest/gtest.h>

#include "ChiamataLegge.h"
#include "laws/ModFormPolinomio.h"

namespace provaleggi {
namespace {

TEST(LeggiPolinomio, SediciCampiNellOrdineDelRecord) {
    const PolinomioLegge p =
        ModForm::LeggiPolinomio("-1,0.5,2,-3,1.5,4,0,5,3,6,.25,7,8,9,10,0");
    EXPECT_TRUE(p.Condizioni);
    EXPECT_EQ(p.Coefficiente1, 0.5);
    EXPECT_EQ(p.Esponente1, 2);
    EXPECT_EQ(p.Coefficiente2, -3);
    EXPECT_EQ(p.Esponente2, 1.5);
    EXPECT_EQ(p.Coefficiente3, 4);
    EXPECT_EQ(p.Esponente3, 0);
    EXPECT_EQ(p.Coefficiente4, 5);
    EXPECT_EQ(p.Esponente4, 3);
    EXPECT_EQ(p.Coefficiente5, 6);
    EXPECT_EQ(p.Esponente5, 0.25);
    EXPECT_EQ(p.V0, 7);
    EXPECT_EQ(p.A0, 8);
    EXPECT_EQ(p.V1, 9);
    EXPECT_EQ(p.A1, 10);
    EXPECT_FALSE(p.Raccordo);
}

TEST(LeggiPolinomio, CampiComeNumeriIniziali) {
    // The apostrophe makes the first field 0; a field that is no number reads
    // 0; the last field is everything after the fifteenth ",".
    const PolinomioLegge p = ModForm::LeggiPolinomio("'-1,abc,2 x,,1e1,0,0,0,0,0,0,0,0,0,0,-1,5");
    EXPECT_FALSE(p.Condizioni);
    EXPECT_EQ(p.Coefficiente1, 0);
    EXPECT_EQ(p.Esponente1, 2);
    EXPECT_EQ(p.Coefficiente2, 0);
    EXPECT_EQ(p.Esponente2, 10);
    EXPECT_TRUE(p.Raccordo);  // "-1,5" reads -1
}

TEST(LeggiPolinomio, TroppoPocheVirgoleErroreDiEsecuzione) {
    try {
        ModForm::LeggiPolinomio("0,1,2,0,0,0,0,0,0,0,0,0,0,0,0");  // fourteen ","
        FAIL() << "no error";
    } catch (const runtime::ErroreRuntime& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    EXPECT_NO_THROW(ModForm::LeggiPolinomio("0,1,2,0,0,0,0,0,0,0,0,0,0,0,0,"));
}

struct CasoCoefficienti {
    const char* parametri;
    double xInizio, xFine, X;
    double s, v, a;  // S - SIniziale, V, A
};

class PolinomioCoefficienti : public ProvaLegge, public ::testing::WithParamInterface<CasoCoefficienti> {};

TEST_P(PolinomioCoefficienti, SommaDiPotenzeDellAscissa) {
    const CasoCoefficienti& k = GetParam();
    // The rise has no part in it.
    for (double alzata : {1.0, -35.0}) {
        ChiamataLegge c{"polinomiale per coefficienti o condizioni al contorno", k.parametri, 7.0, k.X, alzata};
        c.XInizio = k.xInizio;
        c.XFine = k.xFine;
        ASSERT_TRUE(c.Esegui());
        EXPECT_NEAR(c.S, 7.0 + k.s, 1e-10);
        EXPECT_NEAR(c.V, k.v, 1e-9);
        EXPECT_NEAR(c.A, k.a, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, PolinomioCoefficienti,
    ::testing::Values(
        CasoCoefficienti{"0,0.5,2,0,0,0,0,0,0,0,0,0,0,0,0,0", 10, 30, 0.5, 50, 200, 400},
        CasoCoefficienti{"0,0.5,2,0,0,0,0,0,0,0,0,0,0,0,0,0", 10, 30, 1.0, 200, 400, 400},
        CasoCoefficienti{"0,0.5,2,0,0,0,0,0,0,0,0,0,0,0,0,0", 30, 10, 0.5, 50, 200, 400},
        CasoCoefficienti{"'0,0.5,2,0,0,0,0,0,0,0,0,0,0,0,0,0", 10, 30, 0.5, 50, 200, 400},
        CasoCoefficienti{"-1,3,0,0.25,1,0,0,0,0,0,0,1,2,3,4,-1", 0, 8, 0.5, 4, 2, 0},
        CasoCoefficienti{"0,0.01,3,-0.002,2.5,0,0,0,0,0,0,0,0,0,0,0", 0, 40, 0.75, 260.140993964907,
                         1047.13664654969, 2814.2732930993798},
        // a constant term adds to S everywhere and nothing to V and A
        CasoCoefficienti{"0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0", 0, 8, 0.0, 3, 0, 0}));

using PolinomioCoefficientiCasi = ProvaLegge;

TEST_F(PolinomioCoefficientiCasi, AlPrimoPuntoLeDerivateDelPolinomio) {
    // S = 2t + t^2 on a width of 5: dS/dX = 5 (2 + 2t), d2S/dX2 = 50; at t = 0
    // the linear term gives the slope and the square term the curvature.
    ChiamataLegge c{"polinomiale per coefficienti o condizioni al contorno", "0,2,1,1,2,0,0,0,0,0,0,0,0,0,0,0",
                    0.0, 0.0, 1.0};
    c.XFine = 5;
    ASSERT_TRUE(c.Esegui());
    EXPECT_EQ(c.S, 0.0);
    EXPECT_EQ(c.V, 10.0);
    EXPECT_EQ(c.A, 50.0);
}

TEST_F(PolinomioCoefficientiCasi, TestoDelPolinomioMemorizzato) {
    for (const char* parametri : {"0,0.5,2,0,0,0,0,0,0,0,0,0,0,0,0,0", "'0,0.5,2,0,0,0,0,0,0,0,0,0,0,0,0,0"}) {
        ChiamataLegge c{"polinomiale per coefficienti o condizioni al contorno", parametri, 0.0, 0.3, 1.0};
        c.XInizio = 10;
        c.XFine = 30;
        ASSERT_TRUE(c.Esegui());
        // The stored polynomial in t = 20 x, the abscissa from the segment's start.
        EXPECT_EQ(c.Tratti[0].Formula, "( .5)*(( 20)*x)^( 2)+( 0)*(( 20)*x)^( 0)+( 0)*(( 20)*x)^( 0)+( 0)*(( 20)*x)^( "
                                       "0)+( 0)*(( 20)*x)^( 0)");
        EXPECT_EQ(c.Tratti[0].Inizio, 0.0);
        EXPECT_EQ(c.Tratti[0].Fine, 1.0);
    }
    // On the unit segment with a unit rise the stored polynomial is the piece itself.
    ChiamataLegge c{"polinomiale per coefficienti o condizioni al contorno",
                    "0,-15,1.25,0.001,3,0,0,0,0,0,0,0,0,0,0,0", 0.0, 0.3, 1.0};
    ASSERT_TRUE(c.Esegui());
    EXPECT_EQ(c.Tratti[0].Formula, "(-15)*x^( 1.25)+( .001)*x^( 3)+( 0)*x^( 0)+( 0)*x^( 0)+( 0)*x^( 0)");
    // Another rise divides it: the piece is the displacement per unit of rise.
    ChiamataLegge d{"polinomiale per coefficienti o condizioni al contorno",
                    "0,-15,1.25,0.001,3,0,0,0,0,0,0,0,0,0,0,0", 0.0, 0.3, -4.0};
    ASSERT_TRUE(d.Esegui());
    EXPECT_EQ(d.Tratti[0].Formula, "((-15)*x^( 1.25)+( .001)*x^( 3)+( 0)*x^( 0)+( 0)*x^( 0)+( 0)*x^( 0))/(-4)");
}

TEST_F(PolinomioCoefficientiCasi, AttraversoLaValutazioneNormalizzata) {
    std::string parametri = "0,0.5,2,0,0,0,0,0,0,0,0,0,0,0,0,0";
    double X = 0.4, V = 0, A = 0;
    const double s = ModLeggi::CalcolaLeggeNormalizzata(X, "polinomiale per coefficienti o condizioni al contorno",
                                                        parametri, V, A);
    EXPECT_DOUBLE_EQ(s, 0.5 * 0.4 * 0.4);
    EXPECT_DOUBLE_EQ(V, 0.4);
    EXPECT_DOUBLE_EQ(A, 1.0);
}

TEST_F(PolinomioCoefficientiCasi, ErroriDiEsecuzioneSenzaUscite) {
    struct {
        const char* parametri;
        double X;
        int errore;
    } casi[] = {
        {"0,0.5,2,0,0,0", 0.5, 5},                            // too few fields
        {"", 0.5, 5},
        {"0,1,-1,0,0,0,0,0,0,0,0,0,0,0,0,0", 0.0, 5},         // 0 to a negative power
        {"0,1,0.5,0,0,0,0,0,0,0,0,0,0,0,0,0", -0.5, 5},       // negative base, fractional power
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.parametri);
        ChiamataLegge c{"polinomiale per coefficienti o condizioni al contorno", k.parametri, 0.0, k.X, 1.0};
        c.XFine = 10;
        ErroreSenzaUscite(c, k.errore);
    }
}

} // namespace
} // namespace provaleggi
