// The result table: the row of a processed step and the closing row.
#include "cam/ModPrincipale.h"

namespace ModPrincipale {

void ScriviRigaRisultati(ContestoCalcolo&) {}
void ScriviRigaChiusura(ContestoCalcolo&) {}

} // namespace ModPrincipale
