// The Dudley laws. Expected values: data/leggi_parametriche_attese.py.
#include <gtest/gtest.h>

#include "ChiamataLegge.h"

namespace provaleggi {
namespace {

// One Dudley case: the "n|k" parameter text, X, and the normalised f, f', f'' that the test scales
// by the rise.
struct CasoDudley {
    const char* parametri;
    double X, f, f1, f2;  // S = SIniziale + h f, V = h f', A = h f''
};

class Dudley : public ProvaLegge, public ::testing::WithParamInterface<CasoDudley> {};

TEST_P(Dudley, FormaDiSalitaEDiContinuazione) {
    const CasoDudley& k = GetParam();
    // Fields in order: law, parameter text, start S (1), X, rise (5). The check is therefore S = 1
    // + 5f, and the tolerance widens from S to V to A.
    ChiamataLegge c{"Dudley", k.parametri, 1.0, k.X, 5.0};
    ASSERT_TRUE(c.Esegui());
    EXPECT_NEAR(c.S, 1.0 + 5.0 * k.f, 1e-10);
    EXPECT_NEAR(c.V, 5.0 * k.f1, 1e-9);
    EXPECT_NEAR(c.A, 5.0 * k.f2, 1e-8);
}

// "10|1" is the rise form: it starts at rest with no acceleration and ends with acceleration
// −3.28125. "10|0" mirrors it, starting at 3.28125 and ending at 0. At X = 0.5 the "10|" row
// expects the "10|0" values. The "10|0.5" and "10|-1" rows expect 1 − 0.40761…, which is the rise
// form's value there.
INSTANTIATE_TEST_SUITE_P(
    Casi, Dudley,
    ::testing::Values(
        CasoDudley{"10|1", 0.0, 0.0, 0.0, 0.0},
        CasoDudley{"10|1", 0.25, 0.16687747894320637, 1.500473110936582, 4.825916346162558},
        CasoDudley{"10|1", 0.75, 0.8974641241366044, 0.8201870368793607, -3.276828769594431},
        CasoDudley{"10|1", 1.0, 1.0, 0.0, -3.28125},
        CasoDudley{"10|0", 0.0, 0.0, 0.0, 3.28125},
        CasoDudley{"10|0", 0.5, 0.40761375427246094, 1.5933609008789062, 2.5138092041015625},
        CasoDudley{"10|0", 1.0, 1.0, 0.0, 0.0},
        CasoDudley{"10|", 0.5, 0.40761375427246094, 1.5933609008789062, 2.5138092041015625},  // k reads 0
        CasoDudley{"10|0.5", 0.5, 0.5923862457275391, 1.5933609008789062, -2.5138092041015625},
        CasoDudley{"10|-1", 0.5, 0.5923862457275391, 1.5933609008789062, -2.5138092041015625},
        CasoDudley{"4|1", 0.5, 0.3766741071428572, 1.6875, 2.0892857142857153},
        CasoDudley{"4|7", 1.0, 1.0, 0.0, -6.857142857142857},
        CasoDudley{"4|0", 0.75, 0.9364471435546874, 0.7075195312499998, -4.6464843750000036},
        CasoDudley{"7.5|1", 0.25, 0.12567766859978802, 1.238665576349494, 5.630993882795996},
        CasoDudley{"7.5|0", 0.75, 0.8743223314002119, 1.238665576349494, -5.630993882795996}));

using DudleyParametri = ProvaLegge;

TEST_F(DudleyParametri, TestoVuotoDiventaIlPredefinitoERestaAlChiamante) {
    ChiamataLegge vuota{"Dudley", "", 0.0, 0.25, 1.0};
    ASSERT_TRUE(vuota.Esegui());
    // An empty text is replaced by "10|1" and written back into Parametri, so the caller sees the
    // default it got.
    EXPECT_EQ(vuota.Parametri, "10|1");
    EXPECT_EQ(vuota.Tratti[0].Formula,
              "1+(-1.640625)*(1-x)^2+( 3.609375)*(1-x)^( 10)+(-4.375)*(1-x)^( 12)+( 1.40625)*(1-x)^( 14)");

    // The same values as the fixed law in its rise form.
    ChiamataLegge fissa{"Dudley 2-10-12-14", "", 0.0, 0.25, 1.0};
    ASSERT_TRUE(fissa.Esegui());
    EXPECT_NEAR(vuota.S, fissa.S, 1e-14);
    EXPECT_NEAR(vuota.V, fissa.V, 1e-13);
    EXPECT_NEAR(vuota.A, fissa.A, 1e-12);
}

TEST_F(DudleyParametri, TestoDellaFormaDiContinuazione) {
    ChiamataLegge c{"Dudley", "10|0", 0.0, 0.25, 1.0};
    ASSERT_TRUE(c.Esegui());
    EXPECT_EQ(c.Tratti[0].Formula,
              "-((-1.640625)*x^2+( 3.609375)*x^( 10)+(-4.375)*x^( 12)+( 1.40625)*x^( 14))");
    // A text that was given stays exactly as written.
    EXPECT_EQ(c.Parametri, "10|0");
}

TEST_F(DudleyParametri, ErroriDiEsecuzione) {
    struct {
        const char* parametri;
        double X;
        int errore;
        bool scrittoS, scrittoV;
    } casi[] = {
        {"10", 0.5, 5, false, false},     // no "|"
        {"2|1", 0.5, 11, false, false},   // D = 0
        {"7.5|1", 1.5, 5, false, false},  // negative base, fractional power
        {"7.5|0", -0.5, 5, false, false},
        {"1|1", 1.0, 5, true, true},      // 0^(p - 2) = 0^-1 only in A
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.parametri);
        // UltimoErrore is reset before each case so that ErroreRiportato cannot return a code left
        // by the previous row.
        ModWin32::UltimoErrore = 0;
        ChiamataLegge c{"Dudley", k.parametri, 0.0, k.X, 1.0};
        // Esegui still returns true on these errors; the error shows only through ErroreRiportato.
        // Outputs that were not reached keep Sentinella, row 0 gets no formula, and Parametri is
        // left as given.
        EXPECT_TRUE(c.Esegui());
        EXPECT_EQ(ErroreRiportato(), k.errore);
        EXPECT_EQ(c.Parametri, k.parametri);
        EXPECT_EQ(c.S != Sentinella, k.scrittoS);
        EXPECT_EQ(c.V != Sentinella, k.scrittoV);
        EXPECT_EQ(c.A, Sentinella);
        EXPECT_EQ(c.Tratti[0].Formula, "");
    }
}

struct CasoDudleyFissa {
    const char* precedente;
    double X, f, f1, f2;
};

class DudleyFissa : public ProvaLegge, public ::testing::WithParamInterface<CasoDudleyFissa> {};

TEST_P(DudleyFissa, ContinuazioneSoloDopoLaStessaLegge) {
    const CasoDudleyFissa& k = GetParam();
    ChiamataLegge c{"Dudley 2-10-12-14", "", 1.0, k.X, 5.0};
    c.Precedente = k.precedente;
    ASSERT_TRUE(c.Esegui());
    EXPECT_NEAR(c.S, 1.0 + 5.0 * k.f, 1e-10);
    EXPECT_NEAR(c.V, 5.0 * k.f1, 1e-9);
    EXPECT_NEAR(c.A, 5.0 * k.f2, 1e-8);
    // The continuation form is expected only when Precedente equals "Dudley 2-10-12-14" exactly.
    // The rows with lowercase "dudley 2-10-12-14" or plain "Dudley" expect the rise form.
    const bool continua = std::string(k.precedente) == "Dudley 2-10-12-14";
    EXPECT_EQ(c.Tratti[0].Formula, continua ? "1-1/64*(64-105*x^2+231*x^10-280*x^12+90*x^14)"
                                            : "1/64*(64-105*(1-x)^2+231*(1-x)^10-280*(1-x)^12+90*(1-x)^14)");
}

// After the same law the curve starts with acceleration 3.28125 and ends at rest with none. After
// anything else it starts with none and ends at −3.28125.
INSTANTIATE_TEST_SUITE_P(
    Casi, DudleyFissa,
    ::testing::Values(
        CasoDudleyFissa{"Dudley 2-10-12-14", 0.0, 0.0, 0.0, 3.28125},
        CasoDudleyFissa{"Dudley 2-10-12-14", 0.75, 0.8331225210567936, 1.500473110936582, -4.825916346162558},
        CasoDudleyFissa{"Dudley 2-10-12-14", 1.0, 1.0, 0.0, 0.0},
        CasoDudleyFissa{"", 0.0, 0.0, 0.0, 0.0},
        CasoDudleyFissa{"", 0.5, 0.5923862457275391, 1.5933609008789062, -2.5138092041015625},
        CasoDudleyFissa{"dudley 2-10-12-14", 1.0, 1.0, 0.0, -3.28125},
        CasoDudleyFissa{"Dudley", 0.75, 0.8974641241366044, 0.8201870368793607, -3.276828769594431}));

} // namespace
} // namespace provaleggi
