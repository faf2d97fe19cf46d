// One processed step after the sampling: the geometry of the cam type, the
// per-step output lines and the result row, in this order.
#include "cam/ModPrincipale.h"

namespace ModPrincipale {

void ElaboraPasso(ContestoCalcolo& c) {
    switch (c.CodiceTipo) {
    case 2: GeometriaTamburo(c); break;
    case 5: GeometriaPiana(c); break;
    case 6: GeometriaBilanciere(c); break;
    case 7: GeometriaSviluppata(c); break;
    case 8: GeometriaLineare(c); break;
    case 9: GeometriaLobata(c); break;
    default: break;
    }
    ScriviUscitePasso(c);
    ScriviRigaRisultati(c);
}

} // namespace ModPrincipale
