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
        LeggeSetteIntervalliTrig l;
        const double t1 = 0.125, t3 = 0.5;
        l.t[0] = 0.0;
        l.t[1] = t1;
        l.t[2] = t1;
        l.t[3] = t3;
        l.t[4] = t3;
        l.t[5] = 1 - t1;
        l.t[6] = l.t[5];
        l.t[7] = 1.0;
        l.Accelerazione =
            runtime::Quoziente(1, 2 * t1 / PiGreco + (2 - 8 * t1) / std::pow(PiGreco, 2));
        l.Decelerazione = l.Accelerazione;
        l.CalcolaLatoAccelerazione();
        l.V[4] = l.V[3];
        l.V[5] = l.V[1];
        l.V[6] = l.V[5];
        l.S[4] = l.S[3];
        l.S[5] = 1 - l.S[1];
        l.S[6] = l.S[5];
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
