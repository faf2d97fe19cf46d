// Laws built from cosines and sines of multiples of pi x: the double harmonics,
// the cycloid-like laws corrected by odd harmonics, and the elliptic law.
#include <cmath>
#include <string>

#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"

namespace ModLeggi {
namespace {

// The multiples of pi are the angular frequencies of the second, third and fifth odd harmonics in
// X, so each case only multiplies them by X.
constexpr double Pi2 = 2.0 * PiGreco;
constexpr double Pi6 = 6.0 * PiGreco;
constexpr double Pi10 = 10.0 * PiGreco;
constexpr double PiQuadro = PiGreco * PiGreco;

// The elliptic law's shape constant.
constexpr double KEllittica = 1.3;

// S is the half-rise cosine divided by a root that grows with the sine squared; V and A are its
// first and second derivatives in X, worked out in closed form.
void Ellittica(ContestoLegge& c) {
    const double x = c.X, h = c.Alzata, k = KEllittica;
    const double k2 = k * k;
    const double sen = std::sin(PiGreco * x), cs = std::cos(PiGreco * x);
    const double sen2 = sen * sen;
    const double D = k2 + (1.0 - k2) * sen2;
    // The root's argument equals D / k², so S = h/2·(1 − k·cos/√D). At X = 0.5 the cosine is 0, so
    // S = SIniziale + h/2; at X = 0 and X = 1 it gives SIniziale and SIniziale + h.
    Scrivi(c.S, c.SIniziale + (h / 2.0) * (1.0 - cs / runtime::RadiceQuadrata(1.0 - ((k2 - 1.0) / k2) * sen2)));
    // At X = 0.5, sen = 1 and D = 1, so V = h·(pi/2)·1.3. At both ends sen = 0, so the law starts
    // and ends at rest.
    Scrivi(c.V, h * (PiGreco / 2.0) * std::fabs(k) * sen / runtime::Potenza(D, 1.5));
    Scrivi(c.A, h * (PiQuadro / 2.0) * std::fabs(k) * cs * (k2 + 2.0 * (k2 - 1.0) * sen2) /
                    runtime::Potenza(D, 2.5));
    // The text holds the constant as "ne", then takes it in the number's own text.
    static const std::string testo = runtime::Sostituisci(
        "1/2*(1-(cos(pi*x))/((1-(ne^2-1)/ne^2*(sin(pi*x))^2))^.5)", "ne", runtime::FormaGenerale(KEllittica));
    c.Tratti[0].Formula = testo;
}

} // namespace

// The sines and cosines of pi·X and 2·pi·X are taken once for all cases. The cases that need more
// harmonics take them on their own, and each writes S, V, A and the text of the law for a rise of
// 1.
void ValutaSerieArmonica(ContestoLegge& c, int variante) {
    const double x = c.X, h = c.Alzata, s0 = c.SIniziale;
    const double s1 = std::sin(PiGreco * x), c1 = std::cos(PiGreco * x);
    const double s2 = std::sin(Pi2 * x), c2 = std::cos(Pi2 * x);
    switch (static_cast<LeggeSerieArmonica>(variante)) {
    case LeggeSerieArmonica::Biarmonica:
        // The 2·pi term vanishes at X = 0 and X = 1, so both biharmonic forms rise by exactly h.
        Scrivi(c.S, s0 + (h / 2.0) * ((1.0 - c1) - (1.0 - c2) * 0.25));
        Scrivi(c.V, (h / 2.0) * (PiGreco * s1 - (PiGreco / 2.0) * s2));
        // At X = 0, c1 = c2 = 1, so this form starts with zero acceleration, while the inverse
        // form starts with h·pi².
        Scrivi(c.A, (h / 2.0) * (PiQuadro * c1 - PiQuadro * c2));
        c.Tratti[0].Formula = "1/2*((1-cos(pi*x))-1/4*(1-cos(2*pi*x)))";
        break;
    case LeggeSerieArmonica::BiarmonicaInversa:
        Scrivi(c.S, s0 + (h / 2.0) * ((1.0 - c1) + (1.0 - c2) * 0.25));
        Scrivi(c.V, (h / 2.0) * (PiGreco * s1 + (PiGreco / 2.0) * s2));
        Scrivi(c.A, (h / 2.0) * (PiQuadro * c1 + PiQuadro * c2));
        c.Tratti[0].Formula = "1/2*((1-cos(pi*x))+1/4*(1-cos(2*pi*x)))";
        break;
    case LeggeSerieArmonica::Gutman13: {
        const double s6 = std::sin(Pi6 * x), c6 = std::cos(Pi6 * x);
        // Both sines vanish at the ends, so S runs from SIniziale to SIniziale + h. At X = 0, V =
        // h·(1 − 15/16 − 1/16) = 0.
        Scrivi(c.S, s0 + h * (x - (15.0 / 32.0) / PiGreco * s2 - (1.0 / 96.0) / PiGreco * s6));
        Scrivi(c.V, h * (1.0 - (15.0 / 16.0) * c2 - (1.0 / 16.0) * c6));
        Scrivi(c.A, h * ((15.0 / 8.0) * PiGreco * s2 + (3.0 / 8.0) * PiGreco * s6));
        c.Tratti[0].Formula = "x-15/32/pi*sin(2*pi*x)-1/96/pi*sin(6*pi*x)";
        break;
    }
    case LeggeSerieArmonica::Freudenstein13: {
        const double s6 = std::sin(Pi6 * x), c6 = std::cos(Pi6 * x);
        Scrivi(c.S, s0 + h * (x - (1.0 / 2.0) / PiGreco * ((27.0 / 28.0) * s2 + (1.0 / 84.0) * s6)));
        Scrivi(c.V, h * (1.0 - (27.0 / 28.0) * c2 - (1.0 / 28.0) * c6));
        Scrivi(c.A, 2.0 * h * PiGreco * ((27.0 / 28.0) * s2 + (3.0 / 28.0) * s6));
        c.Tratti[0].Formula = "x-1/2/pi*(27/28*sin(2*pi*x)+1/84*sin(6*pi*x))";
        break;
    }
    case LeggeSerieArmonica::Freudenstein135: {
        const double s6 = std::sin(Pi6 * x), c6 = std::cos(Pi6 * x);
        const double s10 = std::sin(Pi10 * x), c10 = std::cos(Pi10 * x);
        // Here q·(1 + 1/18 + 1/250) = (1125/1192)·(4768/4500) = 1, so V is 0 at both ends.
        const double q = 1125.0 / 1192.0;
        Scrivi(c.S, s0 + h * (x - q / 2.0 / PiGreco * (s2 + (1.0 / 54.0) * s6 + (1.0 / 1250.0) * s10)));
        Scrivi(c.V, h * (1.0 - q * (c2 + (1.0 / 18.0) * c6 + (1.0 / 250.0) * c10)));
        Scrivi(c.A, 2.0 * h * PiGreco * q * (s2 + (1.0 / 6.0) * s6 + (1.0 / 50.0) * s10));
        c.Tratti[0].Formula = "x-1125/1192/2/pi*(sin(2*pi*x)+1/54*sin(6*pi*x)+1/1250*sin(10*pi*x))";
        break;
    }
    case LeggeSerieArmonica::Weber13: {
        const double s6 = std::sin(Pi6 * x), c6 = std::cos(Pi6 * x);
        Scrivi(c.S, s0 + h * (x - (1.0 / 2.0) / PiGreco * (0.935454 * s2 + 0.02151533 * s6)));
        // The weights 0.935454 and 0.06454598999 sum to nearly 1, which keeps V close to 0 at both
        // ends.
        Scrivi(c.V, h * (1.0 - 0.06454598999 * c6 - 0.935454 * c2));
        Scrivi(c.A, h * (0.3872759399 * PiGreco * s6 + 1.870908 * PiGreco * s2));
        c.Tratti[0].Formula = "x-1/2/pi*(0.935454*sin(2*pi*x)+0.02151533*sin(6*pi*x))";
        break;
    }
    case LeggeSerieArmonica::Ellittica:
        Ellittica(c);
        break;
    }
}

} // namespace ModLeggi
