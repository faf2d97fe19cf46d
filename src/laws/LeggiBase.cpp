// The basic laws: dwell, harmonic, cycloidal, constant velocity, constant
// acceleration and its two halves. Harmonic and cycloidal can follow only a
// stretch of their base curve (the start-end fractions of the parameter text).
#include <cmath>
#include <string>

#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"

namespace ModLeggi {
namespace {

// The formula texts, held once.
const std::string TestoZero = "0", TestoX = "x", TestoCa1 = "x^2", TestoCa2 = "1-(1-x)^2";
// The two halves of constant acceleration, each a piece of its own.
const TrattoFormula PezzoCa = {"2*x^2", 0.0, 0.5}, PezzoCaFine = {"1-2*(1-x)^2", 0.5, 1.0};

// The base curves over 0..1: the value g, and the value with the first and
// second derivative at once (one sine and cosine of the same angle).
struct CurvaArmonica {  // g(u) = (1 - cos(pi u)) / 2
    static double g(double u) { return (1.0 - std::cos(PiGreco * u)) / 2.0; }
    static void gvA(double u, double& g, double& g1, double& g2) {
        const double s = std::sin(PiGreco * u), c = std::cos(PiGreco * u);
        g = (1.0 - c) / 2.0;
        g1 = PiGreco / 2.0 * s;
        g2 = (PiGreco * PiGreco) / 2.0 * c;
    }
    static inline const std::string Formula = "1/2*(1-cos(pi*x))";
    static inline const double GZero = g(0.0), GUno = g(1.0);  // the ends of the default stretch
};

struct CurvaCicloide {  // g(u) = (pi u - 0.5 sin(2 pi u)) / pi
    static double g(double u) { return (PiGreco * u - 0.5 * std::sin(DuePiGreco * u)) / PiGreco; }
    static void gvA(double u, double& g, double& g1, double& g2) {
        const double s = std::sin(DuePiGreco * u), c = std::cos(DuePiGreco * u);
        g = (PiGreco * u - 0.5 * s) / PiGreco;
        g1 = 1.0 - c;
        g2 = DuePiGreco * s;
    }
    static inline const std::string Formula = "1/pi*(pi*x-0.5*sin(2*pi*x))";
    static inline const double GZero = g(0.0), GUno = g(1.0);
};

// The segment follows the curve from the fraction x1 to x2, stretched over the
// segment and scaled to the rise. Outside x1..x2 nothing is written; the scale
// is computed first, so x1 = x2 fails whatever the position.
template <typename Curva>
void CurvaConFrazioni(ContestoLegge& c) {
    const FrazioniInizioFine f = c.Parametri.empty() ? FrazioniInizioFine{} : LeggiFrazioniInizioFine(c.Parametri);
    const double x1 = f.Inizio, x2 = f.Fine;
    const double u = x1 + (x2 - x1) * c.X;
    // The scale of the stretch and its piece (the whole curve's formula, or the
    // stretch's own), worked out once per stretch and rise.
    struct Scala {
        double k, scostamento;
        std::string formula;
    };
    static UltimiRisultati<3, Scala> scale;
    const Scala& scala = scale.Di({}, {x1, x2, c.Alzata}, [&] {
        const double gx1 = x1 == 0.0 ? Curva::GZero : Curva::g(x1);
        const double gx2 = x2 == 1.0 ? Curva::GUno : Curva::g(x2);
        const double k = runtime::Quoziente(c.Alzata, gx2 - gx1);
        if (x1 == 0.0 && x2 == 1.0) return Scala{k, k * gx1, Curva::Formula};
        const double kUnitaria = runtime::Quoziente(1, gx2 - gx1);
        const TrattoFormula curva{Curva::Formula, 0.0, 1.0};
        return Scala{k, k * gx1, PezzoStirato(curva, x1, x2, {kUnitaria, kUnitaria * gx1}).Formula};
    });
    const double k = scala.k, scostamento = scala.scostamento;
    if (x1 <= u && u <= x2) {
        double g, g1, g2;
        Curva::gvA(u, g, g1, g2);
        const double d = x2 - x1;
        Scrivi(c.S, c.SIniziale + k * g - scostamento);
        Scrivi(c.V, k * g1 * d);
        Scrivi(c.A, k * g2 * (d * d));
    }
    c.Tratti[0].Formula = scala.formula;
}

} // namespace

void ValutaLeggeBase(ContestoLegge& c, int variante) {
    const double x = c.X, h = c.Alzata;
    switch (static_cast<LeggeBase>(variante)) {
    case LeggeBase::Sosta:
        Scrivi(c.S, c.SIniziale);
        c.V = 0.0;
        c.A = 0.0;
        c.Tratti[0].Formula = TestoZero;
        break;
    case LeggeBase::Armonica:
        CurvaConFrazioni<CurvaArmonica>(c);
        break;
    case LeggeBase::Cicloide:
        CurvaConFrazioni<CurvaCicloide>(c);
        break;
    case LeggeBase::VelCostante:
        Scrivi(c.S, c.SIniziale + h * x);
        Scrivi(c.V, h);
        c.A = 0.0;
        c.Tratti[0].Formula = TestoX;
        break;
    case LeggeBase::AccCostante:
        // Two halves; X = 0.5 belongs to the second. Every call writes both
        // pieces, so that the table gives the whole law wherever X lies.
        if (x < 0.5) {
            Scrivi(c.S, c.SIniziale + 2.0 * h * (x * x));
            Scrivi(c.V, 4.0 * h * x);
            Scrivi(c.A, 4.0 * h);
        } else {
            Scrivi(c.S, c.SIniziale + h - 2.0 * h * ((1.0 - x) * (1.0 - x)));
            Scrivi(c.V, 4.0 * h * (1.0 - x));
            Scrivi(c.A, -4.0 * h);
        }
        c.Tratti[0] = PezzoCa;
        c.Tratti[1] = PezzoCaFine;
        break;
    case LeggeBase::Ca1:
        Scrivi(c.S, c.SIniziale + h * (x * x));
        Scrivi(c.V, 2.0 * h * x);
        Scrivi(c.A, 2.0 * h);
        c.Tratti[0].Formula = TestoCa1;
        break;
    case LeggeBase::Ca2:
        Scrivi(c.S, c.SIniziale + h - h * ((1.0 - x) * (1.0 - x)));
        Scrivi(c.V, 2.0 * h * (1.0 - x));
        Scrivi(c.A, -2.0 * h);
        c.Tratti[0].Formula = TestoCa2;
        break;
    }
}

} // namespace ModLeggi
