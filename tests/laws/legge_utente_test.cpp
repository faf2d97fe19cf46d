// The user law: the expression made ready for the evaluator, its value, and the
// law's forward differences. Expected values worked out by hand (the
// differences of the preset in data/leggi_parametriche_attese.py terms:
// f(2h) - 2 f(h) + f(0) over h^2 for f = 10x^3 - 15x^4 + 6x^5).
#include <gtest/gtest.h>

#include "ChiamataLegge.h"
#include "laws/Famiglie.h"
#include "numeric/Evaluator.h"

namespace provaleggi {
namespace {

struct CasoTesto {
    const char* espressione;
    double x;
    const char* testo;
};

class PreparaUtente : public ::testing::TestWithParam<CasoTesto> {};

TEST_P(PreparaUtente, SostituzioneDiX) {
    const CasoTesto& k = GetParam();
    EXPECT_EQ(ModLeggi::PreparaLeggeUtente(k.espressione, k.x), k.testo);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, PreparaUtente,
    ::testing::Values(
        CasoTesto{"10*x^3-15*x^4+6*x^5", 0.5, "10*0.5^3-15*0.5^4+6*0.5^5"},
        CasoTesto{"EXP(X)-1", 0, "exp(0)-1"},              // the x of exp stays
        CasoTesto{"fix(x)+max(x)", 0.5, "fix(0.5)+ma0.5(0.5)"},  // only after "e" or "i"
        CasoTesto{"xx", 0.5, "0.50.5"},                    // the second x follows the value
        CasoTesto{"x^.5", 0.25, "0.25^0.5"},
        CasoTesto{".5/x", 2, "0.5/2"},
        CasoTesto{"(.5+x)*.2-.1/.4", 3, "(0.5+3)*0.2-0.1/0.4"},
        CasoTesto{"2-x", -0.5, "2-(-0.5)"},                // a negative value in brackets
        CasoTesto{"x^2", -1e-6, "(-1*10^(-06))^2"},
        CasoTesto{"x", 1e-6, "(1*10^(-06))"},              // exponent form of x
        CasoTesto{"X*2", 1.5e16, "(1.5*10^(+16))*2"},
        CasoTesto{"SIN(PI*X)", 0.125, "sin(pi*0.125)"}));

using LeggeUtente = ProvaLegge;

TEST_F(LeggeUtente, ValoreDellEspressione) {
    struct {
        const char* espressione;
        double x, valore;
    } casi[] = {{"10*x^3-15*x^4+6*x^5", 0.5, 0.5}, {"EXP(X)-1", 0, 0}, {"x^.5", 0.25, 0.5},
                {".5/x", 2, 0.25}, {"x*1000000", 1e-6, 1}, {"2-x", -0.5, 2.5},
                {"x^2", -0.5, 0.25}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.espressione);
        RisultatoValutazione = -1;
        EXPECT_NEAR(ModLeggi::ValutaLeggeUtente(k.espressione, k.x), k.valore, 1e-12);
        EXPECT_NEAR(RisultatoValutazione, k.valore, 1e-12);
    }
    EXPECT_TRUE(utente->messaggi.empty());
}

TEST_F(LeggeUtente, PresetConDifferenzeInAvanti) {
    // At X = 0: f(h) / h = 10 h^2 - 15 h^3 + 6 h^4, and
    // (f(2h) - 2 f(h)) / h^2 = 60 h - 210 h^2 + 180 h^3, with h = 1E-06.
    ChiamataLegge c{"utente", "10*x^3-15*x^4+6*x^5", 3.0, 0.0, 2.0};
    ASSERT_TRUE(c.Esegui());
    EXPECT_EQ(c.S, 3.0);
    EXPECT_NEAR(c.V, 2.0 * 1e-11, 1e-16);
    EXPECT_NEAR(c.A, 2.0 * (60e-6 - 210e-12), 1e-11);
    EXPECT_EQ(c.Tratti[0].Formula, "10*x^3-15*x^4+6*x^5");

    c.X = 0.5;
    ASSERT_TRUE(c.Esegui());
    EXPECT_NEAR(c.S, 4.0, 1e-12);
    EXPECT_NEAR(c.V, 2.0 * 1.875, 1e-5);   // forward: 1.875 + f''(0.5) h / 2, f''(0.5) = 0
    EXPECT_NEAR(c.A, 0.0, 1e-3);
}

TEST_F(LeggeUtente, CostanteEdX) {
    ChiamataLegge costante{"utente", "0.25", 1.0, 0.4, 8.0};
    ASSERT_TRUE(costante.Esegui());
    EXPECT_EQ(costante.S, 3.0);
    EXPECT_EQ(costante.V, 0.0);
    EXPECT_EQ(costante.A, 0.0);

    ChiamataLegge lineare{"utente", "X", 1.0, 0.4, 8.0};
    ASSERT_TRUE(lineare.Esegui());
    EXPECT_NEAR(lineare.S, 1.0 + 0.4 * 8.0, 1e-12);
    EXPECT_NEAR(lineare.V, 8.0, 1e-8);
    EXPECT_NEAR(lineare.A, 0.0, 1e-1);
    // Outside 0..1 too, without a range test.
    lineare.X = 1.5;
    ASSERT_TRUE(lineare.Esegui());
    EXPECT_NEAR(lineare.S, 13.0, 1e-12);
}

TEST_F(LeggeUtente, IlTestoDelPezzoEQuelloScritto) {
    ChiamataLegge c{"utente", "  X^.5 + Sin(pi*X)/10", 0.0, 0.3, 1.0};
    ASSERT_TRUE(c.Esegui());
    EXPECT_EQ(c.Tratti[0].Formula, "  X^.5 + Sin(pi*X)/10");
    EXPECT_EQ(c.Parametri, "  X^.5 + Sin(pi*X)/10");
    prova::VerificaRigheIntatte(c.Tratti, 1);
}

TEST_F(LeggeUtente, EspressioneIlleggibileDaIlValoreDelValutatore) {
    // Whatever the evaluator gives with its error code, silently; the law still
    // returns True with finite outputs.
    for (const char* espressione : {"10*x^3+", "((x", "x)*2", "foo(x)", "1/(x-x)", ""}) {
        SCOPED_TRACE(espressione);
        Evaluator diretto;
        const double atteso = diretto.Evaluate(ModLeggi::PreparaLeggeUtente(espressione, 0.5), true);
        EXPECT_NE(diretto.Error(), 0);
        EXPECT_EQ(ModLeggi::ValutaLeggeUtente(espressione, 0.5), atteso);

        ChiamataLegge c{"utente", espressione, 1.0, 0.5, 2.0};
        EXPECT_TRUE(c.Esegui());
        EXPECT_EQ(c.S, 1.0 + 2.0 * atteso);
        EXPECT_TRUE(std::isfinite(c.V));
        EXPECT_TRUE(std::isfinite(c.A));
    }
    EXPECT_TRUE(utente->messaggi.empty());
}

} // namespace
} // namespace provaleggi
