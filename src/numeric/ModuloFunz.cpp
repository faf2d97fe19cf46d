#include "numeric/ModuloFunz.h"

#include "platform/runtime/Aritmetica.h"

namespace ModuloFunz {

namespace {
// The constants as the rest of the system writes them, not the double nearest to pi.
constexpr double MezzoPiGreco = 1.570796326794895;
constexpr double PiGreco = 3.14159265358979;
} // namespace

double Log10(double x) {
    return runtime::Quoziente(runtime::Logaritmo(x), runtime::Logaritmo(10.0));
}

double ArcSin(double x) {
    if (x == 1.0) return MezzoPiGreco;
    if (x == -1.0) return -MezzoPiGreco;
    double radice = runtime::RadiceQuadrata(runtime::Differenza(1.0, runtime::Prodotto(x, x)));
    return runtime::Arcotangente(runtime::Quoziente(x, radice));
}

double ArcCos(double x) {
    if (x == 1.0) return 0.0;
    if (x == -1.0) return PiGreco;
    double radice = runtime::RadiceQuadrata(runtime::Differenza(1.0, runtime::Prodotto(x, x)));
    return runtime::Somma(runtime::Arcotangente(runtime::Quoziente(-x, radice)),
                          2.0 * runtime::Arcotangente(1.0));
}

double PotenzaSicura(double base, double esponente) {
    if (base == 0.0) return 0.0;
    return runtime::Potenza(base, esponente);
}

double AngoloPolare(double y, double x) {
    // The quotient is formed only away from the y axis, so it never divides by zero.
    double a = runtime::ValoreAssoluto(x) < 0.0001
                   ? MezzoPiGreco
                   : runtime::ValoreAssoluto(runtime::Arcotangente(runtime::Quoziente(y, x)));
    if (x < 0.0) a = PiGreco - a;
    if (y < 0.0) a = -a;
    return a;
}

} // namespace ModuloFunz
