// The harmonic-series laws.
#include "ProvaLeggi.h"

using namespace prova;

namespace {

// S, V, A worked out by data/casi_leggi.py from the laws' formulas (NW: not written).
const Caso CasiSerieArmoniche[] = {
    {"biarmonica", "", 1.0, 2.0, 0.0, 1.0, 0.0, 0.0},
    {"biarmonica", "", 1.0, 2.0, 0.25, 1.0428932188134523, 0.650645142284284, 6.978864199638855},
    {"biarmonica", "", 1.0, 2.0, 0.5, 1.4999999999999982, 3.141592653589785, 9.869604401089354},
    {"biarmonica", "", 1.0, 2.0, 0.7, 2.260531003698733, 4.035517928528406, -2.751332425226757},
    {"biarmonica", "", 1.0, 2.0, 1.0, 3.0, 2.030153186633703e-14, -19.739208802178677},
    {"biarmonica", "", 1.0, 2.0, 1.3, 2.260531003698741, -4.0355179285284, -2.7513324252269196},
    {"biarm. Inv.", "", 1.0, 2.0, 0.0, 1.0, 0.0, 19.739208802178677},
    {"biarm. Inv.", "", 1.0, 2.0, 0.25, 1.5428932188134514, 3.7922377958740743, 6.978864199638887},
    {"biarm. Inv.", "", 1.0, 2.0, 0.5, 2.4999999999999982, 3.141592653589795, -9.869604401089322},
    {"biarm. Inv.", "", 1.0, 2.0, 0.7, 2.915039500886209, 1.0476857637868573, -8.851083400615606},
    {"biarm. Inv.", "", 1.0, 2.0, 1.0, 3.0, 0.0, 0.0},
    {"biarm. Inv.", "", 1.0, 2.0, 1.3, 2.915039500886211, -1.0476857637868404, -8.85108340061554},
    {"armonica 1-3 di Gutman", "", 1.0, 2.0, 0.0, 1.0, 0.0, 0.0},
    {"armonica 1-3 di Gutman", "", 1.0, 2.0, 0.25, 1.2082159376648582, 1.9999999999999976, 9.42477796076937},
    {"armonica 1-3 di Gutman", "", 1.0, 2.0, 0.5, 1.999999999999999, 4.0, 5.985823504960851e-14},
    {"armonica 1-3 di Gutman", "", 1.0, 2.0, 0.7, 2.6799121512244604, 2.4782797401561654, -9.81943424491299},
    {"armonica 1-3 di Gutman", "", 1.0, 2.0, 1.0, 3.0000000000000018, 0.0, -1.1971647009921703e-13},
    {"armonica 1-3 di Gutman", "", 1.0, 2.0, 1.3, 3.3200878487755388, 2.4782797401561463, 9.819434244912966},
    {"armonica 1-3 di Freudenstein", "", 1.0, 2.0, 0.0, 1.0, -2.7755575615628914e-17, 0.0},
    {"armonica 1-3 di Freudenstein", "", 1.0, 2.0, 0.25, 1.1968477274440086, 1.9999999999999971, 10.771174812307851},
    {"armonica 1-3 di Freudenstein", "", 1.0, 2.0, 0.5, 1.9999999999999991, 4.0, 5.160601877092232e-14},
    {"armonica 1-3 di Freudenstein", "", 1.0, 2.0, 0.7, 2.6896915256095184, 2.5381744181249104, -10.73310327950722},
    {"armonica 1-3 di Freudenstein", "", 1.0, 2.0, 1.0, 3.000000000000002, -2.7755575615628914e-17, -1.0321203754184464e-13},
    {"armonica 1-3 di Freudenstein", "", 1.0, 2.0, 1.3, 3.3103084743904807, 2.5381744181248895, 10.733103279507228},
    {"armonica 1-3-5 di Freudenstein", "", 1.0, 2.0, 0.0, 1.0, 0.0, 0.0},
    {"armonica 1-3-5 di Freudenstein", "", 1.0, 2.0, 0.25, 1.2049046603253624, 1.9999999999999973, 10.120566937738921},
    {"armonica 1-3-5 di Freudenstein", "", 1.0, 2.0, 0.5, 1.9999999999999991, 4.0, 6.054087033166027e-14},
    {"armonica 1-3-5 di Freudenstein", "", 1.0, 2.0, 0.7, 2.6824447616380116, 2.506007645173467, -10.117708362809685},
    {"armonica 1-3-5 di Freudenstein", "", 1.0, 2.0, 1.0, 3.000000000000002, 0.0, -1.2108174066332054e-13},
    {"armonica 1-3-5 di Freudenstein", "", 1.0, 2.0, 1.3, 3.3175552383619875, 2.506007645173447, 10.117708362809687},
    {"armonica 1-3 di Weber", "", 1.0, 2.0, 0.0, 1.0, 2.0019999880105388e-08, 0.0},
    {"armonica 1-3 di Weber", "", 1.0, 2.0, 0.25, 1.2090842859733346, 1.9999999999999973, 9.321935161280893},
    {"armonica 1-3 di Weber", "", 1.0, 2.0, 0.5, 1.9999999999999991, 3.99999997998, 6.04885688451702e-14},
    {"armonica 1-3 di Weber", "", 1.0, 2.0, 0.7, 2.6791651641150915, 2.473704761270721, -9.749644771333681},
    {"armonica 1-3 di Weber", "", 1.0, 2.0, 1.0, 3.000000000000002, 2.0019999880105388e-08, -1.209771376903404e-13},
    {"armonica 1-3 di Weber", "", 1.0, 2.0, 1.3, 3.3208348358849076, 2.473704761270702, 9.749644771333655},
    {"ellittica", "", 1.0, 2.0, 0.0, 1.0, 0.0, 5.840002604194875},
    {"ellittica", "", 1.0, 2.0, 0.25, 1.2073760108953993, 1.8513767295390646, 10.291989775064618},
    {"ellittica", "", 1.0, 2.0, 0.5, 1.9999999999999978, 4.0840704496667275, 6.363564029532566e-14},
    {"ellittica", "", 1.0, 2.0, 0.7, 2.686646911118662, 2.397536176376279, -11.459313479262745},
    {"ellittica", "", 1.0, 2.0, 1.0, 3.0, 6.006370374655926e-15, -5.840002604194875},
    {"ellittica", "", 1.0, 2.0, 1.3, 2.6866469111186664, -2.397536176376257, -11.459313479262715},
};

class SerieArmonicheTest : public LeggiTest {};

// The rows at 1.3 carry the formulas past X = 1. The biharmonic laws and "ellittica" return the
// 0.7 displacement with the velocity negated. The 1-3 and 1-3-5 laws keep rising, point-symmetric
// about S = 3: for Gutman, 3.32 − 3 = 3 − 2.68.
TEST_F(SerieArmonicheTest, DisplacementVelocityAcceleration) { VerificaCasi(CasiSerieArmoniche); }

// Each of these laws writes a single piece over [0, 1], and every row from 1 on must keep its
// preset value.
TEST_F(SerieArmonicheTest, FormulaTexts) {
    struct {
        const char* legge;
        const char* formula;
    } const casi[] = {
        {"biarmonica", "1/2*((1-cos(pi*x))-1/4*(1-cos(2*pi*x)))"},
        {"biarm. Inv.", "1/2*((1-cos(pi*x))+1/4*(1-cos(2*pi*x)))"},
        {"armonica 1-3 di Gutman", "x-15/32/pi*sin(2*pi*x)-1/96/pi*sin(6*pi*x)"},
        {"armonica 1-3 di Freudenstein", "x-1/2/pi*(27/28*sin(2*pi*x)+1/84*sin(6*pi*x))"},
        {"armonica 1-3-5 di Freudenstein",
         "x-1125/1192/2/pi*(sin(2*pi*x)+1/54*sin(6*pi*x)+1/1250*sin(10*pi*x))"},
        {"armonica 1-3 di Weber", "x-1/2/pi*(0.935454*sin(2*pi*x)+0.02151533*sin(6*pi*x))"},
        {"ellittica", "1/2*(1-(cos(pi*x))/((1-(1.3^2-1)/1.3^2*(sin(pi*x))^2))^.5)"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.legge);
        // X = 0.37 is arbitrary: the texts do not depend on X.
        const Risultato r = Valuta(c.legge, "", 0.0, 1.0, 0.37);
        ASSERT_TRUE(r.esito);
        VerificaTratto(r.tratti, 0, c.formula, 0.0, 1.0);
        VerificaRigheIntatte(r.tratti, 1);
    }
}

TEST_F(SerieArmonicheTest, KnownPointsOfTheLaws) {
    const double pi = 3.14159265358979, h = 2.0;
    // With h = 2, −pi²·2 ≈ −19.739, the biharmonic end acceleration in the table. The inverse law
    // has the same size at its start.
    EXPECT_NEAR(Valuta("biarmonica", "", 0.0, h, 1.0).A, -pi * pi * h, 1e-12);
    EXPECT_NEAR(Valuta("biarm. Inv.", "", 0.0, h, 0.0).A, pi * pi * h, 1e-12);
    // The elliptic law with 1.3: pi²/(2·1.69)·2 ≈ 5.840 at the start, the same value negated at
    // the end. Its peak velocity pi/2·1.3·2 ≈ 4.084 is at 0.5.
    EXPECT_NEAR(Valuta("ellittica", "", 0.0, h, 0.0).A, pi * pi / (2 * 1.3 * 1.3) * h, 1e-12);
    EXPECT_NEAR(Valuta("ellittica", "", 0.0, h, 1.0).A, -pi * pi / (2 * 1.3 * 1.3) * h, 1e-12);
    EXPECT_NEAR(Valuta("ellittica", "", 0.0, h, 0.5).V, pi / 2 * 1.3 * h, 1e-12);
    // At 0.5, cos(pi) and cos(3pi) are −1, so f' = 1 + 27/28 + 3/84 = 2 exactly, and V = 2h.
    EXPECT_NEAR(Valuta("armonica 1-3 di Freudenstein", "", 0.0, h, 0.5).V, 2 * h, 1e-12);
    // Gutman's acceleration at a quarter of the stroke is 1.5·pi·h, which is 9.4248 for h = 2.
    EXPECT_NEAR(Valuta("armonica 1-3 di Gutman", "", 0.0, h, 0.25).A, 1.5 * pi * h, 1e-12);
    // At 0 the velocity is 1 − 1125/1192·(1 + 3/54 + 5/1250). The bracket is 2384/2250 =
    // 1192/1125, so f' is 0.
    EXPECT_NEAR(Valuta("armonica 1-3-5 di Freudenstein", "", 0.0, h, 0.0).V, 0.0, 1e-15);
    // The Weber constants leave a tiny velocity at the ends: 1 - 0.06454598999 - 0.935454.
    EXPECT_NEAR(Valuta("armonica 1-3 di Weber", "", 0.0, h, 0.0).V, 1.001e-8 * h, 1e-15);
    EXPECT_NEAR(Valuta("armonica 1-3 di Weber", "", 0.0, h, 1.0).V, 1.001e-8 * h, 1e-15);
}

} // namespace
