#pragma once
// Plane curves sampled from a polygon of control points P(0) ... P(m).
//
// Every routine fills a curve array that the caller has already sized to 0 ... n:
// sample 0 is P(0) and sample n is P(m), copied exactly; sample i in between is the
// curve at the global parameter i / n. The constructions are parametric (x and y
// come from the same formula), so the samples' x need not be evenly spaced.
//
// Nothing is trapped: a failure raises the runtime's error and leaves the curve
// partly written. An empty control polygon or an empty curve raises 9.
#include <cstdint>
#include <vector>

#include "numeric/PuntoXY.h"

namespace modSplines {

// Bezier curve of degree m. More than 171 control points overflow (6).
void BezierCurve(const std::vector<PuntoXY>& PuntiControllo, std::vector<PuntoXY>& Curva);

// Clamped uniform B-spline of order Ordine (degree Ordine - 1). The order must lie
// from 2 to m + 1; any other order raises 5 before the curve is touched.
void BSplineCurve(const std::vector<PuntoXY>& PuntiControllo, int32_t Ordine,
                  std::vector<PuntoXY>& Curva);

// Natural cubic spline through the control points (at least three of them).
void CubicSplineCurve(const std::vector<PuntoXY>& PuntiControllo, std::vector<PuntoXY>& Curva);

// Natural spline under tension Tensione through the control points (at least
// three); a tension of 0 fails, and so does one whose hyperbolic terms overflow.
void TensionSplineCurve(const std::vector<PuntoXY>& PuntiControllo, int32_t Tensione,
                        std::vector<PuntoXY>& Curva);

// Hyperbolic sine and cosine from the exponential (6 on overflow).
double HypSin(double x);
double HypCos(double x);

} // namespace modSplines
