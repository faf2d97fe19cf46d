// The geometry of one processed step of a drum cam with translating follower.
#include "cam/ModPrincipale.h"

namespace ModPrincipale {

void GeometriaTamburo(ContestoCalcolo&) {}

} // namespace ModPrincipale
