// The laws after Dudley: a polynomial in the powers 2, p, p+2 and p+4 (p = 10 for
// "Dudley 2-10-12-14"). The rise form, in u = 1 - x, starts at rest and ends
// with zero velocity but an acceleration; the continuation form, in x, starts
// with that acceleration and ends at rest, so the two join.
#include <cmath>
#include <string>

#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Stringhe.h"

namespace ModLeggi {
namespace {

void Dudley2101214(ContestoLegge& c) {
    const double h = c.Alzata;
    using std::pow;
    // The previous segment carries this very law (the names as the caller gave
    // them): go on with the continuation form.
    if (c.LeggePrecedente == c.NomeLegge) {
        const double x = c.X;
        Scrivi(c.S, c.SIniziale +
                        h * (1 - (64 - 105 * pow(x, 2) + 231 * pow(x, 10) - 280 * pow(x, 12) + 90 * pow(x, 14)) *
                                     (1.0 / 64.0)));
        Scrivi(c.V, -h * (3.28125 * x * (6 * pow(x, 12) - 16 * pow(x, 10) + 11 * pow(x, 8) - 1)));
        Scrivi(c.A, -h * (3.28125 * (78 * pow(x, 12) - 176 * pow(x, 10) + 99 * pow(x, 8) - 1)));
        c.Tratti[0].Formula = "1-1/64*(64-105*x^2+231*x^10-280*x^12+90*x^14)";
    } else {
        const double u = 1.0 - c.X;
        Scrivi(c.S, c.SIniziale +
                        (64 - 105 * pow(u, 2) + 231 * pow(u, 10) - 280 * pow(u, 12) + 90 * pow(u, 14)) * (h / 64.0));
        Scrivi(c.V, -h * (3.28125 * u * (6 * pow(u, 12) - 16 * pow(u, 10) + 11 * pow(u, 8) - 1)));
        Scrivi(c.A, h * (3.28125 * (78 * pow(u, 12) - 176 * pow(u, 10) + 99 * pow(u, 8) - 1)));
        c.Tratti[0].Formula = "1/64*(64-105*(1-x)^2+231*(1-x)^10-280*(1-x)^12+90*(1-x)^14)";
    }
}

// The powers and coefficients of "p|k", with the piece's text for the form that
// k chooses.
struct CoefficientiDudley {
    double p, k, C1, C2, C3, C4;
    std::string testo;
};

CoefficientiDudley Coefficienti(const std::string& Parametri) {
    using runtime::Potenza;
    using runtime::Quoziente;
    // "p|k"; without the "|" the cut has a negative length and fails.
    const long separatore = runtime::Posizione(Parametri, "|");
    const double p = LeggiNumero(runtime::Sinistra(Parametri, separatore - 1));
    const double k = LeggiNumero(runtime::Medio(Parametri, separatore + 1));

    const double p2 = p + 2.0, p4 = p + 4.0;
    const double D = 6 * Potenza(p, 2) - 8 * p - 8;
    const double C1 = Quoziente(-6 * Potenza(p, 2) - 24 * p, D);
    const double C2 = Quoziente(Potenza(p, 3) + 7 * Potenza(p, 2) + 14 * p + 8, D);
    const double C3 = Quoziente(-2 * Potenza(p, 3) - 4 * Potenza(p, 2) + 16 * p, D);
    const double C4 = Quoziente(Potenza(p, 3) - 3 * Potenza(p, 2) + 2 * p, D);
    const std::string testo =
        k == 0.0 ? "-((" + TestoNumero(C1) + ")*x^2+(" + TestoNumero(C2) + ")*x^(" + TestoNumero(p) + ")+(" +
                       TestoNumero(C3) + ")*x^(" + TestoNumero(p2) + ")+(" + TestoNumero(C4) + ")*x^(" +
                       TestoNumero(p4) + "))"
                 : "1+(" + TestoNumero(C1) + ")*(1-x)^2+(" + TestoNumero(C2) + ")*(1-x)^(" + TestoNumero(p) + ")+(" +
                       TestoNumero(C3) + ")*(1-x)^(" + TestoNumero(p2) + ")+(" + TestoNumero(C4) + ")*(1-x)^(" +
                       TestoNumero(p4) + ")";
    return {p, k, C1, C2, C3, C4, testo};
}

void DudleyParametrica(ContestoLegge& c) {
    using runtime::Potenza;
    // An empty text takes the default, and the caller keeps it.
    if (c.Parametri.empty()) c.Parametri = "10|1";
    static UltimiRisultati<0, CoefficientiDudley> letti;
    const CoefficientiDudley& coefficienti = letti.Di(c.Parametri, {}, [&] { return Coefficienti(c.Parametri); });
    const double p = coefficienti.p, k = coefficienti.k;
    const double C1 = coefficienti.C1, C2 = coefficienti.C2, C3 = coefficienti.C3, C4 = coefficienti.C4;
    const double p2 = p + 2.0, p4 = p + 4.0;

    const double h = c.Alzata;
    if (k == 0.0) {
        const double x = c.X;
        Scrivi(c.S, c.SIniziale - h * (C1 * Potenza(x, 2) + C2 * Potenza(x, p) + C3 * Potenza(x, p2) +
                                       C4 * Potenza(x, p4)));
        Scrivi(c.V, -h * (2 * C1 * x + p * C2 * Potenza(x, p - 1) + p2 * C3 * Potenza(x, p + 1) +
                          p4 * C4 * Potenza(x, p + 3)));
        Scrivi(c.A, -h * (2 * C1 + p * (p - 1) * C2 * Potenza(x, p - 2) + p2 * (p + 1) * C3 * Potenza(x, p) +
                          p4 * (p + 3) * C4 * Potenza(x, p2)));
        c.Tratti[0].Formula = coefficienti.testo;
    } else {
        const double u = 1.0 - c.X;
        Scrivi(c.S, c.SIniziale + h * (1 + C1 * Potenza(u, 2) + C2 * Potenza(u, p) + C3 * Potenza(u, p2) +
                                       C4 * Potenza(u, p4)));
        Scrivi(c.V, -h * (2 * C1 * u + p * C2 * Potenza(u, p - 1) + p2 * C3 * Potenza(u, p + 1) +
                          p4 * C4 * Potenza(u, p + 3)));
        Scrivi(c.A, h * (2 * C1 + p * (p - 1) * C2 * Potenza(u, p - 2) + p2 * (p + 1) * C3 * Potenza(u, p) +
                         p4 * (p + 3) * C4 * Potenza(u, p2)));
        c.Tratti[0].Formula = coefficienti.testo;
    }
}

} // namespace

void ValutaDudley(ContestoLegge& c, int variante) {
    if (static_cast<LeggeDudley>(variante) == LeggeDudley::Dudley2101214)
        Dudley2101214(c);
    else
        DudleyParametrica(c);
}

} // namespace ModLeggi
