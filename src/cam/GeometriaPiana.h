#pragma once
// What the branches of the plate-cam step share (used by GeometriaPiana.cpp and
// GeometriaPianaBilancieri.cpp only).
#include "cam/ContestoCalcolo.h"
#include "laws/ModLeggi.h"

namespace ModPrincipale {

inline constexpr double Pi = ModLeggi::PiGreco;
inline constexpr double MezzoPi = Pi / 2;

inline double Radianti(double gradi) { return gradi * Pi / 180; }
// The square root of a sum of squares: 6 when the sum overflowed.
double Radice(double x);
// The curvature warning of the roller followers and the flat-faced follower: when
// the radius of curvature is one CurvaturaSegnalata tells, once per run whatever
// the cam type, a box naming the angle and the radius (and the roller radius it
// is below) and cell O6 of the computation sheet filled red.
void ControllaCurvatura(ContestoCalcolo& c);

// The branches of the two rockers.
void GeometriaBilanciereRotella(ContestoCalcolo& c);
void GeometriaBilancierePiattello(ContestoCalcolo& c);

} // namespace ModPrincipale
