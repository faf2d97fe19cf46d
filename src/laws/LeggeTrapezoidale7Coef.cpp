// The generalised modified trapezoid ("7 coef."): seven free interval fractions,
// quarter-sine ramps, and two pulse heights that make the rise exact with zero
// velocity at both ends.
#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModLeggi {

void LeggiFrazioniSetteTratti(const std::string& Parametri, double (&d)[8]) {
    long precedente = 0;
    for (int k = 1; k <= 6; ++k) {
        long separatore = runtime::Posizione(Parametri, "-", precedente + 1);
        // The sixth field may also be the last one ("d1-d2-d3-d4-d5-d6"): it then
        // runs to the end of the text. Before it, a missing separator leaves a
        // negative length to cut.
        if (k == 6 && separatore == 0 && precedente > 0)
            separatore = static_cast<long>(runtime::Lunghezza(Parametri)) + 1;
        const long lunghezza = separatore - precedente - 1;
        if (lunghezza < 0) runtime::Solleva(runtime::ErrChiamataNonValida);
        d[k] = LeggiNumero(runtime::Medio(Parametri, precedente + 1, lunghezza));
        precedente = separatore;
    }
}

LeggeSetteIntervalliTrig LeggeDaSetteFrazioni(const double (&d)[8]) {
    LeggeSetteIntervalliTrig l;
    l.t[0] = 0.0;
    for (int k = 1; k <= 6; ++k) l.t[k] = l.t[k - 1] + d[k];
    l.t[7] = 1.0;

    // Velocity and displacement gained over the segment per unit height of each
    // pulse; the heights solve zero end velocity and unit displacement.
    const double r = (PiGreco - 2) / PiGreco;
    const double w1 = 2 * d[1] / PiGreco, w3 = 2 * d[3] / PiGreco, w5 = 2 * d[5] / PiGreco,
                 w7 = 2 * d[7] / PiGreco;
    const double T1 = w1 + d[2] + w3;
    const double T2 = -w5 - d[6] - w7;
    const double Q1 = w1 * (r * d[1] + d[2] / 2) + (w1 + d[2]) * (d[2] / 2 + r * d[3]) +
                      (w1 + d[2] + w3) * (w3 + d[4] + w5);
    const double Q2 = (w7 + d[6]) * (r * d[5] + d[6] / 2) + w7 * (d[6] / 2 + r * d[7]);
    const double D = T1 * Q2 - T2 * Q1;
    const double a = runtime::Quoziente(-T2, D);
    const double b = runtime::Quoziente(T1, D);
    l.Accelerazione = a;
    l.Decelerazione = b;

    l.CalcolaLatoAccelerazione();
    l.V[4] = l.V[3];
    l.V[5] = l.V[4] - b * 2 * d[5] / PiGreco;
    l.V[6] = l.V[5] - b * d[6];
    l.S[4] = l.S[3] + a * d[4] * T1;
    l.S[5] = l.S[4] + a * d[5] * T1 - b * (2 * d[5] * d[5] / PiGreco) * (1 - 2 / PiGreco);
    l.S[6] = l.S[5] + l.V[5] * d[6] - b * d[6] * d[6] / 2;

    return l;
}

namespace {

// The law of the fractions d[1..7] (d[7] not negative), with the set of its
// intervals that have a width.
struct LeggeSetteCoefficienti {
    LeggeSetteIntervalliTrig l;
    unsigned intervalli = 0;
    PezziSette pezzi;
};

LeggeSetteCoefficienti Costruisci(const double (&d)[8]) {
    LeggeSetteCoefficienti risultato;
    risultato.l = LeggeDaSetteFrazioni(d);
    // An interval without width is never applied.
    for (int k = 1; k <= 7; ++k)
        if (d[k] != 0) risultato.intervalli |= Intervallo(k);
    risultato.pezzi = PezziSetteIntervalliTrig(risultato.l);
    return risultato;
}

} // namespace

void ValutaTrapezoidale7Coef(ContestoLegge& c, int) {
    // Built once per parameter text; a refusal is not kept, its message shows
    // at every call.
    static UltimiRisultati<0, LeggeSetteCoefficienti> costruite;
    const LeggeSetteCoefficienti* legge = costruite.Trova(c.Parametri, {});
    if (legge == nullptr) {
        double d[8] = {};
        LeggiFrazioniSetteTratti(c.Parametri, d);
        d[7] = 1 - (d[1] + d[2] + d[3] + d[4] + d[5] + d[6]);
        if (d[7] < 0) {
            Rifiuta(c, ModLingua::Traduci("Coefficienti della legge a 7 tratti errati."),
                    ui::vbOKOnly | ui::vbCritical);
            return;
        }
        legge = &costruite.Tieni(c.Parametri, {}, Costruisci(d));
    }
    const double h = c.Alzata;
    ValutaSetteIntervalliTrig(c, legge->l, c.X, legge->intervalli, h, h, h);
    ScriviPezzi(c.Tratti, legge->pezzi);
}

} // namespace ModLeggi
