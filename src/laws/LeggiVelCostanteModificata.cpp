// Modified sine pulses around a stretch of constant velocity: the stretch's
// share of the segment in percent from the parameter text ("sinusoidale mod. con
// vel costante"), or built in ("mcv50", "mcv70 0-1", "mcv90"), and a stretch of
// the 70 % law's curve ("mcv70").
#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"

namespace ModLeggi {
namespace {

// Each pulse takes t3 of the segment: a quarter sine up over its first quarter
// (t1) and a quarter cosine down over the rest.
void SinusoidaleConVelCostante(ContestoLegge& c, double t1, double t3, bool conTratti) {
    static UltimiRisultati<2, LeggeSetteConPezzi> leggi;
    const LeggeSetteConPezzi& legge = leggi.Di({}, {t1, t3}, [&] {
        const double a = runtime::Quoziente(
            1, (2 / PiGreco) * (t3 + (4 / PiGreco - 2) * t3 * t3 + (2 - 8 / PiGreco) * t1 * t3));
        LeggeSetteIntervalliTrig nuova;
        nuova.ImpulsiSpeculari(t1, t1, t3, a, true);
        return ConPezzi(nuova);
    });
    const LeggeSetteIntervalliTrig& l = legge.l;
    const double h = c.Alzata;
    ValutaSetteIntervalliTrig(c, l, c.X,
                              Intervallo(1) | Intervallo(3) | Intervallo(4) | Intervallo(5) | Intervallo(7), h, h,
                              h);
    if (conTratti) ScriviPezzi(c.Tratti, legge.pezzi);
}

// The pulse width for a constant-velocity stretch of p percent.
double LarghezzaImpulso(double p) { return (1 - p / 100) / 2; }

} // namespace

void ValutaVelCostanteModificata(ContestoLegge& c, int variante) {
    switch (static_cast<LeggeVelCostanteModificata>(variante)) {
    case LeggeVelCostanteModificata::SinusoidaleVelCostante: {
        static UltimiRisultati<0, double> letti;
        const double p = letti.Di(c.Parametri, {}, [&] { return LeggiNumero(c.Parametri); });
        // Beyond 0..100 the bounds fall out of their order and the law would be
        // meaningless: refused like the 100 % that leaves no pulse at all.
        if (p < 0 || p > 100) runtime::Solleva(runtime::ErrChiamataNonValida);
        const double t3 = LarghezzaImpulso(p);
        SinusoidaleConVelCostante(c, t3 * 0.25, t3, true);
        break;
    }
    case LeggeVelCostanteModificata::Mcv50:
        SinusoidaleConVelCostante(c, 0.0625, 0.25, true);
        break;
    case LeggeVelCostanteModificata::Mcv90:
        SinusoidaleConVelCostante(c, 0.0125, 0.05, true);
        break;
    case LeggeVelCostanteModificata::Mcv70_01: {
        // No pieces: the law has no equation form of its own.
        const double t3 = LarghezzaImpulso(70);
        SinusoidaleConVelCostante(c, t3 * 0.25, t3, false);
        break;
    }
    case LeggeVelCostanteModificata::Mcv70: {
        static const std::string base = "mcv70 0-1";
        SeguiTrattoLeggeBase(c, base, nullptr);
        break;
    }
    }
}

} // namespace ModLeggi
