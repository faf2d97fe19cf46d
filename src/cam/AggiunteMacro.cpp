// Step 12 of the run: the ME10 macro of the computed curve, its drawing aids and the
// scale of the chart.
#include "cam/ModPrincipale.h"

namespace ModPrincipale {

void AggiunteMacro(ContestoCalcolo&) {}

} // namespace ModPrincipale
