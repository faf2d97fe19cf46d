#pragma once
// A point of the plane: boundary points of a motion, control points and samples
// of a spline curve.

struct PuntoXY {
    double x = 0.0;
    double y = 0.0;
};
