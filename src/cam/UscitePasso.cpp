// The lines of one processed step in the NC programs, point lists and point files.
#include "cam/ModPrincipale.h"

namespace ModPrincipale {

void ScriviUscitePasso(ContestoCalcolo&) {}

} // namespace ModPrincipale
