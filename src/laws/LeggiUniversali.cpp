// The universal seven-interval laws: two acceleration pulses around an optional
// stretch of constant velocity, seven free interval fractions, and a start and an
// end velocity. The ramps follow a quarter sine ("trig.") or a straight line
// ("poly."). The pulse heights come from the end conditions, the integration
// constants of each interval from continuity of displacement and velocity.
// These laws write no formula pieces.
#include <algorithm>
#include <cmath>

#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModLeggi {
namespace {

enum class Forma { RampaSu, Costante, RampaGiu, Nulla };

constexpr Forma FormaIntervallo[8] = {Forma::Nulla,    Forma::RampaSu, Forma::Costante, Forma::RampaGiu,
                                      Forma::Nulla,    Forma::RampaSu, Forma::Costante, Forma::RampaGiu};

// The unit shapes of one interval of width d at the local abscissa u: the
// acceleration g, its integral P and the integral of that, Q.
struct Forme {
    double g, P, Q;
};

Forme FormeTrig(Forma f, double d, double u) {
    const double w = 2 * d / PiGreco;
    switch (f) {
    case Forma::RampaSu: {
        const double th = PiGreco * u / (2 * d);
        return {std::sin(th), -w * std::cos(th), -w * w * std::sin(th)};
    }
    case Forma::RampaGiu: {
        const double th = PiGreco * u / (2 * d);
        return {std::cos(th), w * std::sin(th), -w * w * std::cos(th)};
    }
    case Forma::Costante: return {1.0, u, u * u / 2};
    case Forma::Nulla: break;
    }
    return {0.0, 0.0, 0.0};
}

Forme FormePoly(Forma f, double d, double u) {
    switch (f) {
    case Forma::RampaSu: return {u / d, u * u / (2 * d), u * u * u / (6 * d)};
    case Forma::RampaGiu: return {1 - u / d, u - u * u / (2 * d), u * u / 2 - u * u * u / (6 * d)};
    case Forma::Costante: return {1.0, u, u * u / 2};
    case Forma::Nulla: break;
    }
    return {0.0, 0.0, 0.0};
}

// P and Q at the start (u = 0) and at the end (u = d) of an interval, as exact
// constants.
struct Estremi {
    double P0, Pd, Q0, Qd;
};

Estremi EstremiIntervallo(bool trig, Forma f, double d) {
    const double w = 2 * d / PiGreco;
    switch (f) {
    case Forma::RampaSu: return trig ? Estremi{-w, 0.0, 0.0, -w * w} : Estremi{0.0, d / 2, 0.0, d * d / 6};
    case Forma::RampaGiu: return trig ? Estremi{0.0, w, -w * w, 0.0} : Estremi{0.0, d / 2, 0.0, d * d / 3};
    case Forma::Costante: return {0.0, d, 0.0, d * d / 2};
    case Forma::Nulla: break;
    }
    return {0.0, 0.0, 0.0, 0.0};
}

// Area I and first moment M about its own start of a pulse with ramp up p,
// constant stretch q and ramp down r, at height 1.
void SommePulso(bool trig, double p, double q, double r, double& I, double& M) {
    if (trig) {
        const double wp = 2 * p / PiGreco, wr = 2 * r / PiGreco;
        I = wp + q + wr;
        M = wp * wp + q * (p + q / 2) + (p + q + r) * wr - wr * wr;
    } else {
        I = p / 2 + q + r / 2;
        M = p * p / 3 + q * (p + q / 2) + (p + q) * r / 2 + r * r / 6;
    }
}

// The text of one "|" field: `lunghezza` characters after position `dopo`.
double Campo(const std::string& Parametri, long dopo, long lunghezza) {
    if (lunghezza < 0) runtime::Solleva(runtime::ErrChiamataNonValida);
    return LeggiNumero(runtime::Medio(Parametri, dopo + 1, lunghezza));
}

// The law of a parameter text, width and rise: bounds, widths, heights and the
// integration constants of each interval. False after the refusal of widths
// that exceed the segment.
struct LeggeUniversale {
    double x[8] = {}, d[8] = {}, m[8] = {}, cv[8] = {}, ce[8] = {};
};

bool Costruisci(ContestoLegge& c, bool trig, LeggeUniversale& l) {
    const std::string& P = c.Parametri;

    // Nine fields between "|": six widths, a seventh never read, the start and
    // the end velocity. A missing separator leaves a negative length to cut;
    // without a seventh "|" the velocity fields are missing too.
    long p[9] = {};
    double(&d)[8] = l.d;
    for (int k = 1; k <= 6; ++k) {
        p[k] = runtime::Posizione(P, "|", p[k - 1] + 1);
        d[k] = Campo(P, p[k - 1], p[k] - p[k - 1] - 1);
    }
    d[7] = 1 - (((((d[1] + d[2]) + d[3]) + d[4]) + d[5]) + d[6]);
    p[7] = runtime::Posizione(P, "|", p[6] + 1);
    p[8] = p[7] == 0 ? 0 : runtime::Posizione(P, "|", p[7] + 1);
    const double velocitaInizio = Campo(P, p[7], p[8] - p[7] - 1);
    const double velocitaFine = Campo(P, p[8], static_cast<long>(runtime::Lunghezza(P)) - p[8]);

    // Velocities per unit of X of the law normalised to a rise of 1.
    const double larghezza = c.XFine - c.XInizio;
    const double vi = runtime::Quoziente(velocitaInizio * larghezza, c.Alzata);
    const double vf = runtime::Quoziente(velocitaFine * larghezza, c.Alzata);

    if (d[7] < 0) {
        Rifiuta(c, ModLingua::Traduci("Coefficienti della legge errati."), ui::vbOKOnly | ui::vbCritical);
        return false;
    }

    double(&x)[8] = l.x;
    for (int k = 1; k <= 6; ++k) x[k] = x[k - 1] + d[k];
    x[7] = 1.0;

    // Heights from V(1) = vf and S(1) = 1.
    double I1, M1, I2, M2;
    SommePulso(trig, d[1], d[2], d[3], I1, M1);
    SommePulso(trig, d[5], d[6], d[7], I2, M2);
    const double J1 = I1 - M1;
    const double J2 = I2 * (1 - x[4]) - M2;
    const double D = I1 * J2 - I2 * J1;
    const double a = runtime::Quoziente((vf - vi) * J2 - (1 - vi) * I2, D);
    const double b = runtime::Quoziente((1 - vi) * I1 - (vf - vi) * J1, D);
    const double m[8] = {0.0, a, a, a, 0.0, b, b, b};
    std::copy(m, m + 8, l.m);

    // Integration constants: the law starts at 0 with velocity vi, and
    // displacement and velocity run on across every bound.
    double(&cv)[8] = l.cv;
    double(&ce)[8] = l.ce;
    Estremi e = EstremiIntervallo(trig, FormaIntervallo[1], d[1]);
    cv[1] = vi - a * e.P0;
    ce[1] = -a * e.Q0;
    for (int k = 2; k <= 7; ++k) {
        const Estremi prima = EstremiIntervallo(trig, FormaIntervallo[k - 1], d[k - 1]);
        e = EstremiIntervallo(trig, FormaIntervallo[k], d[k]);
        cv[k] = m[k - 1] * prima.Pd + cv[k - 1] - m[k] * e.P0;
        ce[k] = m[k - 1] * prima.Qd + cv[k - 1] * d[k - 1] + ce[k - 1] - m[k] * e.Q0;
    }

    return true;
}

} // namespace

