// The geometry of one processed step of a drum cam with translating follower: the
// point of the developed track, the pressure angle, velocity, acceleration and
// jerk by differences over the history, and the radius of curvature with its
// warning. Differences made at a step belong to older points (see the history in
// ContestoCalcolo.h).
#include <cmath>

#include "cam/CalcoloInterno.h"
#include "cam/ModPrincipale.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Numeri.h"
#include "services/ModLingua.h"

namespace ModPrincipale {
namespace {

using ModLeggi::PiGreco;
using runtime::Quoziente;

// The law whose pressure angle is taken from the track itself.
constexpr std::string_view VelCostanteConRaccordi = "vel. costante con raccordi";

} // namespace

void ControllaCurvaturaTamburi(ContestoCalcolo& c) {
    if (!(c.RaggioCurvatura < c.RaggioRullo) || c.AvvisoCurvaturaDato) return;
    MostraAvvisoCurvatura(c, "Alfa = " + runtime::FormaConSegno(c.Alfa1) + "\r" +
                                 ModLingua::Traduci("Raggio di curvatura=") + runtime::FormaConSegno(c.RaggioCurvatura) +
                                 " < " + runtime::FormaConSegno(c.RaggioRullo) + ModLingua::Traduci(" = Raggio rullino"));
}

void GeometriaTamburo(ContestoCalcolo& c) {
    const double r = c.RaggioCilindro.Numero();
    const double w = c.VelocitaAngolare;
    c.SpostamentoRiga = c.Spostamento;
    c.PuntoCurvaY = c.Spostamento;
    c.PuntoCurvaX = r * PiGreco * c.AlfaPasso / 180;

    // The law's velocity per radian of cam rotation against the pitch radius.
    const double ampiezza = (c.AlfaFine - c.AlfaInizio) / 180 * PiGreco;
    c.AngoloPressione = std::atan(Quoziente(Quoziente(c.ValoreV, ampiezza), r)) * 180 / PiGreco;

    // Two abscissae of a difference can be equal where the abscissa turns back, or
    // at 0 while a slot is still empty: the difference is skipped and the quantity
    // keeps its previous value.
    if (c.ContatorePunti > 0) {
        // Central difference over the last two steps: the velocity at Alfa1 [mm/s].
        c.Velocita = c.AlfaPasso != c.Alfa2
                         ? Quoziente((c.Spostamento - c.Spostamento2) * w * 180 / PiGreco, c.AlfaPasso - c.Alfa2)
                         : c.Velocita1;
    }
    if (c.ContatorePunti > 1) {
        // The acceleration at Alfa2 [m/s^2].
        if (c.Alfa1 != c.Alfa3)
            c.Accelerazione = Quoziente((c.Velocita - c.Velocita2) * w * 180 / PiGreco, c.Alfa1 - c.Alfa3) / 1000;
        // The radius of curvature at Alfa1.
        c.RaggioCurvatura =
            CerchioPer3Punti(c.PuntoCurvaX2, c.PuntoCurvaY2, c.PuntoCurvaX1, c.PuntoCurvaY1, c.PuntoCurvaX, c.PuntoCurvaY);
        ControllaCurvaturaTamburi(c);
        if (c.NomeLegge == VelCostanteConRaccordi && c.AlfaPasso != c.Alfa2)
            c.AngoloPressione =
                std::atan(Quoziente(c.Spostamento - c.Spostamento2, r * (c.AlfaPasso - c.Alfa2) * PiGreco / 180)) * 180 /
                PiGreco;
        // The jerk between Alfa4 and Alfa3 [m/s^3].
        if (c.Alfa3 - c.Alfa4 != 0)
            c.Strappo = Quoziente((c.Accelerazione1 - c.Accelerazione2) * w * 180 / PiGreco, c.Alfa3 - c.Alfa4);
    }
}

} // namespace ModPrincipale
