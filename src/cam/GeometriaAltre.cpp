// The geometry of one processed step of the rocker drum and globoidal cam, the cam
// developed on a cylinder, the linear cam and the lobed cam.
#include "cam/ModPrincipale.h"

namespace ModPrincipale {

void GeometriaBilanciere(ContestoCalcolo&) {}
void GeometriaSviluppata(ContestoCalcolo&) {}
void GeometriaLineare(ContestoCalcolo&) {}
void GeometriaLobata(ContestoCalcolo&) {}

} // namespace ModPrincipale
