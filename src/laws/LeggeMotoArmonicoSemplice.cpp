// Simple harmonic motion: f waves of peak-to-peak excursion |e| about the start
// displacement over the segment; the segment's rise is not used.
#include <cmath>
#include <string>

#include "laws/Famiglie.h"
#include "platform/runtime/Stringhe.h"

namespace ModLeggi {

void ValutaMotoArmonicoSemplice(ContestoLegge& c, int) {
    struct Onda {
        double f, e;
        std::string testo;
    };
    static UltimiRisultati<0, Onda> lette;
    const Onda& onda = lette.Di(c.Parametri, {}, [&] {
        // "f-e": f before the first "-", e everything after it. Without a "-" the
        // cut has a negative length, which the text functions refuse.
        const long meno = runtime::Posizione(c.Parametri, "-");
        const double f = LeggiNumero(runtime::Sinistra(c.Parametri, meno - 1));
        const double e = std::fabs(LeggiNumero(runtime::Medio(c.Parametri, meno + 1)));
        // The unit wave, without the excursion.
        return Onda{f, e, ".5*(SIN(2*3.14159*" + TestoNumero(f) + "*x))"};
    });
    const double f = onda.f, e = onda.e;

    const double w = DuePiGreco * f * c.X;
    Scrivi(c.S, c.SIniziale + (e / 2.0) * std::sin(w));
    Scrivi(c.V, PiGreco * f * e * std::cos(w));
    Scrivi(c.A, -2.0 * (PiGreco * PiGreco) * (f * f) * e * std::sin(w));
    c.Tratti[0].Formula = onda.testo;
}

} // namespace ModLeggi
