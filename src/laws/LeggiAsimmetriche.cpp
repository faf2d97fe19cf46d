// The asymmetric curve (a rise polynomial with a half-integer power, whose
// acceleration peaks early and fades out slowly) and the seven-interval laws
// whose ramps follow cubics, so that the jerk is zero where a ramp meets a
// stretch of constant acceleration.
#include <cmath>

#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModLeggi {
namespace {

double P(double x, int n) { return std::pow(x, n); }

} // namespace

void ValutaCurvaAsimmetrica(ContestoLegge& c, int) {
    using runtime::Potenza;
    const double x = c.X, h = c.Alzata;
    // Every X is evaluated; below 0 the half-integer power fails.
    Scrivi(c.S, c.SIniziale + h * (28 * Potenza(x, 3) - 48 * Potenza(x, 3.5) + 21 * Potenza(x, 4)));
    Scrivi(c.V, h * (84 * Potenza(x, 2) - 168 * Potenza(x, 2.5) + 84 * Potenza(x, 3)));
    Scrivi(c.A, h * (168 * x - 420 * Potenza(x, 1.5) + 252 * Potenza(x, 2)));
    c.Tratti[0].Formula = "28*x^3-48*x^3.5+21*x^4";
}

void CompletaLeggeCubica(LeggeSetteCubica& l) {
    using runtime::Quoziente;
    const double(&x)[8] = l.x;
    const double Am = l.Am;
    double(&d)[8] = l.d;
    for (int k = 1; k <= 6; ++k) d[k] = x[k] - x[k - 1];
    d[7] = 1 - x[6];

    // Velocity and displacement at the bounds: each interval's formula at its
    // end. A ramp without width divides by zero here.
    double(&v)[7] = l.v;
    double(&s)[7] = l.s;
    v[1] = Quoziente(Am * P(d[1], 2) * (P(d[1], 2) - 4 * d[1] * d[1] + 6 * P(d[1], 2)), 4 * P(d[1], 3));
    v[2] = Am * d[2] + v[1];
    v[3] = Quoziente(-Am / 4, P(d[3], 3)) * P(d[3], 4) + Am * d[3] + v[2];
    v[4] = v[3];
    v[5] = Quoziente(-Am / 4, P(d[5], 3)) * P(d[5], 4) + Quoziente(Am, P(d[5], 2)) * P(d[5], 3) -
           Quoziente(1.5 * Am, d[5]) * P(d[5], 2) + v[4];
    v[6] = v[5] - Am * d[6];
    s[1] = Quoziente(Am, 20 * P(d[1], 3)) * (0 + P(d[1], 5) - 5 * P(d[1], 4) * d[1]) + Am / 2 * P(d[1], 2);
    s[2] = Am / 2 * P(d[2], 2) + v[1] * d[2] + s[1];
    s[3] = Quoziente(-Am / 20, P(d[3], 3)) * P(d[3], 5) + Am / 2 * P(d[3], 2) + v[2] * d[3] + s[2];
    s[4] = v[3] * d[4] + s[3];
    s[5] = Quoziente(-Am / 20, P(d[5], 3)) * P(d[5], 5) + Quoziente(Am / 4, P(d[5], 2)) * P(d[5], 4) -
           Quoziente(Am / 2, d[5]) * P(d[5], 3) + v[4] * d[5] + s[4];
    s[6] = s[5] + v[5] * d[6] - Am * P(d[6], 2) / 2;
}

namespace {

// A seven-interval law with cubic ramps and its pieces.
struct LeggeCubica {
    LeggeSetteCubica legge;
    PezziSette pezzi;
};

// The law of the preset `nome`, or of the widths of the parameter text for
// "global curve"; false after the refusal of widths that exceed the segment.
bool Costruisci(ContestoLegge& c, std::string_view nome, LeggeCubica& cubica) {
    LeggeSetteCubica& l = cubica.legge;
    double(&x)[8] = l.x;
    double Am = 0.0;
    const double h = 0.5;  // the displacement at mid-rise
    if (nome == "global curve") {
        double d[8] = {};
        LeggiFrazioniSetteTratti(c.Parametri, d);
        if (1 - (d[1] + d[2] + d[3] + d[4] + d[5] + d[6]) < 0) {
            Rifiuta(c, ModLingua::Traduci("Coefficienti della legge polinomiale a 7 tratti errati."),
                    ui::vbOKOnly | ui::vbCritical);
            return false;
        }
        for (int k = 1; k <= 6; ++k) x[k] = x[k - 1] + d[k];
        // A fixed peak, whatever the widths.
        Am = 5.2;
    } else if (nome == "SMT-3") {
        LimitiSpeculari(x, 0.125, 0.375, 0.5);
        Am = 20 * h / (9 * x[3] * x[3] - x[2] * x[2] + x[1] * x[1] + 2 * x[2] * x[3] - 5 * x[1] * x[3]);
    } else if (nome == "SMS-3") {
        LimitiSpeculari(x, 0.125, 0.125, 0.5);
        Am = 20 * h / (9 * x[3] * x[3] - 3 * x[1] * x[3]);
    } else {  // "SMCV-3"
        LimitiSpeculari(x, 0.0625, 0.0625, 0.25);
        Am = 1 / (-0.6 * x[3] * x[3] - 0.3 * x[1] * x[3] + 0.75 * x[3]);
    }
    x[7] = 1.0;
    l.Am = Am;

    CompletaLeggeCubica(l);

    TabellaTratti tratti;
    const double(&v)[7] = l.v;
    const double(&s)[7] = l.s;
    TrattiSetteIntervalliPoly(tratti, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], v[1], v[2], v[3], v[4], v[5],
                              v[6], Am, s[1], s[2], s[3], s[4], s[5], s[6]);
    for (std::size_t riga = 0; riga < cubica.pezzi.size(); ++riga) cubica.pezzi[riga] = tratti[riga];
    return true;
}

} // namespace

