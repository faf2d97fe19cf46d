// Constant velocity with fillets on the development of a drum cam. Expected
// values: data/leggi_parametriche_attese.py (the tangent found from the geometry
// of the two circles, not from the law's angle formulas).
#include <gtest/gtest.h>

#include "ChiamataLegge.h"

namespace provaleggi {
namespace {

struct CasoRaggio {
    const char* parametri;
    double alzata, xFine, diametro;
    bool mm;
    double X;
    double y, v;  // S - SIniziale and V
};

class Raggio : public ProvaLegge, public ::testing::WithParamInterface<CasoRaggio> {};

TEST_P(Raggio, SpostamentoEVelocitaDallaGeometria) {
    const CasoRaggio& k = GetParam();
    ChiamataLegge c{"vel. costante con raccordi", k.parametri, 3.0, k.X, k.alzata};
    c.XFine = k.xFine;
    c.XInizio = 0.0;
    c.Diametro = k.diametro;
    c.Mm = k.mm;
    ASSERT_TRUE(c.Esegui());
    EXPECT_NEAR(c.S, 3.0 + k.y, 1e-9);
    EXPECT_NEAR(c.V, k.v, 1e-9);
    EXPECT_EQ(c.A, 0.0);
    EXPECT_EQ(c.Tratti[0].Formula, "");  // no equation form
    EXPECT_TRUE(utente->messaggi.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Raggio,
    ::testing::Values(
        // degrees, 0..90 on a diameter of 100: b = 78.54; m = 0.2588, first arc up to s = 1.253
        CasoRaggio{"5-5", 20, 90, 100, false, 0.0, 0.0, 0.0},
        CasoRaggio{"5-5", 20, 90, 100, false, 0.01, 0.06207029971751066, 12.492082968147457},
        CasoRaggio{"5-5", 20, 90, 100, false, 0.3, 5.934085883053258, 20.329570584733705},
        CasoRaggio{"5-5", 20, 90, 100, false, 0.5, 10.0, 20.329570584733705},
        CasoRaggio{"5-5", 20, 90, 100, false, 0.99, 19.93792970028249, 12.492082968147427},
        CasoRaggio{"5-5", 20, 90, 100, false, 1.0, 20.0, 0.0},
        // R1 = 10 before the first "-", R2 = 5 after the last one
        CasoRaggio{"10-5", 20, 90, 100, false, 0.02, 0.12414059943502131, 12.492082968147457},
        CasoRaggio{"10-5", 20, 90, 100, false, 0.5, 9.91622111322523, 20.502673320648608},
        CasoRaggio{"10-5", 20, 90, 100, false, 0.995, 19.984554887974753, 6.187616436486985},
        CasoRaggio{"10-7-5", 20, 90, 100, false, 0.5, 9.91622111322523, 20.502673320648608},
        CasoRaggio{"5-10", 20, 90, 100, false, 0.5, 10.083778886774766, 20.502673320648608},
        // millimetres: b = 90 whatever the diameter
        CasoRaggio{"5-5", 20, 90, 0, true, 0.5, 10.0, 20.25},
        CasoRaggio{"5-5", 20, 90, 0, true, 0.02, 0.28, 20.25},
        // a return goes down by the same curve
        CasoRaggio{"5-5", -20, 90, 100, false, 0.3, -5.934085883053258, -20.329570584733705},
        // radii larger than half the rise
        CasoRaggio{"15-15", 20, 90, 100, false, 0.5, 10.0, 21.05977854197391},
        CasoRaggio{"15-15", 20, 90, 100, false, 0.05, 0.5230996561117431, 21.05977854197391}));

using RaggioRifiuti = ProvaLegge;

TEST_F(RaggioRifiuti, SoloPerLaCammaACilindroConPunteria) {
    ChiamataLegge c{"raggio", "5-5", 0.0, 0.5, 20};
    c.Codice = 5;
    c.XFine = 90;
    c.Diametro = 100;
    EXPECT_FALSE(c.Esegui());
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo, "La legge 'raggio' non è applicabile a questa camma");
    EXPECT_EQ(utente->messaggi[0].stile, ui::vbOKOnly);
    EXPECT_EQ(utente->messaggi[0].titolo, "Rotavia");
    EXPECT_EQ(c.S, Sentinella);
    EXPECT_EQ(c.V, Sentinella);
    EXPECT_EQ(c.A, Sentinella);
}

TEST_F(RaggioRifiuti, RaggiScrittiMale) {
    for (const char* parametri : {"", "-5", "10", "-"}) {
        SCOPED_TRACE(parametri);
        utente->messaggi.clear();
        ChiamataLegge c{"vel. costante con raccordi", parametri, 0.0, 0.5, 20};
        c.XFine = 90;
        c.Diametro = 100;
        EXPECT_FALSE(c.Esegui());
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, "Hai inserito male i dati della legge vel. costante con raccordi");
        EXPECT_EQ(c.S, Sentinella);
    }
}

TEST_F(RaggioRifiuti, RaggiTroppoGrandiPerLaLarghezza) {
    // b^2 + h (h - 2 (R1 + R2)) = 100 + 20 (20 - 120) < 0
    ChiamataLegge c{"raggio", "30-30", 0.0, 0.5, 20};
    c.XInizio = 12.5;
    c.XFine = 22.5;
    c.Mm = true;
    EXPECT_FALSE(c.Esegui());
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo,
              "La legge di moto raggio è mal definita in alfa=  12.5\rProva a usare R1 o R2 più piccoli");
    EXPECT_EQ(utente->messaggi[0].titolo, "Possibile errore nel cinematismo - ");
    EXPECT_EQ(c.S, Sentinella);
}

TEST_F(RaggioRifiuti, RaggiDiversiCheSommanoLAlzata) {
    ChiamataLegge c{"raggio", "12-8", 0.0, 0.5, 20};
    c.XFine = 90;
    c.Mm = true;
    EXPECT_FALSE(c.Esegui());
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].titolo, "Possibile errore nel cinematismo - ");
}

TEST_F(RaggioRifiuti, PuntoCheUnArcoNonRaggiunge) {
    // h = R1 + R2 with equal radii: no straight piece, the first arc is meant to
    // reach b / 2 = 15 but a radius of 10 ends at 10: the square root fails.
    ChiamataLegge c{"raggio", "10-10", 0.0, 0.45, 20};
    c.XFine = 30;
    c.Mm = true;
    ErroreSenzaUscite(c, 5);
    // Within reach of the arc the same law is evaluated.
    c.X = 0.2;
    ASSERT_TRUE(c.Esegui());
    EXPECT_NEAR(c.S, 10.0 - std::sqrt(100.0 - 36.0), 1e-12);
}

} // namespace
} // namespace provaleggi
