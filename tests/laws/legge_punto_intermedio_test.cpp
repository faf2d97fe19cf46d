// The sixth-degree rise through an intermediate point. Expected values:
// data/leggi_parametriche_attese.py (exact rational elimination).
#include <gtest/gtest.h>

#include "ChiamataLegge.h"

namespace provaleggi {
namespace {

using CasoPunto = CasoSulTratto;

class PuntoIntermedio : public ProvaLegge, public ::testing::WithParamInterface<CasoPunto> {};

TEST_P(PuntoIntermedio, PassaPerIlPunto) {
    const CasoPunto& k = GetParam();
    ChiamataLegge c = ChiamataSulTratto("polin. per punto intermedio", k, -1.0);
    ASSERT_TRUE(c.Esegui());
    const double tolleranza = 1e-10 * std::fabs(k.alzata) * (1.0 + std::fabs(k.f2));
    EXPECT_NEAR(c.S, -1.0 + k.alzata * k.f, tolleranza);
    EXPECT_NEAR(c.V, k.alzata * k.f1, tolleranza);
    EXPECT_NEAR(c.A, k.alzata * k.f2, tolleranza);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, PuntoIntermedio,
    ::testing::Values(
        // xm = 0.5, ym = 0.5: 10x^3 - 15x^4 + 6x^5
        CasoPunto{"45;20", 40, 0, 90, 0.1, 0.00856, 0.243, 4.32},
        CasoPunto{"45;20", 40, 0, 90, 0.5, 0.5, 1.875, 0.0},
        CasoPunto{"45;20", 40, 0, 90, 1.0, 1.0, 0.0, 0.0},
        // the preset on 90 with a rise of 40: xm = 0.1, ym = 0.25
        CasoPunto{"9;10", 40, 0, 90, 0.1, 0.25, 6.6814, 102.68444444444445},
        CasoPunto{"9;10", 40, 0, 90, 0.5, 5.674897119341564, 1.875, -124.19753086419753},
        CasoPunto{"9;10", 40, 90, 0, 0.5, 5.674897119341564, 1.875, -124.19753086419753},
        // a return with q of the same sign: the same shape
        CasoPunto{"9;-10", -40, 0, 90, 0.5, 5.674897119341564, 1.875, -124.19753086419753},
        CasoPunto{"3;1;7", 2, 10, 20, 0.1, 0.035081399416909624, 0.9502373177842567, 15.125014577259476},
        CasoPunto{"3;1", 2, 10, 20, 0.0, 0.0, 0.0, 0.0}));

using PuntoIntermedioCasi = ProvaLegge;

TEST_F(PuntoIntermedioCasi, TestoDeiCoefficienti) {
    ChiamataLegge c{"polin. per punto intermedio", "3;1", 0.0, 0.5, 2.0};
    c.XInizio = 10;
    c.XFine = 20;
    ASSERT_TRUE(c.Esegui());
    // a3 .. a6 = 46.3805204621531, -124.141561386459, 115.141561386459, -36.3805204621531
    EXPECT_EQ(c.Tratti[0].Formula,
              " 46.3805204621531*x^3+(-124.141561386459)*x^4+( 115.141561386459)*x^5+(-36.3805204621531)*x^6");
    prova::VerificaRigheIntatte(c.Tratti, 1);
}

TEST_F(PuntoIntermedioCasi, ErroriDiEsecuzioneSenzaUscite) {
    struct {
        const char* parametri;
        double alzata, xFine;
        int errore;
    } casi[] = {
        {"", 40, 90, 5},       // no ";"
        {"9", 40, 90, 5},
        {"9;10", 0, 90, 11},   // no rise
        {"9;10", 40, 0, 11},   // no width
        {"0;10", 40, 90, 11},  // the point at the start: singular
        {"90;10", 40, 90, 11}, // the point at the end: singular
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.parametri);
        ChiamataLegge c{"polin. per punto intermedio", k.parametri, 0.0, 0.5, k.alzata};
        c.XFine = k.xFine;
        ErroreSenzaUscite(c, k.errore);
    }
}

} // namespace
} // namespace provaleggi
