// Two preset seventh-degree rises fixed by displacement, velocity, acceleration
// and jerk at both ends: "vlq0" from rest to rest, "vlq1" from a small start
// velocity to rest. They write no formula piece.
#include "laws/Famiglie.h"

namespace ModLeggi {
namespace {

struct CondizioniEstremi {
    double s0, w0, a0, j0, s1, w1, a1, j1;
};

// The start velocity of "vlq1" is this decimal, not 7/120.
constexpr CondizioniEstremi Condizioni[] = {
    {0, 0.0583333333333333, 0, 0, 1, 0, 0, 0},  // vlq1
    {0, 0, 0, 0, 1, 0, 0, 0},                   // vlq0
};

} // namespace

void ValutaSettimoGradoPreimpostato(ContestoLegge& c, int variante) {
    const CondizioniEstremi& e = Condizioni[variante];
    const double k0 = e.s0, k1 = e.w0, k2 = e.a0 / 2.0, k3 = e.j0 / 6.0;
    const double k4 = -(30 * e.a0 - 15 * e.a1 + 4 * e.j0 + e.j1 + 30 * (7 * e.s0 - 7 * e.s1 + 4 * e.w0 + 3 * e.w1)) / 6.0;
    const double k5 = (20 * e.a0 - 14 * e.a1 + 2 * e.j0 + e.j1 + 6 * (28 * e.s0 - 28 * e.s1 + 15 * e.w0 + 13 * e.w1)) / 2.0;
    const double k6 = -(45 * e.a0 - 39 * e.a1 + 4 * e.j0 + 3 * (e.j1 + 4 * (35 * e.s0 - 35 * e.s1 + 18 * e.w0 + 17 * e.w1))) / 6.0;
    const double k7 = (12 * e.a0 - 12 * e.a1 + e.j0 + e.j1 + 60 * (2 * e.s0 - 2 * e.s1 + e.w0 + e.w1)) / 6.0;

    const double x = c.X, h = c.Alzata;
    const double x2 = x * x, x3 = x2 * x, x4 = x3 * x, x5 = x4 * x, x6 = x5 * x, x7 = x6 * x;
    Scrivi(c.S, c.SIniziale + h * (k0 + k1 * x + k2 * x2 + k3 * x3 + k4 * x4 + k5 * x5 + k6 * x6 + k7 * x7));
    Scrivi(c.V, h * (k1 + 2 * k2 * x + 3 * k3 * x2 + 4 * k4 * x3 + 5 * k5 * x4 + 6 * k6 * x5 + 7 * k7 * x6));
    Scrivi(c.A, h * (2 * k2 + 6 * k3 * x + 12 * k4 * x2 + 20 * k5 * x3 + 30 * k6 * x4 + 42 * k7 * x5));
}

} // namespace ModLeggi
