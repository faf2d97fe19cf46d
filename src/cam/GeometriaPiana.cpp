// The geometry of one processed step of a plate cam, for its six follower kinds.
#include "cam/ModPrincipale.h"

namespace ModPrincipale {

void GeometriaPiana(ContestoCalcolo&) {}

} // namespace ModPrincipale
