// The polynomial laws with fixed coefficients, and the rule that every fixed
// polynomial law follows: S, V, A from the tabulated polynomial and its two
// derivatives (each held as a coefficient list of its own), then the formula text.
#include "laws/Famiglie.h"

namespace ModLeggi {
namespace {

// The highest power with a coefficient in the displacement list (the
// derivative lists are one and two powers shorter).
int Grado(const PolinomioFisso& p) {
    int grado = PolinomioFisso::MassimoGrado;
    while (grado > 0 && p.P[grado] == 0.0) --grado;
    return grado;
}

// Coefficient lists are indexed by the power of x: {x^0, x^1, x^2, ...}.
const PolinomioFisso Membri[] = {
    {"10*x^3-15*x^4+6*x^5", 1,
     {0, 0, 0, 10, -15, 6},
     {0, 0, 30, -60, 30},
     {0, 60, -180, 120}},
    {"35*x^4-84*x^5+70*x^6-20*x^7", 1,
     {0, 0, 0, 0, 35, -84, 70, -20},
     {0, 0, 0, 140, -420, 420, -140},
     {0, 0, 420, -1680, 2100, -840}},
    {"126*x^5-420*x^6+540*x^7-315*x^8+70*x^9", 1,
     {0, 0, 0, 0, 0, 126, -420, 540, -315, 70},
     {0, 0, 0, 0, 630, -2520, 3780, -2520, 630},
     {0, 0, 0, 2520, -12600, 22680, -17640, 5040}},
    {"462*x^6-1980*x^7+3465*x^8-3080*x^9+1386*x^10-252*x^11", 1,
     {0, 0, 0, 0, 0, 0, 462, -1980, 3465, -3080, 1386, -252},
     {0, 0, 0, 0, 0, 2772, -13860, 27720, -27720, 13860, -2772},
     {0, 0, 0, 0, 13860, -83160, 194040, -221760, 124740, -27720}},
    {"6.09755*x^3-20.7804*x^5+26.73155*x^6-13.60965*x^7+2.56095*x^8", 1,
     {0, 0, 0, 6.09755, 0, -20.7804, 26.73155, -13.60965, 2.56095},
     {0, 0, 18.29265, 0, -103.902, 160.3893, -95.26755, 20.4876},
     {0, 36.5853, 0, -415.608, 801.9465, -571.6053, 143.4132}},
    {"2.63415*x^2-2.78055*x^5-3.1706*x^6+6.87795*x^7-2.56095*x^8", 1,
     {0, 0, 2.63415, 0, 0, -2.78055, -3.1706, 6.87795, -2.56095},
     {0, 5.2683, 0, 0, -13.90275, -19.0236, 48.14565, -20.4876},
     {5.2683, 0, 0, -55.611, -95.118, 288.8739, -143.4132}},
    {"-x^6+6*x^5-12*x^4+8*x^3", 1,
     {0, 0, 0, 8, -12, 6, -1},
     {0, 0, 24, -48, 30, -6},
     {0, 48, -144, 120, -30}},
    {"x^6-3*x^4+3*x^2", 1,
     {0, 0, 3, 0, -3, 0, 1},
     {0, 6, 0, -12, 0, 6},
     {6, 0, -36, 0, 30}},
    {"3*x^2-2*x^3", 1,
     {0, 0, 3, -2},
     {0, 6, -6},
     {6, -12}},
    {"224*x^11-1232*x^10+2880*x^9-3720*x^8+2910*x^7-1449*x^6+493*x^5-130*x^4+25*x^3", 1,
     {0, 0, 0, 25, -130, 493, -1449, 2910, -3720, 2880, -1232, 224},
     {0, 0, 75, -520, 2465, -8694, 20370, -29760, 25920, -12320, 2464},
     {0, 150, -1560, 9860, -43470, 122220, -208320, 207360, -110880, 24640}},
    // Tabulated as f / 1000: the coefficients sum to 0.001.
    {"1000*(0.336*x^5-1.89*x^6+4.74*x^7-6.615*x^8+5.32*x^9-2.31*x^10+0.42*x^11)", 1000,
     {0, 0, 0, 0, 0, 0.336, -1.89, 4.74, -6.615, 5.32, -2.31, 0.42},
     {0, 0, 0, 0, 1.68, -11.34, 33.18, -52.92, 47.88, -23.1, 4.62},
     {0, 0, 0, 6.72, -56.7, 199.08, -370.44, 383.04, -207.9, 46.2}},
};

} // namespace

void ApplicaPolinomioFisso(ContestoLegge& c, const PolinomioFisso& p) {
    const double x = c.X;
    // The three polynomials by Horner's scheme side by side.
    double f = 0.0, f1 = 0.0, f2 = 0.0;
    for (int k = Grado(p); k >= 0; --k) {
        f = f * x + p.P[k];
        f1 = f1 * x + p.P1[k];
        f2 = f2 * x + p.P2[k];
    }
    const double scala = p.Scala * c.Alzata;
    Scrivi(c.S, c.SIniziale + scala * f);
    Scrivi(c.V, scala * f1);
    Scrivi(c.A, scala * f2);
    c.Tratti[0].Formula = p.Formula;
}

void ValutaPolinomioFisso(ContestoLegge& c, int variante) { ApplicaPolinomioFisso(c, Membri[variante]); }

} // namespace ModLeggi
