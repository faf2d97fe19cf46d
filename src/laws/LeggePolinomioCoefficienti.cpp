// The law "polinomiale per coefficienti o condizioni al contorno": the
// displacement is the stored sum of five power terms of the abscissa from the
// segment's start, in the segment's own units; the rise is not applied.
#include <cmath>
#include <string>

#include "laws/Famiglie.h"
#include "laws/ModFormPolinomio.h"
#include "numeric/ModuloFunz.h"
#include "platform/runtime/Aritmetica.h"

namespace ModLeggi {
namespace {

// The power inside the derivatives: 0 for a zero base (so that a negative
// exponent at the segment's start gives no error), except that a zero exponent
// counts as 1 there too, so that the linear term gives the slope and the square
// term the curvature at the first point as well.
double PotenzaDerivata(double base, double esponente) {
    if (base == 0.0 && esponente == 0.0) return 1.0;
    return ModuloFunz::PotenzaSicura(base, esponente);
}

} // namespace

void ValutaPolinomioCoefficienti(ContestoLegge& c, int) {
    // The five terms and the piece's text, read once per text.
    struct Termini {
        double coeff[5], esp[5];
        std::string testo;
    };
    static UltimiRisultati<0, Termini> letti;
    const Termini& termini = letti.Di(c.Parametri, {}, [&] {
        const PolinomioLegge p = ModForm::LeggiPolinomio(c.Parametri);
        Termini t{{p.Coefficiente1, p.Coefficiente2, p.Coefficiente3, p.Coefficiente4, p.Coefficiente5},
                  {p.Esponente1, p.Esponente2, p.Esponente3, p.Esponente4, p.Esponente5},
                  {}};
        for (int i = 0; i < 5; ++i) {
            if (i > 0) t.testo += "+";
            t.testo += "(" + TestoNumero(t.coeff[i]) + ")*x^(" + TestoNumero(t.esp[i]) + ")";
        }
        return t;
    });
    const double(&coeff)[5] = termini.coeff;
    const double(&esp)[5] = termini.esp;

    const double w = std::fabs(c.XFine - c.XInizio);
    const double t = c.X * w;

    double s = c.SIniziale;
    for (int i = 0; i < 5; ++i) s += coeff[i] * runtime::Potenza(t, esp[i]);
    Scrivi(c.S, s);

    double v = 0.0;
    for (int i = 0; i < 5; ++i) v += (coeff[i] * esp[i]) * PotenzaDerivata(t, esp[i] - 1.0);
    Scrivi(c.V, w * v);

    double a = 0.0;
    for (int i = 0; i < 5; ++i) a += coeff[i] * esp[i] * (esp[i] - 1.0) * PotenzaDerivata(t, esp[i] - 2.0);
    Scrivi(c.A, w * w * a);

    c.Tratti[0].Formula = termini.testo;
}

} // namespace ModLeggi
