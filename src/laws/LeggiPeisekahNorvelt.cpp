// "Peisekah 5-6-7-8-9-10-11" (fixed coefficients, like the other fixed
// polynomial laws; "Peisekah 5-6-7-8-9" is "polin. 5-6-7-8-9" itself) and
// "Norvelt 3-5": a quartic-quintic start over the first tenth of the
// segment, a cubic across the middle and the mirror image of the start over the
// last tenth.
#include <cmath>

#include "laws/Famiglie.h"

namespace ModLeggi {
namespace {

// Coefficient lists indexed by the power of x: the polynomial of "polin. 11°
// grado" with integer coefficients.
const PolinomioFisso Peisekah11 =
    {"336*x^5-1890*x^6+4740*x^7-6615*x^8+5320*x^9-2310*x^10+420*x^11", 1,
     {0, 0, 0, 0, 0, 336, -1890, 4740, -6615, 5320, -2310, 420},
     {0, 0, 0, 0, 1680, -11340, 33180, -52920, 47880, -23100, 4620},
     {0, 0, 0, 6720, -56700, 199080, -370440, 383040, -207900, 46200}};

void Norvelt35(ContestoLegge& c) {
    constexpr double a = 0.1;  // width of the end zones
    const double x = c.X, h = c.Alzata;
    using std::pow;
    double f, f1, f2;
    if (x >= 0 && x <= a) {
        f = 178.76778 * pow(x, 4) - 742.57426 * pow(x, 5);
        f1 = 715.07112 * pow(x, 3) - 3712.8713 * pow(x, 4);
        f2 = 2145.21336 * pow(x, 2) - 14851.4852 * pow(x, 3);
    } else if (x > a && x <= 1 - a) {
        f = 0.5 + 1.6639164 * (x - 0.5) - 2.750275 * pow(x - 0.5, 3);
        f1 = -8.250825 * pow(x, 2) + 8.250825 * x - 0.39878985;
        f2 = 8.250825 - 16.50165 * x;
    } else {
        // The last zone, also below 0; its derivatives are held expanded in x.
        f = 1 - (178.76778 * pow(1 - x, 4) - 742.57426 * pow(1 - x, 5));
        f1 = -3712.8713 * pow(x, 4) + 14136.41408 * pow(x, 3) - 20132.01443 * pow(x, 2) +
             12706.27184 * x - 2997.80018;
        f2 = -14851.4852 * pow(x, 3) + 42409.24224 * pow(x, 2) - 40264.02886 * x + 12706.27184;
    }
    Scrivi(c.S, c.SIniziale + h * f);
    Scrivi(c.V, h * f1);
    Scrivi(c.A, h * f2);

    // All three pieces, whatever the zone of X.
    static const TrattoFormula pezzi[] = {{"(178.76778*x^4-742.57426*x^5)", 0.0, a},
                                          {"(-2.750275*(x-0.5)^3+1.6639164*(x-0.5)+0.5)", a, 1 - a},
                                          {"(1-(178.76778*(1-x)^4-742.57426*(1-x)^5))", 1 - a, 1.0}};
    for (std::size_t riga = 0; riga < std::size(pezzi); ++riga) c.Tratti[riga] = pezzi[riga];
}

} // namespace

void ValutaPeisekahNorvelt(ContestoLegge& c, int variante) {
    switch (static_cast<LeggePeisekahNorvelt>(variante)) {
    case LeggePeisekahNorvelt::Peisekah567891011:
        ApplicaPolinomioFisso(c, Peisekah11);
        break;
    case LeggePeisekahNorvelt::Norvelt35:
        Norvelt35(c);
        break;
    }
}

} // namespace ModLeggi
