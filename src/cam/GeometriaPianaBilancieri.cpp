// The plate-cam branches of the two rockers: with a roller and with a flat face.
//
// The frame of the cam has its first axis on the line from the cam centre O to
// the pivot A, which lies at (d, 0); the rocker angle φ is measured at the pivot
// between the line to the cam centre and the arm. Every polar angle is taken
// quadrant-true, so that a point at or behind the cam centre (a pivot nearer the
// cam than the arm is long) keeps its place.
#include <cmath>
#include <utility>

#include "cam/GeometriaPiana.h"
#include "numeric/ModuloFunz.h"
#include "platform/runtime/Aritmetica.h"

namespace ModPrincipale {
namespace {

// The polar form of a point (x, y) of the frame, turned by the cam angle.
void Polare(double x, double y, double thetaR, double& rho, double& phi) {
    rho = Radice(x * x + y * y);
    phi = thetaR + ModuloFunz::AngoloPolare(y, x);
}

// An angle between two lines, from above -π/2 to π/2.
double AngoloTraRette(double angolo) {
    const double a = std::remainder(angolo, Pi);
    return a == -MezzoPi ? MezzoPi : a;
}

// Signs -1, 0 or 1; 0 is the opposite of 0.
bool SegniOpposti(double a, double b) { return runtime::Segno(a) == -runtime::Segno(b); }

} // namespace

void GeometriaBilanciereRotella(ContestoCalcolo& c) {
    const double f1 = c.DerivataPrima, f2 = c.DerivataSeconda;
    const double thetaR = Radianti(c.AlfaPasso);
    const double phiR = Radianti(c.Spostamento);
    const double l = c.LunghezzaBilanciere.Numero(), d = c.Interasse.Numero();
    const double rr = c.RaggioRullo, t = c.RaggioFresa.Numero();
    const double sinF = std::sin(phiR), cosF = std::cos(phiR);
    c.AngoloAsse = 0;

    // The roller centre C.
    const double cx = d - l * cosF, cy = l * sinF;
    c.RhoPrimitivo = Radice(cy * cy + cx * cx);
    c.PhiPrimitivo = c.AlfaPasso + ModuloFunz::AngoloPolare(cy, cx) * 180 / Pi;

    // The normal at C runs through the instant centre of cam and rocker, on the
    // line of centres; it turns over where φ′ passes 1.
    const double m = l * (1 - f1);
    const double psi = ModuloFunz::AngoloPolare(m * sinF, d - m * cosF);
    c.AngoloNormale = psi;
    if (psi != 0) {
        const int16_t segno = psi > 0 ? 1 : -1;
        if (c.SegnoNormaleIniziale == 0) c.SegnoNormaleIniziale = segno;
        else c.SegnoNormale = segno == c.SegnoNormaleIniziale ? 1 : -1;
    }
    const double sigma = c.SegnoNormale;
    const double cosPsi = std::cos(psi), sinPsi = std::sin(psi);
    const double cosPF = std::cos(psi + phiR), sinPF = std::sin(psi + phiR);
    c.VariazioneNormale = runtime::Quoziente(m * f1 * cosPF - l * f2 * sinPF, d * cosPsi - m * cosPF);
    c.RaggioCurvaturaCamma =
        std::fabs(runtime::Quoziente(d + l * (f1 - 1) * cosF, cosPsi * (1 + c.VariazioneNormale)));
    ControllaCurvatura(c);
    // The pressure angle: between the normal at C and the direction in which C
    // moves, square to the arm; as the angle between two lines it is taken
    // between -π/2 and π/2, so that the normal turning over does not change it.
    c.AngoloPressione = AngoloTraRette(MezzoPi - phiR - psi);

    // The contact points on the normal at the roller radius from C; the inner
    // flank is the one nearer the cam centre.
    const double nx = sigma * cosPsi, ny = sigma * sinPsi;
    Polare(cx - rr * nx, cy - rr * ny, thetaR, c.RhoInterno, c.PhiInterno);
    Polare(cx + rr * nx, cy + rr * ny, thetaR, c.RhoEsterno, c.PhiEsterno);
    const bool scambiati = c.RhoEsterno < c.RhoInterno;
    if (scambiati) {
        std::swap(c.RhoInterno, c.RhoEsterno);
        std::swap(c.PhiInterno, c.PhiEsterno);
    }
    if (!c.AngoloPrecedenteQuadrante.Vuoto()) {
        const double prec = c.AngoloPrecedenteQuadrante.Numero();
        if (SegniOpposti(std::sin(c.PhiInterno), std::sin(prec)) &&
            SegniOpposti(std::cos(c.PhiInterno), std::cos(prec)))
            c.PhiInterno += Pi;
    }
    c.AngoloPrecedenteQuadrante = ValoreCella(c.PhiInterno);

    // The cutter centres at k from C along the same normal, exchanged with the
    // contact points, so that each path machines the flank of its name.
    const double k = rr - t;
    double& rhoVerso = scambiati ? c.RhoFresaEsterno : c.RhoFresaInterno;
    double& phiVerso = scambiati ? c.PhiFresaEsterno : c.PhiFresaInterno;
    double& rhoLontano = scambiati ? c.RhoFresaInterno : c.RhoFresaEsterno;
    double& phiLontano = scambiati ? c.PhiFresaInterno : c.PhiFresaEsterno;
    Polare(cx - k * nx, cy - k * ny, thetaR, rhoVerso, phiVerso);
    Polare(cx + k * nx, cy + k * ny, thetaR, rhoLontano, phiLontano);
}

void GeometriaBilancierePiattello(ContestoCalcolo& c) {
    const double f1 = c.DerivataPrima, f2 = c.DerivataSeconda;
    const double thetaR = Radianti(c.AlfaPasso);
    const double phiR = Radianti(c.Spostamento);
    const double d = c.Interasse.Numero(), e = c.Eccentricita.Numero(), t = c.RaggioFresa.Numero();
    const double sinF = std::sin(phiR), cosF = std::cos(phiR);

    // The contact point lies on the face at l from the foot of the perpendicular
    // dropped on the face from the pivot.
    const double l = runtime::Quoziente(d * cosF, 1 - f1);
    c.DistanzaContatto = l;
    c.AngoloAsse = 0;
    c.AngoloPressione = std::atan(runtime::Quoziente(e, l));
    c.RaggioCurvaturaCamma =
        std::fabs(runtime::Quoziente(d * sinF * (1 - 2 * f1) + l * f2, (1 - f1) * (1 - f1)) - e);
    Polare(d - e * sinF - l * cosF, l * sinF - e * cosF, thetaR, c.RhoInterno, c.PhiInterno);
    // The cutter centre: the contact point moved by t along the face normal.
    const double et = e - t;
    Polare(d - et * sinF - l * cosF, l * sinF - et * cosF, thetaR, c.RhoFresaInterno, c.PhiFresaInterno);
    c.RhoPrimitivo = c.RhoInterno;
    c.PhiPrimitivo = c.PhiInterno * 180 / Pi;
}

} // namespace ModPrincipale
