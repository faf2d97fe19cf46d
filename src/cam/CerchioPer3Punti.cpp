// The radius of curvature of a computed curve, through three of its points.
#include <cmath>

#include "cam/ModPrincipale.h"
#include "platform/runtime/Aritmetica.h"

namespace ModPrincipale {
namespace {
constexpr double RaggioMassimo = 1e9;
// Below this a determinant of the centre counts as 0 (it is not the centre
// coordinate that is tested).
constexpr double SogliaDeterminante = 0.0001;
} // namespace

double CerchioPer3Punti(double x1, double y1, double x2, double y2, double x3, double y3) {
    const double s1 = x1 * x1 + y1 * y1;
    const double s2 = x2 * x2 + y2 * y2;
    const double s3 = x3 * x3 + y3 * y3;
    const double a = runtime::Controllato(x1 * (y2 - y3) - y1 * (x2 - x3) + (x2 * y3 - y2 * x3));
    const double bx = runtime::Controllato(s1 * (y2 - y3) - y1 * (s2 - s3) + (s2 * y3 - y2 * s3));
    const double by = runtime::Controllato(s1 * (x2 - x3) - x1 * (s2 - s3) + (s2 * x3 - x2 * s3));
    if (a == 0) return RaggioMassimo;
    const double cx = std::fabs(bx) < SogliaDeterminante ? 0.0 : runtime::Quoziente(bx / 2, a);
    const double cy = std::fabs(by) < SogliaDeterminante ? 0.0 : runtime::Quoziente(-by / 2, a);
    const double r = runtime::RadiceQuadrata(runtime::Controllato((x2 - cx) * (x2 - cx) + (y2 - cy) * (y2 - cy)));
    return r > RaggioMassimo ? RaggioMassimo : r;
}

} // namespace ModPrincipale
