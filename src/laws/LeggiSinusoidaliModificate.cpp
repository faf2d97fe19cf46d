// The modified sine: the classic law over the whole segment ("ms 0-1") and a
// stretch of its curve ("ms"). Neither writes formula pieces.
#include <cmath>

#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"

namespace ModLeggi {

void ValutaSinusoidaleModificata(ContestoLegge& c, int variante) {
    switch (static_cast<LeggeSinusoidaleModificata>(variante)) {
    case LeggeSinusoidaleModificata::Ms01: {
        // Fractions 1/8, 0, 3/8, 0, 3/8, 0, 1/8: no stretch of constant
        // acceleration, the two middle ramps meet at mid-segment.
        static const LeggeSetteIntervalliTrig l = [] {
            const double t1 = 0.125;
            const double a = runtime::Quoziente(1, 2 * t1 / PiGreco + (2 - 8 * t1) / std::pow(PiGreco, 2));
            LeggeSetteIntervalliTrig nuova;
            nuova.ImpulsiSpeculari(t1, t1, 0.5, a, false);
            return nuova;
        }();
        // Intervals 2 and 6 have no width: at their point the next interval
        // overwrites them with the same values.
        const double h = c.Alzata;
        ValutaSetteIntervalliTrig(c, l, c.X,
                                  Intervallo(1) | Intervallo(2) | Intervallo(3) | Intervallo(5) |
                                      Intervallo(6) | Intervallo(7),
                                  h, h, h);
        break;
    }
    case LeggeSinusoidaleModificata::Ms: {
        static const std::string base = "sinusoidale modificata 0-1";
        SeguiTrattoLeggeBase(c, base, nullptr);
        break;
    }
    }
}

} // namespace ModLeggi
