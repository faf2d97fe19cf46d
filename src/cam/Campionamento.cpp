// Step 9 of the run: the sampling of the law table, step by step; each processed
// step goes through ElaboraPasso. Nothing is sampled yet.
#include "cam/ModPrincipale.h"

namespace ModPrincipale {

void Campionamento(ContestoCalcolo&) {}

} // namespace ModPrincipale
