// The ninth-degree rise "polin. P9 (BB, BM)": point-symmetric about the middle
// of the segment, with the jerk set at the ends by BB and at the middle by BM
// (each in tenths of pi squared). Held as an odd polynomial in u = x - 0.5.
#include <cmath>
#include <string>

#include "laws/Famiglie.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Stringhe.h"

namespace ModLeggi {

namespace {

// The coefficients of the odd powers of u and the piece's text.
struct CoefficientiP9 {
    double c1, c3, c5, c7, c9;
    std::string testo;
};

CoefficientiP9 Coefficienti(const std::string& Parametri) {
    // "BB;BM"; without the ";" the cut has a negative length and fails.
    const long separatore = runtime::Posizione(Parametri, ";");
    const double BB = LeggiNumero(runtime::Sinistra(Parametri, separatore - 1));
    const double BM = LeggiNumero(runtime::Medio(Parametri, separatore + 1));

    const double pi2 = runtime::Potenza(PiGreco, 2);
    const double p = pi2 * (BB / 10.0);  // jerk at both ends
    const double q = pi2 * (BM / 10.0);  // jerk at the middle
    CoefficientiP9 k;
    k.c1 = (1260.0 - p - 8.0 * q) / 768.0;
    k.c3 = q / 6.0;
    k.c5 = (p - 8.0 * q - 252.0) / 8.0;
    k.c7 = (360.0 - 2.0 * p + 8.0 * q) / 3.0;
    k.c9 = (3.0 * p - 8.0 * q - 420.0) / 3.0;
    // Each term joined by "+", except that a negative coefficient brings its own
    // "-": the expression evaluator does not read an operator followed by a sign.
    auto termine = [](double c, const char* potenza) {
        const std::string numero = TestoNumero(c);
        return (numero.front() == '-' ? "" : "+") + numero + potenza;
    };
    k.testo = "0.5" + termine(k.c1, "*(x-0.5)") + termine(k.c3, "*(x-0.5)^3") + termine(k.c5, "*(x-0.5)^5") +
              termine(k.c7, "*(x-0.5)^7") + termine(k.c9, "*(x-0.5)^9");
    return k;
}

} // namespace

void ValutaPolinomioP9(ContestoLegge& c, int) {
    static UltimiRisultati<0, CoefficientiP9> letti;
    const CoefficientiP9& k = letti.Di(c.Parametri, {}, [&] { return Coefficienti(c.Parametri); });
    const double c1 = k.c1, c3 = k.c3, c5 = k.c5, c7 = k.c7, c9 = k.c9;

    const double u = c.X - 0.5;
    const double h = c.Alzata;
    using std::pow;
    Scrivi(c.S, c.SIniziale +
                    h * (0.5 + c1 * u + c3 * pow(u, 3) + c5 * pow(u, 5) + c7 * pow(u, 7) + c9 * pow(u, 9)));
    Scrivi(c.V, h * (c1 + 3 * c3 * pow(u, 2) + 5 * c5 * pow(u, 4) + 7 * c7 * pow(u, 6) + 9 * c9 * pow(u, 8)));
    Scrivi(c.A, h * (6 * c3 * u + 20 * c5 * pow(u, 3) + 42 * c7 * pow(u, 5) + 72 * c9 * pow(u, 7)));

    c.Tratti[0].Formula = k.testo;
}

} // namespace ModLeggi
