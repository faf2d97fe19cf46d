// The sixth-degree rise that starts and ends at rest with zero acceleration and
// passes through one chosen point of the segment: f = a3 x^3 + ... + a6 x^6, the
// four coefficients from the module-wide linear system at every call.
#include <cmath>
#include <string>

#include "laws/Famiglie.h"
#include "numeric/ModLinearSystem.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Stringhe.h"

namespace ModLeggi {

void CoefficientiPuntoIntermedio(double xm, double ym, double (&a)[4]) {
    using namespace ModLinearSystem;
    SystemSize = 4;
    const double righe[4][4] = {
        {1, 1, 1, 1},                                                          // f(1) = 1
        {3, 4, 5, 6},                                                          // f'(1) = 0
        {6, 12, 20, 30},                                                       // f''(1) = 0
        {std::pow(xm, 3), std::pow(xm, 4), std::pow(xm, 5), std::pow(xm, 6)},  // f(xm) = ym
    };
    const double destra[4] = {1, 0, 0, ym};
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k) SystemMatrix(r + 1, k + 1) = righe[r][k];
        RightHandSide(r + 1) = destra[r];
    }
    // A point at the segment's start or end leaves the system singular: the
    // solver reports it and the back substitution raises it.
    ForwardElimination();
    BackSubstitution();
    for (int k = 0; k < 4; ++k) a[k] = Solution(k + 1);
}

void ValutaPuntoIntermedio(ContestoLegge& c, int) {
    // The four coefficients and the piece's text, solved once per parameter
    // text, width and rise.
    struct Coefficienti {
        double a3, a4, a5, a6;
        std::string testo;
    };
    static UltimiRisultati<2, Coefficienti> risolti;
    const double larghezza = std::fabs(c.XFine - c.XInizio);
    const Coefficienti& k = risolti.Di(c.Parametri, {larghezza, c.Alzata}, [&] {
        // "p;q": the point's abscissa from the segment's start, in abscissa units,
        // and its displacement from the start displacement.
        const long separatore = runtime::Posizione(c.Parametri, ";");
        const double p = LeggiNumero(runtime::Sinistra(c.Parametri, separatore - 1));
        const double q = LeggiNumero(runtime::Medio(c.Parametri, separatore + 1));
        const double xm = runtime::Quoziente(p, larghezza);
        const double ym = runtime::Quoziente(q, c.Alzata);
        double a[4];
        CoefficientiPuntoIntermedio(xm, ym, a);
        const double a3 = a[0], a4 = a[1], a5 = a[2], a6 = a[3];
        return Coefficienti{a3, a4, a5, a6,
                            TestoNumero(a3) + "*x^3+(" + TestoNumero(a4) + ")*x^4+(" + TestoNumero(a5) + ")*x^5+(" +
                                TestoNumero(a6) + ")*x^6"};
    });
    const double a3 = k.a3, a4 = k.a4, a5 = k.a5, a6 = k.a6;

    const double x = c.X, h = c.Alzata;
    using std::pow;
    Scrivi(c.S, c.SIniziale + h * (a3 * pow(x, 3) + a4 * pow(x, 4) + a5 * pow(x, 5) + a6 * pow(x, 6)));
    Scrivi(c.V, h * (3 * a3 * pow(x, 2) + 4 * a4 * pow(x, 3) + 5 * a5 * pow(x, 4) + 6 * a6 * pow(x, 5)));
    Scrivi(c.A, h * (6 * a3 * x + 12 * a4 * pow(x, 2) + 20 * a5 * pow(x, 3) + 30 * a6 * pow(x, 4)));

    c.Tratti[0].Formula = k.testo;
}

} // namespace ModLeggi
