// Simple harmonic motion: f waves of peak-to-peak excursion |e| about the start
// displacement over the segment; the segment's rise is not used, except to write
// the wave as a piece per unit of rise.
#include <cmath>
#include <string>
#include <utility>

#include "laws/Famiglie.h"
#include "platform/runtime/Stringhe.h"

namespace ModLeggi {

void ValutaMotoArmonicoSemplice(ContestoLegge& c, int) {
    struct Onda {
        double f, e;
        std::string testo;
    };
    static UltimiRisultati<1, Onda> lette;
    const Onda& onda = lette.Di(c.Parametri, {c.Alzata}, [&] {
        // "f-e": f before the first "-", e everything after it. Without a "-" the
        // cut has a negative length, which the text functions refuse.
        const long meno = runtime::Posizione(c.Parametri, "-");
        const double f = LeggiNumero(runtime::Sinistra(c.Parametri, meno - 1));
        const double e = std::fabs(LeggiNumero(runtime::Medio(c.Parametri, meno + 1)));
        // The piece is a displacement per unit of rise, which a reader multiplies
        // by the rise: the wave of excursion e over the rise. Without a rise the
        // wave cannot be written so, and the law gives no piece. A flat wave (no
        // count or no excursion) is 0 at every x: the unit wave's text gives it
        // already, whatever the rise, and stays as it always was written.
        std::string testo;
        const double ampiezza = c.Alzata != 0.0 ? e / (2.0 * c.Alzata) : 0.0;
        if (f == 0.0 || e == 0.0)
            testo = ".5*(SIN(2*3.14159*" + TestoNumero(f) + "*x))";
        else if (c.Alzata != 0.0 && std::isfinite(ampiezza))
            testo = "(" + TestoNumero(ampiezza) + ")*SIN(2*pi*(" + TestoNumero(f) + ")*x)";
        return Onda{f, e, std::move(testo)};
    });
    const double f = onda.f, e = onda.e;

    const double w = DuePiGreco * f * c.X;
    Scrivi(c.S, c.SIniziale + (e / 2.0) * std::sin(w));
    Scrivi(c.V, PiGreco * f * e * std::cos(w));
    Scrivi(c.A, -2.0 * (PiGreco * PiGreco) * (f * f) * e * std::sin(w));
    if (!onda.testo.empty()) c.Tratti[0].Formula = onda.testo;
}

} // namespace ModLeggi
