// Peisekah polynomials and "Norvelt 3-5". Expected values:
// data/leggi_parametriche_attese.py.
#include <gtest/gtest.h>

#include "ChiamataLegge.h"

namespace provaleggi {
namespace {

using PeisekahNorvelt = ProvaLegge;

// The two names must give bit-identical S, V and A, including at X = 1.3 outside the stroke. The
// formula text is the same single polynomial whatever X is.
TEST_F(PeisekahNorvelt, Peisekah56789ComeIlPolinomio56789) {
    for (double X : {0.0, 0.2, 0.5, 0.9, 1.0, 1.3}) {
        ChiamataLegge a{"Peisekah 5-6-7-8-9", "", 1.0, X, 3.0};
        ChiamataLegge b{"polin. 5-6-7-8-9", "", 1.0, X, 3.0};
        ASSERT_TRUE(a.Esegui());
        ASSERT_TRUE(b.Esegui());
        EXPECT_EQ(a.S, b.S);
        EXPECT_EQ(a.V, b.V);
        EXPECT_EQ(a.A, b.A);
        EXPECT_EQ(a.Tratti[0].Formula, "126*x^5-420*x^6+540*x^7-315*x^8+70*x^9");
    }
}

TEST_F(PeisekahNorvelt, Peisekah567891011) {
    // f = 336x^5 - 1890x^6 + 4740x^7 - 6615x^8 + 5320x^9 - 2310x^10 + 420x^11
    struct {
        double X, f, f1, f2;
    } casi[] = {{0.0, 0.0, 0.0, 0.0}, {0.5, 0.5, 2.05078125, 0.0}, {1.0, 1.0, 0.0, 0.0},
                {0.25, 0.07326030731201172, 1.0057640075683594, 7.873077392578125}};
    for (const auto& k : casi) {
        ChiamataLegge c{"Peisekah 5-6-7-8-9-10-11", "", 1.0, k.X, 2.0};
        ASSERT_TRUE(c.Esegui());
        EXPECT_NEAR(c.S, 1.0 + 2.0 * k.f, 1e-12);
        EXPECT_NEAR(c.V, 2.0 * k.f1, 1e-11);
        EXPECT_NEAR(c.A, 2.0 * k.f2, 1e-10);
        EXPECT_EQ(c.Tratti[0].Formula, "336*x^5-1890*x^6+4740*x^7-6615*x^8+5320*x^9-2310*x^10+420*x^11");
    }
}

struct CasoNorvelt {
    double X, f, f1, f2;
};

class Norvelt : public ProvaLegge, public ::testing::WithParamInterface<CasoNorvelt> {};

// Both names are checked against the same expected table, with start S −2 and rise 4.
TEST_P(Norvelt, TreZone) {
    const CasoNorvelt& k = GetParam();
    for (const char* nome : {"Norvelt 3-5", "polin. 3-5"}) {
        ChiamataLegge c{nome, "", -2.0, k.X, 4.0};
        ASSERT_TRUE(c.Esegui());
        EXPECT_NEAR(c.S, -2.0 + 4.0 * k.f, 1e-9);
        EXPECT_NEAR(c.V, 4.0 * k.f1, 1e-8);
        EXPECT_NEAR(c.A, 4.0 * k.f2, 1e-7);
    }
}

// At 0.05, inside the first zone, 178.76778·0.05⁴ − 742.57426·0.05⁵ ≈ 0.0011173 − 0.0002321 =
// 0.00088524, the expected f. At X = 1 the rounded zone constants leave V and A of about 1e-5 and
// 2e-5 per unit rise. At −0.2 the expected value is far outside 0 to 1: X is not clamped.
INSTANTIATE_TEST_SUITE_P(Casi, Norvelt,
                         ::testing::Values(CasoNorvelt{0.0, 0.0, 0.0, 0.0},
                                           CasoNorvelt{0.05, 0.0008852441687500002, 0.06617844437500002, 3.5065977499999996},
                                           CasoNorvelt{0.1, 0.010451035400000001, 0.34378399000000015, 6.600648399999997},
                                           CasoNorvelt{0.3, 0.18921891999999998, 1.3338834, 3.3003300000000007},
                                           CasoNorvelt{0.5, 0.5, 1.6639164000000002, 0.0},
                                           CasoNorvelt{0.9, 0.98954896, 0.34378439999999966, -6.600660000000001},
                                           CasoNorvelt{0.95, 0.99911475583125, 0.06618746937601827, -3.506578750004337},
                                           CasoNorvelt{1.0, 1.0, 9.999999747378752e-06, 2.0000001313746907e-05},
                                           CasoNorvelt{-0.2, 1478.0695140351995, -6463.36703192, 22574.2591832}));

// Three zones: [0, 0.1], [0.1, 0.9] and [0.9, 1]. Row 3 stays empty. The middle piece's linear
// coefficient 1.6639164 is the velocity per unit rise at 0.5.
TEST_F(PeisekahNorvelt, NorveltTrePezziQualunqueSiaX) {
    for (double X : {0.05, 0.5, 0.97}) {
        ChiamataLegge c{"Norvelt 3-5", "", 0.0, X, 1.0};
        ASSERT_TRUE(c.Esegui());
        EXPECT_EQ(c.Tratti[0].Formula, "(178.76778*x^4-742.57426*x^5)");
        EXPECT_EQ(c.Tratti[0].Inizio, 0.0);
        EXPECT_EQ(c.Tratti[0].Fine, 0.1);
        EXPECT_EQ(c.Tratti[1].Formula, "(-2.750275*(x-0.5)^3+1.6639164*(x-0.5)+0.5)");
        EXPECT_EQ(c.Tratti[1].Inizio, 0.1);
        EXPECT_EQ(c.Tratti[1].Fine, 1.0 - 0.1);
        EXPECT_FALSE(c.Tratti[2].Formula.empty());
        EXPECT_EQ(c.Tratti[2].Inizio, 1.0 - 0.1);
        EXPECT_EQ(c.Tratti[2].Fine, 1.0);
        EXPECT_EQ(c.Tratti[3].Formula, "");
    }
}

} // namespace
} // namespace provaleggi
