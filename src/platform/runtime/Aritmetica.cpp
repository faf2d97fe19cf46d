/*
 * Domain errors raise 5 before the library call, and where Controllato wraps a result, an infinite
 * or NaN one raises 6.
 */
#include "platform/runtime/Aritmetica.h"

#include <cmath>

#include "platform/runtime/ErroreRuntime.h"

namespace runtime {

void SollevaOverflow() { Solleva(ErrOverflow); }

void SollevaDivisione(double dividendo) { Solleva(dividendo == 0 ? ErrOverflow : ErrDivisionePerZero); }

double Potenza(double base, double esponente) {
    // A negative base with a whole exponent passes: -8 ^ 3 gives -512, while -8 ^ 0.5 raises 5.
    if (base < 0 && esponente != std::trunc(esponente)) Solleva(ErrChiamataNonValida);
    if (base == 0 && esponente < 0) Solleva(ErrChiamataNonValida);
    return Controllato(std::pow(base, esponente));
}

double RadiceQuadrata(double x) {
    if (x < 0) Solleva(ErrChiamataNonValida);
    return std::sqrt(x);
}

double Logaritmo(double x) {
    // !(x > 0) also refuses NaN, which a test of x <= 0 would let through.
    if (!(x > 0)) Solleva(ErrChiamataNonValida);
    return std::log(x);
}

double Esponenziale(double x) { return Controllato(std::exp(x)); }
double Arcotangente(double x) { return std::atan(x); }
double Seno(double x) { return Controllato(std::sin(x)); }
double Coseno(double x) { return Controllato(std::cos(x)); }
double Tangente(double x) { return Controllato(std::tan(x)); }
double ValoreAssoluto(double x) { return std::fabs(x); }
int Segno(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

} // namespace runtime
