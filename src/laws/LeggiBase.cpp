// The basic laws: dwell, harmonic, cycloidal, constant velocity, constant
// acceleration and its two halves. Harmonic and cycloidal can follow only a
// stretch of their base curve (the start-end fractions of the parameter text).
#include <cmath>

#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"

namespace ModLeggi {
namespace {

void ScriviFormula(TabellaTratti& t, int riga, const char* formula) { t[riga].Formula = formula; }

// A base curve over 0..1 with its first and second derivative.
struct CurvaBase {
    double (*g)(double u);
    double (*g1)(double u);
    double (*g2)(double u);
    const char* formula;  // the text of the whole curve
};

// Harmonic: g(u) = (1 - cos(pi u)) / 2.
const CurvaBase CurvaArmonica = {
    [](double u) { return (1.0 - std::cos(PiGreco * u)) / 2.0; },
    [](double u) { return PiGreco / 2.0 * std::sin(PiGreco * u); },
    [](double u) { return (PiGreco * PiGreco) / 2.0 * std::cos(PiGreco * u); },
    "1/2*(1-cos(pi*x))"};

// Cycloidal: g(u) = (pi u - 0.5 sin(2 pi u)) / pi.
const CurvaBase CurvaCicloide = {
    [](double u) { return (PiGreco * u - 0.5 * std::sin(DuePiGreco * u)) / PiGreco; },
    [](double u) { return 1.0 - std::cos(DuePiGreco * u); },
    [](double u) { return DuePiGreco * std::sin(DuePiGreco * u); },
    "1/pi*(pi*x-0.5*sin(2*pi*x))"};

// The segment follows the curve from the fraction x1 to x2, stretched over the
// segment and scaled to the rise. Outside x1..x2 nothing is written; the scale
// is computed first, so x1 = x2 fails whatever the position.
void CurvaConFrazioni(ContestoLegge& c, const CurvaBase& b) {
    const FrazioniInizioFine f = LeggiFrazioniInizioFine(c.Parametri);
    const double x1 = f.Inizio, x2 = f.Fine;
    const double u = x1 + (x2 - x1) * c.X;
    const double k = runtime::Quoziente(c.Alzata, b.g(x2) - b.g(x1));
    const double scostamento = k * b.g(x1);
    if (x1 <= u && u <= x2) {
        const double d = x2 - x1;
        Scrivi(c.S, c.SIniziale + k * b.g(u) - scostamento);
        Scrivi(c.V, k * b.g1(u) * d);
        Scrivi(c.A, k * b.g2(u) * (d * d));
    }
    ScriviFormula(c.Tratti, 0, x1 == 0.0 && x2 == 1.0 ? b.formula : "0");
}

} // namespace

void ValutaLeggeBase(ContestoLegge& c, int variante) {
    const double x = c.X, h = c.Alzata;
    switch (static_cast<LeggeBase>(variante)) {
    case LeggeBase::Sosta:
        Scrivi(c.S, c.SIniziale);
        c.V = 0.0;
        c.A = 0.0;
        ScriviFormula(c.Tratti, 0, "0");
        break;
    case LeggeBase::Armonica:
        CurvaConFrazioni(c, CurvaArmonica);
        break;
    case LeggeBase::Cicloide:
        CurvaConFrazioni(c, CurvaCicloide);
        break;
    case LeggeBase::VelCostante:
        Scrivi(c.S, c.SIniziale + h * x);
        Scrivi(c.V, h);
        c.A = 0.0;
        ScriviFormula(c.Tratti, 0, "x");
        break;
    case LeggeBase::AccCostante:
        // Two halves; X = 0.5 belongs to the second. Each call writes only the
        // piece of its own half.
        if (x < 0.5) {
            Scrivi(c.S, c.SIniziale + 2.0 * h * (x * x));
            Scrivi(c.V, 4.0 * h * x);
            Scrivi(c.A, 4.0 * h);
            c.Tratti[0] = {"2*x^2", 0.0, 0.5};
        } else {
            Scrivi(c.S, c.SIniziale + h - 2.0 * h * ((1.0 - x) * (1.0 - x)));
            Scrivi(c.V, 4.0 * h * (1.0 - x));
            Scrivi(c.A, -4.0 * h);
            c.Tratti[1] = {"1-2*(1-x)^2", 0.5, 1.0};
        }
        break;
    case LeggeBase::Ca1:
        Scrivi(c.S, c.SIniziale + h * (x * x));
        Scrivi(c.V, 2.0 * h * x);
        Scrivi(c.A, 2.0 * h);
        ScriviFormula(c.Tratti, 0, "x^2");
        break;
    case LeggeBase::Ca2:
        Scrivi(c.S, c.SIniziale + h - h * ((1.0 - x) * (1.0 - x)));
        Scrivi(c.V, 2.0 * h * (1.0 - x));
        Scrivi(c.A, -2.0 * h);
        ScriviFormula(c.Tratti, 0, "1-(1-x)^2");
        break;
    }
}

} // namespace ModLeggi
