// Fourth- and fifth-degree polynomial rises: two quartic halves meeting at the
// middle, a quintic that ends with a finite deceleration, and its mirror image.
#include "laws/Famiglie.h"

namespace ModLeggi {
namespace {

const TrattoFormula PrimaMeta = {"(1-x)*8*x^3", 0.0, 0.5}, SecondaMeta = {"1-8*x*(1-x)^3", 0.5, 1.0};

} // namespace

void ValutaQuartoQuintoGrado(ContestoLegge& c, int variante) {
    const double x = c.X, h = c.Alzata, s0 = c.SIniziale;
    const double y = 1.0 - x;
    switch (static_cast<LeggeQuartoQuinto>(variante)) {
    case LeggeQuartoQuinto::Polin4Grado:
        // X = 0.5 belongs to the second half. Every call writes both halves as
        // pieces of their own: either text alone over the whole segment would
        // give another law on the other half.
        if (x < 0.5) {
            Scrivi(c.S, s0 + h * (8.0 * y * (x * x * x)));
            Scrivi(c.V, h * ((x * x) * (24.0 - 32.0 * x)));
            Scrivi(c.A, h * (x * (48.0 - 96.0 * x)));
        } else {
            Scrivi(c.S, s0 + h * (1.0 - 8.0 * x * (y * y * y)));
            Scrivi(c.V, h * ((32.0 * x - 8.0) * (y * y)));
            Scrivi(c.A, h * (y * (48.0 - 96.0 * x)));
        }
        c.Tratti[0] = PrimaMeta;
        c.Tratti[1] = SecondaMeta;
        break;
    case LeggeQuartoQuinto::Polin5Grado:
        Scrivi(c.S, s0 + h * (1.0 - (8.0 * (y * y * y) - 15.0 * (y * y) + 10.0) * (y * y) / 3.0));
        Scrivi(c.V, h * (20.0 * (x * x) * (2.0 * (x * x) - 5.0 * x + 3.0) / 3.0));
        Scrivi(c.A, h * (20.0 * x * (8.0 * (x * x) - 15.0 * x + 6.0) / 3.0));
        c.Tratti[0].Formula = "(1-(8*(1-x)^3-15*(1-x)^2+10)*(1-x)^2/3)";
        break;
    case LeggeQuartoQuinto::Polin5GradoInversa:
        Scrivi(c.S, s0 + h * ((8.0 * (x * x * x) - 15.0 * (x * x) + 10.0) * (x * x) / 3.0));
        Scrivi(c.V, h * (20.0 * x * (2.0 * (x * x * x) - 3.0 * (x * x) + 1.0) / 3.0));
        Scrivi(c.A, h * (20.0 * (8.0 * (x * x * x) - 9.0 * (x * x) + 1.0) / 3.0));
        c.Tratti[0].Formula = "(8*x^3-15*x^2+10)*x^2/3";
        break;
    }
}

} // namespace ModLeggi