void ValutaUniversaleMelchiorri(ContestoLegge& c, int) {
    const bool trig = c.NomeLegge == "Universale Melchiorri trig.";
    // Built once per parameter text, width and rise; a refusal is not kept, its
    // message shows at every call.
    static UltimiRisultati<3, LeggeUniversale> costruite;
    const UltimiRisultati<3, LeggeUniversale>::Chiave chiave{trig ? 1.0 : 0.0, c.XFine - c.XInizio, c.Alzata};
    const LeggeUniversale* legge = costruite.Trova(c.Parametri, chiave);
    if (legge == nullptr) {
        LeggeUniversale nuova;
        if (!Costruisci(c, trig, nuova)) return;
        legge = &costruite.Tieni(c.Parametri, chiave, nuova);
    }
    const double(&x)[8] = legge->x;
    const double(&d)[8] = legge->d;
    const double(&m)[8] = legge->m;
    const double(&cv)[8] = legge->cv;
    const double(&ce)[8] = legge->ce;

    const double X = c.X, h = c.Alzata;
    for (int k = 1; k <= 7; ++k) {
        if (!(X >= x[k - 1] && X <= x[k] && d[k] != 0)) continue;
        const double u = X - x[k - 1];
        const Forme f = trig ? FormeTrig(FormaIntervallo[k], d[k], u) : FormePoly(FormaIntervallo[k], d[k], u);
        Scrivi(c.S, c.SIniziale + h * (m[k] * f.Q + cv[k] * u + ce[k]));
        Scrivi(c.V, h * (m[k] * f.P + cv[k]));
        Scrivi(c.A, k == 4 ? 0.0 : h * m[k] * f.g);
    }
}

} // namespace ModLeggi
