// Two composite laws that meet at the split fraction p with equal displacement,
// the peak velocity and zero acceleration: the double cycloid (two cycloid
// halves of different widths) and the cycloid plus harmonic.
#include <cmath>
#include <string>

#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"

namespace ModLeggi {
namespace {

using runtime::Quoziente;

// The split read from the parameter text and the two pieces it gives, worked
// out once per text.
struct Divisione {
    double p;
    TrattoFormula primo, secondo;
};

void DoppiaCicloide(ContestoLegge& c) {
    static UltimiRisultati<0, Divisione> lette;
    const Divisione& divisione = lette.Di(c.Parametri, {}, [&] {
        // The whole text must be a number; empty or 0 gives the classic 2/3 split.
        const double p = c.Parametri.empty() || UgualeAZero(c.Parametri) ? 2.0 / 3.0
                                                                          : runtime::NumeroDaTesto(c.Parametri);
        const std::string P = TestoNumero(p);
        return Divisione{p,
                         {"2*" + P + "/pi*(pi*x/2/" + P + "-0.5*SIN(2*pi*x/2/" + P + "))", 0.0, p},
                         {"-(1-2*" + P + ")+2*(1-" + P + ")/pi*(pi*((x-" + P + ")/2/(1-" + P +
                              ")+0.5)-0.5*SIN(2*pi*((x-" + P + ")/2/(1-" + P + ")+0.5)))",
                          p, 1.0}};
    });
    const double p = divisione.p;
    const double x = c.X, h = c.Alzata;
    if (x < p) {
        const double ang = Quoziente(PiGreco * x, p);
        Scrivi(c.S, c.SIniziale + Quoziente(2.0 * p * h, PiGreco) * (Quoziente(PiGreco * x, 2.0 * p) - 0.5 * std::sin(ang)));
        Scrivi(c.V, h * (1.0 - std::cos(ang)));
        Scrivi(c.A, Quoziente(PiGreco * h, p) * std::sin(ang));
    } else {
        const double w = Quoziente(x - p, 2.0 * (1.0 - p)) + 0.5;
        Scrivi(c.S, c.SIniziale - (1.0 - 2.0 * p) * h +
                        (2.0 * (1.0 - p) * h / PiGreco) * (PiGreco * w - 0.5 * std::sin(DuePiGreco * w)));
        Scrivi(c.V, h * (1.0 - std::cos(DuePiGreco * w)));
        Scrivi(c.A, Quoziente(PiGreco * h, 1.0 - p) * std::sin(DuePiGreco * w));
    }
    c.Tratti[0] = divisione.primo;
    c.Tratti[1] = divisione.secondo;
}

void CicloidePiuArmonica(ContestoLegge& c) {
    static UltimiRisultati<0, Divisione> lette;
    const Divisione& divisione = lette.Di(c.Parametri, {}, [&] {
        // The leading number, replaced by the whole text's value when the whole
        // text is a number; a failing reading is passed over.
        double p = 0.0;
        try {
            p = LeggiNumero(c.Parametri);
        } catch (const runtime::ErroreRuntime&) {
        }
        try {
            double intero = 0.0;
            if (runtime::LeggeComeNumero(c.Parametri, &intero)) p = intero;
        } catch (const runtime::ErroreRuntime&) {
        }
        const std::string P = TestoNumero(p);
        return Divisione{p,
                         {"2*1*pi*" + P + "/(" + P + "*(pi-4)+4)/pi*(pi*x/2/" + P + "-0.5*SIN(2*pi*x/2/" + P + "))",
                          0.0, p},
                         {"(2*1*4*(1-" + P + ")/(" + P + "*(pi-4)+4))/2*(1-COS(pi*((x-" + P + ")/2/(1-" + P +
                              ")+0.5)))-(1*(1-2*pi*" + P + "/(" + P + "*(pi-4)+4)))",
                          p, 1.0}};
    });
    const double p = divisione.p;

    const double x = c.X, h = c.Alzata;
    const double D = 4.0 - 0.85840734641021 * p;  // p (pi - 4) + 4
    if (x < p) {
        const double w = Quoziente(x, 2.0 * p);
        const double K1 = Quoziente(DuePiGreco * p * h, D);
        Scrivi(c.S, c.SIniziale + (K1 / PiGreco) * (PiGreco * w - 0.5 * std::sin(DuePiGreco * w)));
        Scrivi(c.V, Quoziente(K1 * (1.0 - std::cos(DuePiGreco * w)), 2.0 * p));
        Scrivi(c.A, Quoziente(PiGreco * K1 * std::sin(DuePiGreco * w), 2.0 * (p * p)));
    } else {
        const double z = Quoziente(x - p, 2.0 * (1.0 - p)) + 0.5;
        const double K2 = Quoziente(8.0 * (1.0 - p) * h, D);
        const double C = h * (1.0 - Quoziente(DuePiGreco * p, D));
        Scrivi(c.S, c.SIniziale + (K2 / 2.0) * (1.0 - std::cos(PiGreco * z)) - C);
        Scrivi(c.V, Quoziente(PiGreco * K2 * std::sin(PiGreco * z), 4.0 * (1.0 - p)));
        Scrivi(c.A, Quoziente((PiGreco * PiGreco) * K2 * std::cos(PiGreco * z), 8.0 * ((1.0 - p) * (1.0 - p))));
    }
    c.Tratti[0] = divisione.primo;
    c.Tratti[1] = divisione.secondo;
}

} // namespace

void ValutaCicloideComposta(ContestoLegge& c, int variante) {
    if (static_cast<LeggeCicloideComposta>(variante) == LeggeCicloideComposta::DoppiaCicloide)
        DoppiaCicloide(c);
    else
        CicloidePiuArmonica(c);
}

} // namespace ModLeggi
