// The half parabolas with the start-end fractions.
#include "ProvaLeggi.h"

using namespace prova;

namespace {

// S, V, A worked out by data/casi_leggi.py from the laws' formulas (NW: not written).
const Caso CasiParabole[] = {
    {"parabola in salita", "", 1.0, 10.0, 0.5, 3.5, 10.0, 20.0},
    {"parabola in discesa", "0.5-1", 1.0, 10.0, 0.0, 1.0, 20.0, -20.0},
    {"parabola in salita", "", 1.0, 10.0, 1.5, 23.5, NW, NW},
    {"parabola in salita", "0-1", 1.0, 10.0, 0.5, 3.5, 10.0, 20.0},
    {"parabola in salita", "0.2-0.6", 0.0, 1.0, 0.5, 0.37500000000000017, 1.0, 1.0},
    {"parabola in discesa", "+0.2-0.6", 2.0, -3.0, 0.25, 1.0624999999999996, -3.499999999999999, 1.9999999999999993},
    {"parabola in discesa", "", 2.0, -3.0, 0.7, -0.7299999999999995, -1.8000000000000003, 6.0},
};

class LeggiParabolicheTest : public LeggiTest {};

TEST_F(LeggiParabolicheTest, DisplacementVelocityAcceleration) { VerificaCasi(CasiParabole); }

// The half parabola's text for the whole curve; for a stretch, the stretch's own
// piece: the curve at x1 + (x2 - x1) x scaled to the rise.
TEST_F(LeggiParabolicheTest, FormulaTextOfTheWholeCurveOrOfTheStretch) {
    struct {
        const char* legge;
        const char* parametri;
        const char* formula;
    } const casi[] = {
        {"parabola in salita", "", "x^2"},
        {"parabola in salita", "0", "x^2"},
        {"parabola in salita", "0-1", "x^2"},
        {"parabola in discesa", "", "1-(1-x)^2"},
        {"parabola in discesa", "0.5-1", "( 4)*(1-(1-(( .5)+( .5)*x))^2)-( 3)"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.legge << " [" << c.parametri << "]");
        const Risultato r = Valuta(c.legge, c.parametri, 0.0, 1.0, 0.4);
        ASSERT_TRUE(r.esito);
        VerificaTratto(r.tratti, 0, c.formula, 0.0, 1.0);
        VerificaRigheIntatte(r.tratti, 1);
    }
}

} // namespace
