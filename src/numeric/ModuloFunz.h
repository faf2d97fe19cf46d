#pragma once
// Small mathematical functions with guards at the ends of their domain.
// None of them traps an error: a value outside the domain raises the runtime's
// error (5 for a logarithm or a square root out of range, 6 on overflow).

namespace ModuloFunz {

// Common logarithm, ln x / ln 10.
double Log10(double x);
// Arc sine in radians, exactly +/-1.570796326794895 at +/-1.
double ArcSin(double x);
// Arc cosine in radians, exactly 0 at 1 and 3.14159265358979 at -1.
double ArcCos(double x);
// base ^ esponente, but 0 for a zero base whatever the exponent.
double PotenzaSicura(double base, double esponente);
// Polar angle of the point (x, y), ordinate first, from -pi to pi; points with
// |x| < 0.0001 are taken as lying on the y axis.
double AngoloPolare(double y, double x);

} // namespace ModuloFunz