void ValutaSetteTrattiCubici(ContestoLegge& c, int) {
    // The presets are told apart by the name as the caller gave it (none of the
    // names has a translation, so it is the catalogue's own).
    const bool perNome = c.NomeLegge == "global curve" || c.NomeLegge == "SMT-3" || c.NomeLegge == "SMS-3" ||
                         c.NomeLegge == "SMCV-3";
    const std::string_view nome = perNome ? std::string_view(c.NomeLegge) : c.NomeItaliano;

    // Built once per preset (and parameter text for "global curve"); a refusal
    // is not kept, its message shows at every call.
    static UltimiRisultati<1, LeggeCubica> costruite;
    const bool globale = nome == "global curve";
    const double preimpostata = globale ? 0 : nome == "SMT-3" ? 1 : nome == "SMS-3" ? 2 : 3;
    const std::string_view testo = globale ? std::string_view(c.Parametri) : std::string_view();
    const LeggeCubica* legge = costruite.Trova(testo, {preimpostata});
    if (legge == nullptr) {
        LeggeCubica nuova;
        if (!Costruisci(c, nome, nuova)) return;
        legge = &costruite.Tieni(testo, {preimpostata}, nuova);
    }
    const double(&x)[8] = legge->legge.x;
    const double(&d)[8] = legge->legge.d;
    const double(&v)[7] = legge->legge.v;
    const double(&s)[7] = legge->legge.s;
    const double Am = legge->legge.Am;

    // Each interval with width that holds X writes; the later one stands.
    const double X = c.X;
    for (int k = 1; k <= 7; ++k) {
        if (d[k] == 0 || !(x[k - 1] <= X && X <= x[k])) continue;
        const double u = X - x[k - 1];
        const double dk = d[k];
        double f = 0.0, f1 = 0.0, f2 = 0.0;
        switch (k) {
        case 1:
            f = Am / (20 * P(dk, 3)) * (P(X - dk, 5) + P(dk, 5) - 5 * P(dk, 4) * X) + Am / 2 * X * X;
            f1 = Am * X * X * (X * X - 4 * X * dk + 6 * dk * dk) / (4 * P(dk, 3));
            f2 = Am * X * (X * X - 3 * X * dk + 3 * dk * dk) / P(dk, 3);
            break;
        case 2:
            f = Am / 2 * u * u + v[1] * u + s[1];
            f1 = Am * u + v[1];
            f2 = Am;
            break;
        case 3:
            f = -Am / (20 * P(dk, 3)) * P(u, 5) + Am / 2 * u * u + v[2] * u + s[2];
            f1 = -Am / (4 * P(dk, 3)) * P(u, 4) + Am * u + v[2];
            f2 = Am - Am * P(u, 3) / P(dk, 3);
            break;
        case 4:
            f = v[3] * u + s[3];
            f1 = v[3];
            f2 = 0.0;
            break;
        case 5:
            f = -Am / (20 * P(dk, 3)) * P(u, 5) + Am / (4 * dk * dk) * P(u, 4) - Am / (2 * dk) * P(u, 3) + v[4] * u +
                s[4];
            f1 = -Am / (4 * P(dk, 3)) * P(u, 4) + Am / (dk * dk) * P(u, 3) - 1.5 * Am / dk * u * u + v[4];
            f2 = -Am / P(dk, 3) * P(u, 3) + 3 * Am / (dk * dk) * u * u - 3 * Am * u / dk;
            break;
        case 6:
            f = s[5] + v[5] * u - Am / 2 * u * u;
            f1 = v[5] - Am * u;
            f2 = -Am;
            break;
        case 7:
            f = Am * P(u, 5) / (20 * P(dk, 3)) - Am / 2 * u * u + v[6] * u + s[6];
            f1 = Am * P(u, 4) / (4 * P(dk, 3)) - Am * u + v[6];
            f2 = Am * P(u, 3) / P(dk, 3) - Am;
            break;
        }
        Scrivi(c.S, c.SIniziale + c.Alzata * f);
        Scrivi(c.V, c.Alzata * f1);
        Scrivi(c.A, c.Alzata * f2);
    }

    ScriviPezzi(c.Tratti, legge->pezzi);
}

} // namespace ModLeggi
