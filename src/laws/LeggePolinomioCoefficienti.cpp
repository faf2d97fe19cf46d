// The law "polinomiale per coefficienti o condizioni al contorno": the
// displacement is the stored sum of five power terms of the abscissa from the
// segment's start, in the segment's own units; the rise is not applied (its
// piece is written per unit of rise, as every law's is).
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
    const double w = std::fabs(c.XFine - c.XInizio);
    static UltimiRisultati<2, Termini> letti;
    const Termini& termini = letti.Di(c.Parametri, {w, c.Alzata}, [&] {
        const PolinomioLegge p = ModForm::LeggiPolinomio(c.Parametri);
        Termini t{{p.Coefficiente1, p.Coefficiente2, p.Coefficiente3, p.Coefficiente4, p.Coefficiente5},
                  {p.Esponente1, p.Esponente2, p.Esponente3, p.Esponente4, p.Esponente5},
                  {}};
        // The stored polynomial is in the abscissa from the segment's start, t = w x,
        // and gives the displacement itself; the piece is the displacement per
        // unit of rise in x, which a reader multiplies by the rise. Without a rise
        // it cannot be written so, and the law gives no piece.
        if (c.Alzata == 0.0) return t;
        const std::string ascissa = w == 1.0 ? "x" : "((" + TestoNumero(w) + ")*x)";
        for (int i = 0; i < 5; ++i) {
            if (i > 0) t.testo += "+";
            t.testo += "(" + TestoNumero(t.coeff[i]) + ")*" + ascissa + "^(" + TestoNumero(t.esp[i]) + ")";
        }
        if (c.Alzata != 1.0) t.testo = "(" + t.testo + ")/(" + TestoNumero(c.Alzata) + ")";
        return t;
    });
    const double(&coeff)[5] = termini.coeff;
    const double(&esp)[5] = termini.esp;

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

    if (!termini.testo.empty()) c.Tratti[0].Formula = termini.testo;
}

} // namespace ModLeggi
