// The Berzak-Freudenstein seventh-degree rises D and E (fixed polynomials).
#include "laws/Famiglie.h"

namespace ModLeggi {
namespace {

const PolinomioFisso Membri[] = {
    {"12.1*x^3-25.5*x^4+24.9*x^5-14.7*x^6+4.2*x^7", 1,
     {0, 0, 0, 12.1, -25.5, 24.9, -14.7, 4.2},
     {0, 0, 36.3, -102, 124.5, -88.2, 29.4},
     {0, 72.6, -306, 498, -441, 176.4}},
    // E does not end at rest: its coefficients leave V = 0.02 h and A = 0.16 h at X = 1.
    {"5.35*x^3+8.2*x^4-35.74*x^5+32.46*x^6-9.27*x^7", 1,
     {0, 0, 0, 5.35, 8.2, -35.74, 32.46, -9.27},
     {0, 0, 16.05, 32.8, -178.7, 194.76, -64.89},
     {0, 32.1, 98.4, -714.8, 973.8, -389.34}},
};

} // namespace

void ValutaBerzakFreudenstein(ContestoLegge& c, int variante) { ApplicaPolinomioFisso(c, Membri[variante]); }

} // namespace ModLeggi
