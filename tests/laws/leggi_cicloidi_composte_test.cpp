// Double cycloid and cycloid plus harmonic.
#include "ProvaLeggi.h"

using namespace prova;

namespace {

// S, V, A worked out by data/casi_leggi.py from the laws' formulas (NW: not written).
const Caso CasiCicloidiComposte[] = {
    {"doppia cicloide", "", 1.0, 3.0, 0.6666666666666666, 2.999999999999999, 6.0, 9.135689339851665e-14},
    {"doppia cicloide", "", 1.0, 3.0, 0.3, 1.2712180734402088, 2.530696604879303, 13.963114956824887},
    {"doppia cicloide 2/3 - 1/3", "0", 1.0, 3.0, 0.8, 3.7027306914562628, 3.927050983124853, -26.890489482673942},
    {"doppia cicloide", "0.5", 0.0, 1.0, 0.25, 0.0908450569081045, 0.9999999999999983, 6.28318530717958},
    {"doppia cicloide", " 0.4 ", 2.0, -1.5, 0.9, 0.5067605512172924, -0.20096189432334643, 3.926990816987278},
    {"doppia cicloide", "", 1.0, 3.0, 1.0, 4.000000000000002, 0.0, -1.827137867970333e-13},
    {"cicl+arm", "", 1.0, 2.0, 0.0, 0.9999999999999964, 3.14159265358979, 7.97239292098793e-15},
    {"cicl+arm", "", 1.0, 2.0, 0.6, 2.6180339887498922, 1.8465818304904609, -3.992338844119518},
    {"cicloide + armonica", "0.5", 0.0, 1.0, 0.5, 0.43990084648844163, 1.7596033859537696, 8.93066105301375e-15},
    {"cicloide + armonica", "0.5", 0.0, 1.0, 0.25, 0.0799256348663318, 0.8798016929768834, 5.527957070544082},
    {"cicl+arm", "0.5", 0.0, 1.0, 0.75, 0.8359507560733092, 1.244227486406723, -3.9088559306898345},
    {"cicl+arm", "0.4abc", 1.0, 2.0, 0.2, 1.124878967686391, 1.7182961288239642, 13.495466237512874},
    {"cicl+arm", "0.3", 1.0, 2.0, 1.0, 3.0, 1.0849246393722452e-14, -7.5348128309425535},
};

class CicloidiComposteTest : public LeggiTest {};

// Each row of CasiCicloidiComposte gives law, split text, start S0, rise h, X and the expected S,
// V, A. For example, "doppia cicloide" with "" at X = 2/3 gives S = 1 + (2/3)·3 = 3 and V = 2·3 =
// 6.
TEST_F(CicloidiComposteTest, DisplacementVelocityAcceleration) { VerificaCasi(CasiCicloidiComposte); }

TEST_F(CicloidiComposteTest, BothPartsMeetAtTheSplitWithPeakVelocity) {
    const double pi = 3.14159265358979, s0 = 1.0, h = 2.0;
    // p goes through std::to_string, which keeps six decimals, and back. So pp is the split the
    // law actually reads: 2/3 becomes 0.666667, and a check against p itself would miss by about
    // 3e-7.
    for (double p : {0.3, 0.5, 2.0 / 3.0}) {
        SCOPED_TRACE(p);
        const std::string testo = std::to_string(p);
        const double pp = std::stod(testo);
        // Double cycloid: S0 + p h, 2 h, 0 from both sides.
        Risultato prima = Valuta("doppia cicloide", testo, s0, h, pp - 1e-9);
        Risultato dopo = Valuta("doppia cicloide", testo, s0, h, pp);
        EXPECT_NEAR(prima.S, s0 + pp * h, 1e-8);
        EXPECT_NEAR(dopo.S, s0 + pp * h, 1e-12);
        EXPECT_NEAR(prima.V, 2 * h, 1e-8);
        EXPECT_NEAR(dopo.V, 2 * h, 1e-12);
        EXPECT_NEAR(dopo.A, 0.0, 1e-12);
        // Cycloid plus harmonic: S0 + pi p h / D and 2 pi h / D.
        const double D = pp * (pi - 4) + 4;
        prima = Valuta("cicl+arm", testo, s0, h, pp - 1e-9);
        dopo = Valuta("cicl+arm", testo, s0, h, pp);
        EXPECT_NEAR(prima.S, s0 + pi * pp * h / D, 1e-8);
        EXPECT_NEAR(dopo.S, s0 + pi * pp * h / D, 1e-12);
        EXPECT_NEAR(prima.V, 2 * pi * h / D, 1e-8);
        EXPECT_NEAR(dopo.V, 2 * pi * h / D, 1e-12);
        EXPECT_NEAR(dopo.A, 0.0, 1e-12);
    }
}

// The split is printed in a short number form with a leading space and no leading zero: 2/3 as "
// .666666666666667", 0.5 as " .5". The texts are compared character by character, so that form
// must stay as it is. An empty text splits the double cycloid at 2/3.
TEST_F(CicloidiComposteTest, BothPiecesAreWrittenWithTheSplitAsNumberText) {
    Risultato r = Valuta("doppia cicloide", "", 0.0, 1.0, 0.1);
    VerificaTratto(r.tratti, 0,
                   "2* .666666666666667/pi*(pi*x/2/ .666666666666667-0.5*SIN(2*pi*x/2/ .666666666666667))",
                   0.0, 2.0 / 3.0);
    VerificaTratto(r.tratti, 1,
                   "-(1-2* .666666666666667)+2*(1- .666666666666667)/pi*(pi*((x- .666666666666667)/2/"
                   "(1- .666666666666667)+0.5)-0.5*SIN(2*pi*((x- .666666666666667)/2/(1- .666666666666667)+0.5)))",
                   2.0 / 3.0, 1.0);
    // Only rows 0 and 1 are written; every row from 2 on must keep the value the caller preset.
    VerificaRigheIntatte(r.tratti, 2);

    r = Valuta("cicloide + armonica", "0.5", 0.0, 1.0, 0.9);
    VerificaTratto(r.tratti, 0, "2*1*pi* .5/( .5*(pi-4)+4)/pi*(pi*x/2/ .5-0.5*SIN(2*pi*x/2/ .5))", 0.0, 0.5);
    VerificaTratto(r.tratti, 1,
                   "(2*1*4*(1- .5)/( .5*(pi-4)+4))/2*(1-COS(pi*((x- .5)/2/(1- .5)+0.5)))-"
                   "(1*(1-2*pi* .5/( .5*(pi-4)+4)))",
                   0.5, 1.0);
    VerificaRigheIntatte(r.tratti, 2);

    // No split: only the harmonic part, the first piece has no width.
    r = Valuta("cicl+arm", "", 0.0, 1.0, 0.4);
    EXPECT_EQ(r.tratti[0].Inizio, 0.0);
    EXPECT_EQ(r.tratti[0].Fine, 0.0);
    EXPECT_EQ(r.tratti[1].Inizio, 0.0);
    EXPECT_EQ(r.tratti[1].Fine, 1.0);
    EXPECT_NE(r.tratti[1].Formula.find("(1- 0)"), std::string::npos) << r.tratti[1].Formula;
}

TEST_F(CicloidiComposteTest, SplitTexts) {
    // "0.4abc": the leading number, the whole-text conversion failing quietly.
    const Risultato a = Valuta("cicl+arm", "0.4abc", 1.0, 2.0, 0.2);
    const Risultato b = Valuta("cicl+arm", "0.4", 1.0, 2.0, 0.2);
    EXPECT_TRUE(a.esito);
    EXPECT_EQ(a.S, b.S);
    EXPECT_EQ(a.tratti[0].Fine, 0.4);
    // "0" and "" give the double cycloid its 2/3 split.
    const Risultato c = Valuta("doppia cicloide", "0", 1.0, 2.0, 0.3);
    const Risultato d = Valuta("doppia cicloide", "", 1.0, 2.0, 0.3);
    EXPECT_EQ(c.S, d.S);
    EXPECT_EQ(c.tratti[1].Formula, d.tratti[1].Formula);
    // No message reaches the user for "0.4abc", "0" or "".
    EXPECT_TRUE(utente->messaggi.empty());
}

} // namespace
