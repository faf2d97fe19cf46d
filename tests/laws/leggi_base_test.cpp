// Dwell, harmonic, cycloidal, constant velocity, constant acceleration and its
// halves, with the start-end fractions of harmonic and cycloidal.
#include <vector>

#include "ProvaLeggi.h"

using namespace prova;

namespace {

// S, V, A worked out by data/casi_leggi.py from the laws' formulas (NW: not written).
const Caso CasiBase[] = {
    {"sosta", "", 1.0, 5.0, 0.7, 1.0, 0.0, 0.0},
    {"armonica", "", 2.0, 3.0, 0.5, 3.4999999999999973, 4.712388980384685, 2.391717876296379e-14},
    {"armonica", "", 2.0, 3.0, 0.25, 2.4393398282201777, 3.3321622036187684, 10.468296299458308},
    {"har", "0", 2.0, 3.0, 0.8, 4.713525491562419, 2.7698727457356913, -11.977016532358554},
    {"armonica", "0-0.5", 2.0, 3.0, 1.0, 5.0, 4.712388980384692, 1.1958589381481913e-14},
    {"armonica", "0.2-0.8", 0.0, 1.0, 0.3, 0.2724865143475173, 1.0831585731288, 0.8083685157490528},
    {"armonica", "+0.2-0.8", 0.0, 1.0, 0.3, 0.2724865143475173, 1.0831585731288, 0.8083685157490528},
    {"armonica", "0.8-0.2", 0.0, 1.0, 0.3, 0.2724865143475173, 1.0831585731288, 0.8083685157490528},
    {"armonica", "'0.2-0.8", 0.0, 1.0, 0.3, 0.149822457954429, 0.951043872206313, 2.5453406337964264},
    {"armonica", "'+0.2-0.8", 0.0, 1.0, 0.3, 0.2724865143475173, 1.0831585731288, 0.8083685157490528},
    {"armonica", "-0.2-0.8", 0.0, 1.0, 0.6, 0.36769509350803126, 1.2110997903035485, 1.9219565776795666},
    {"armonica", "-0.5-1.5", 1.0, -2.0, 0.4, 0.6180339887498949, -1.8465818304904569, -3.9923388441195335},
    {"har", "", 2.0, 3.0, 1.2, NW, NW, NW},
    {"cicloide", "", 0.0, 10.0, 0.25, 0.9084505690810442, 9.999999999999975, 62.83185307179574},
    {"cyc", "", 5.0, -4.0, 0.6, 2.2258042864845486, -7.236067977499793, 14.772654643923543},
    {"cicloidale", "+0.2-0.8", 0.0, 1.0, 0.3, 0.24638166415006052, 1.1491590861715002, 1.715250283556646},
    {"cicloide", "-0.2-0.8", 0.0, 1.0, 0.5, 0.13264351762581642, 0.7853782800940828, 3.0374749990704664},
    {"cicloide", "0.1 - 0.9", 1.0, 2.0, 0.75, 2.711915932797673, 2.1218029972016987, -7.748826815268515},
    {"vel. costante", "", 1.0, 4.0, 0.3, 2.2, 4.0, 0.0},
    {"cv", "qualunque", 1.0, 4.0, 1.5, 7.0, 4.0, 0.0},
    {"acc. costante", "", 1.0, 4.0, 0.25, 1.5, 4.0, 16.0},
    {"ca", "", 1.0, 4.0, 0.5, 3.0, 8.0, -16.0},
    {"acc. costante", "", 1.0, 4.0, 0.75, 4.5, 4.0, -16.0},
    {"ca1", "", 1.0, 4.0, 0.3, 1.3599999999999999, 2.4, 8.0},
    {"ca2", "", 1.0, 4.0, 0.3, 3.04, 5.6, -8.0},
    {"ca2", "", 1.0, 4.0, 1.0, 5.0, 0.0, -8.0},
};

class LeggiBaseTest : public LeggiTest {};

TEST_F(LeggiBaseTest, DisplacementVelocityAcceleration) { VerificaCasi(CasiBase); }

TEST_F(LeggiBaseTest, FormulaPieces) {
    struct Riga {
        int riga;
        const char* formula;
        double inizio, fine;
    };
    struct {
        const char* legge;
        const char* parametri;
        double x;
        std::vector<Riga> righe;
    } const casi[] = {
        {"sosta", "", 0.7, {{0, "0", 0.0, 1.0}}},
        {"armonica", "", 0.5, {{0, "1/2*(1-cos(pi*x))", 0.0, 1.0}}},
        {"har", "0", 0.2, {{0, "1/2*(1-cos(pi*x))", 0.0, 1.0}}},
        {"armonica", "0-1", 0.2, {{0, "1/2*(1-cos(pi*x))", 0.0, 1.0}}},
        // A stretch of the curve: its own piece, the curve at x1 + (x2 - x1) x
        // scaled to the rise.
        {"armonica", "0-0.5", 0.2, {{0, "( 2)*(1/2*(1-cos(pi*(( .5)*x))))", 0.0, 1.0}}},
        {"har", "", 1.2, {{0, "1/2*(1-cos(pi*x))", 0.0, 1.0}}},  // written though X is outside
        {"cicloide", "", 0.3, {{0, "1/pi*(pi*x-0.5*sin(2*pi*x))", 0.0, 1.0}}},
        {"cyc",
         "+0.2-0.8",
         0.3,
         {{0, "( 1.10775008478644)*(1/pi*(pi*(( .2)+( .6)*x)-0.5*sin(2*pi*(( .2)+( .6)*x))))-( .0538750423932217)",
           0.0, 1.0}}},
        {"vel. costante", "", 0.3, {{0, "x", 0.0, 1.0}}},
        {"cv", "", 0.3, {{0, "x", 0.0, 1.0}}},
        // Both halves at every X.
        {"acc. costante", "", 0.25, {{0, "2*x^2", 0.0, 0.5}, {1, "1-2*(1-x)^2", 0.5, 1.0}}},
        {"ca", "", 0.5, {{0, "2*x^2", 0.0, 0.5}, {1, "1-2*(1-x)^2", 0.5, 1.0}}},
        {"ca1", "", 0.3, {{0, "x^2", 0.0, 1.0}}},
        {"ca2", "", 0.3, {{0, "1-(1-x)^2", 0.0, 1.0}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.legge << " [" << c.parametri << "] X=" << c.x);
        const Risultato r = Valuta(c.legge, c.parametri, 1.0, 5.0, c.x);
        ASSERT_TRUE(r.esito);
        for (const Riga& attesa : c.righe) VerificaTratto(r.tratti, attesa.riga, attesa.formula, attesa.inizio, attesa.fine);
        // Every other row as the caller preset it.
        VerificaRigheIntatte(r.tratti, static_cast<int>(c.righe.size()));
    }
    EXPECT_TRUE(utente->messaggi.empty());
}

TEST_F(LeggiBaseTest, ClassicFormsAndMidpointFacts) {
    const double pi = 3.14159265358979, s0 = 2.0, h = 3.0;
    // Harmonic at the middle: half the rise, peak velocity pi h / 2, and an
    // acceleration that is not quite 0 because pi is a decimal constant.
    Risultato r = Valuta("armonica", "", s0, h, 0.5);
    EXPECT_NEAR(r.S, s0 + h / 2, 1e-14);
    EXPECT_NEAR(r.V, pi * h / 2, 1e-14);
    EXPECT_GT(r.A, 1e-15);
    EXPECT_LT(r.A, 1e-13);
    // With "0-0.5" the segment follows the first half of the curve: it ends at
    // the rise with the peak velocity.
    r = Valuta("armonica", "0-0.5", s0, h, 1.0);
    EXPECT_NEAR(r.S, s0 + h, 1e-14);
    EXPECT_NEAR(r.V, pi * h / 2, 1e-14);
    // "ca2" at the end: the rise, at rest, with the constant deceleration.
    r = Valuta("ca2", "", s0, h, 1.0);
    EXPECT_EQ(r.S, s0 + h);
    EXPECT_EQ(r.V, 0.0);
    EXPECT_EQ(r.A, -2 * h);
}

} // namespace
