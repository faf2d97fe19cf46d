// The start-end stretch of a base law, shared by the laws that let a segment
// follow only a part of their base curve.
#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"

namespace ModLeggi {

void StiraLeggeBase(ContestoLegge& c, const std::string& nomeBase, const FrazioniInizioFine& f) {
    std::string senzaParametri;
    double v = 0.0, a = 0.0;
    const double x1 = f.Inizio, x2 = f.Fine;
    const double u = x1 + (x2 - x1) * c.X;

    double t = x2;
    const double g2 = CalcolaLeggeNormalizzata(t, nomeBase, senzaParametri, v, a);
    t = x1;
    const double g1 = CalcolaLeggeNormalizzata(t, nomeBase, senzaParametri, v, a);
    const double k = runtime::Quoziente(c.Alzata, g2 - g1);
    const double scostamento = k * g1;

    if (x1 <= u && u <= x2) {
        t = u;
        const double g = CalcolaLeggeNormalizzata(t, nomeBase, senzaParametri, v, a);
        const double d = x2 - x1;
        Scrivi(c.S, (c.SIniziale + k * g) - scostamento);
        Scrivi(c.V, d * k * v);
        Scrivi(c.A, (d * d) * k * a);
    }
}

} // namespace ModLeggi
