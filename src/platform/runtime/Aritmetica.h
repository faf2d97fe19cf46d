#pragma once
// Checked arithmetic: what the original runtime refuses raises an ErroreRuntime
// (division by zero 11, overflow 6, argument out of domain 5) instead of giving
// an infinity or a NaN.
#include <cmath>
#include <cstdint>

namespace runtime {

// The raising halves of the checks below, kept out of line.
[[noreturn]] void SollevaOverflow();
[[noreturn]] void SollevaDivisione(double dividendo);

// Raises 6 when v is an infinity or a NaN; returns v otherwise.
inline double Controllato(double v) {
    if (!std::isfinite(v)) [[unlikely]] SollevaOverflow();
    return v;
}

inline double Somma(double a, double b) { return Controllato(a + b); }       // 6 on overflow
inline double Differenza(double a, double b) { return Controllato(a - b); }  // 6 on overflow
inline double Prodotto(double a, double b) { return Controllato(a * b); }    // 6 on overflow
// a / b: 11 for x/0, 6 for 0/0 and on overflow.
inline double Quoziente(double a, double b) {
    if (b == 0) [[unlikely]] SollevaDivisione(a);
    return Controllato(a / b);
}
double Potenza(double base, double esponente); // base ^ esponente: 5 for a negative base with a
                                               // fractional exponent or 0 to a negative power
double RadiceQuadrata(double x);         // 5 for x < 0
double Logaritmo(double x);              // natural log, 5 for x <= 0
double Esponenziale(double x);           // e^x, 6 on overflow
double Arcotangente(double x);
double Seno(double x);
double Coseno(double x);
double Tangente(double x);
double ValoreAssoluto(double x);
int Segno(double x);                     // -1, 0, 1

} // namespace runtime
