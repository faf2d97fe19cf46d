// Step 14 of the run: the exchange files (DXF, NC post passes, curve and parameter
// files, VISI, SolidDesigner and thinkdesign files).
#include "cam/ModPrincipale.h"

namespace ModPrincipale {

void FaseFile(ContestoCalcolo&) {}

} // namespace ModPrincipale
