// The geometry of one processed step of the rocker drum and globoidal cam, the cam
// developed on a cylinder, the linear cam and the lobed cam. As for the drum cam
// with translating follower, a difference made at a step belongs to an older point.
#include <cmath>

#include "cam/CalcoloInterno.h"
#include "cam/ModPrincipale.h"
#include "numeric/ModuloFunz.h"
#include "platform/runtime/Aritmetica.h"

namespace ModPrincipale {
namespace {

using ModLeggi::PiGreco;
using runtime::Quoziente;

// The pressure angle of a globoidal cam [degrees] for the rocker at phi [rad]
// turning by derivata radians per radian of cam: the angle between the roller's
// path and the cam's surface, which turns under the roller at the contact radius.
// Both paths are taken per unit of cam rotation, so the angle is geometry alone and
// the same at every cam speed. In a dwell it is 0 with the contact radius positive,
// 180 with it negative.
double AngoloGloboidale(double d, double l, double phi, double derivata) {
    const double raggio = d - l * std::cos(phi);
    const double ld = l * derivata;
    return ModuloFunz::ArcCos(Quoziente(raggio, runtime::RadiceQuadrata(ld * ld + raggio * raggio))) * 180 / PiGreco;
}

} // namespace

void GeometriaBilanciere(ContestoCalcolo& c) {
    const double r = c.RaggioCilindro.Numero();
    const double l = c.LunghezzaBilanciere.Numero();
    const double d = c.Interasse.Numero();
    const double w = c.VelocitaAngolare;
    const double phi = c.Spostamento;
    const double theta = c.AlfaPasso;
    const double phiR = phi * PiGreco / 180;
    const double thetaR = theta * PiGreco / 180;
    const double phi1R = c.Spostamento1 * PiGreco / 180;
    c.SpostamentoRiga = phi;

    // The roller centre.
    if (c.Globoidale) {
        c.PuntoCurvaX = (d - l * std::cos(phiR)) * std::cos(thetaR);
        c.PuntoCurvaY = (d - l * std::cos(phiR)) * std::sin(thetaR);
    } else {
        c.PuntoCurvaX = -l * std::sin(phiR);
        c.PuntoCurvaY = d - l * std::cos(phiR);
    }

    // Degrees of rocker per degree of cam, from the law: radians per radian too.
    const double derivata = Quoziente(c.ValoreV, c.AlfaFine - c.AlfaInizio);
    if (c.Globoidale) {
        c.VelocitaBilanciere = derivata * w;
        c.AngoloPressione = AngoloGloboidale(d, l, phiR, derivata);
    } else {
        c.RaggioCentroRullo = runtime::RadiceQuadrata(r * r + c.PuntoCurvaY * c.PuntoCurvaY);
        c.AngoloPressione =
            std::atan(Quoziente(Quoziente(derivata * l, c.RaggioCentroRullo), std::cos(phiR)) - std::tan(phiR)) * 180 /
            PiGreco;
    }

    // Equal abscissae of a difference (the abscissa turning back, or 0 against a
    // slot still empty): the difference is skipped and the quantity keeps its
    // previous value.
    const bool conDifferenza = theta != c.Alfa2;
    if (c.ContatorePunti > 0) {
        // The previous point's pressure angle and the rocker velocity at Alfa1 [degrees/s].
        // The globoidal angle of Alfa1 is the one its own step formed, with its own
        // rate: the history shift has brought it here already.
        if (!c.Globoidale && conDifferenza) {
            c.AngoloPressione1 =
                std::atan(Quoziente(l * (phi - c.Spostamento2), (theta - c.Alfa2) * c.RaggioCentroRullo * std::cos(phi1R)) -
                          std::tan(phi1R)) *
                180 / PiGreco;
        }
        c.Velocita = conDifferenza ? Quoziente((phi - c.Spostamento2) * w * 180 / PiGreco, theta - c.Alfa2) : c.Velocita1;
    }
    if (c.ContatorePunti > 1) {
        // The rocker acceleration at Alfa2 [degrees/s^2 / 1000].
        if (c.Alfa1 != c.Alfa3)
            c.Accelerazione = Quoziente((c.Velocita - c.Velocita2) * w * 180 / PiGreco, c.Alfa1 - c.Alfa3) / 1000;
        // The radius of curvature at Alfa1, with arc lengths on the pitch circle.
        const double s2 = r * PiGreco / 180 * c.Alfa2;
        const double s1 = r * PiGreco / 180 * c.Alfa1;
        const double s0 = r * PiGreco / 180 * theta;
        c.RaggioCurvatura = CerchioPer3Punti(s2, c.PuntoCurvaY2, s1, c.PuntoCurvaY1, s0, c.PuntoCurvaY);
        ControllaCurvaturaTamburi(c);
    }
}

void GeometriaSviluppata(ContestoCalcolo& c) {
    c.SpostamentoRiga = c.Spostamento;
    c.PuntoCurvaY = c.Spostamento;
    c.PuntoCurvaX = c.RaggioCilindro.Numero() * PiGreco * c.AlfaPasso / 180;
}

void GeometriaLineare(ContestoCalcolo& c) {
    const double v = c.VelocitaLineare.Numero();
    const double phi = c.Spostamento;
    const double theta = c.AlfaPasso;
    c.SpostamentoRiga = phi;
    c.PuntoCurvaY = phi;
    c.PuntoCurvaX = theta;
    // Equal abscissae of a difference: skipped, the quantity keeps its previous value.
    const bool conDifferenza = theta != c.Alfa2;
    if (c.ContatorePunti > 0) c.Velocita = conDifferenza ? Quoziente(v * (phi - c.Spostamento2), theta - c.Alfa2) : c.Velocita1;
    if (c.ContatorePunti > 1) {
        if (c.Alfa1 != c.Alfa3) c.Accelerazione = Quoziente(v * (c.Velocita - c.Velocita2), c.Alfa1 - c.Alfa3) / 1000;
        c.RaggioCurvatura =
            CerchioPer3Punti(c.PuntoCurvaX2, c.PuntoCurvaY2, c.PuntoCurvaX1, c.PuntoCurvaY1, c.PuntoCurvaX, c.PuntoCurvaY);
        // The slope of the profile at Alfa1.
        if (conDifferenza) c.AngoloPressione1 = std::atan(Quoziente(phi - c.Spostamento2, theta - c.Alfa2)) * 180 / PiGreco;
    }
}

void GeometriaLobata(ContestoCalcolo& c) { c.SpostamentoRiga = c.Spostamento; }

} // namespace ModPrincipale
