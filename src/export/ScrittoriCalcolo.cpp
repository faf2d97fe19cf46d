/*
 * Collects this subsystem's file and sheet writers into the computation's writer table, one
 * function per slot, with no state of its own.
 */
#include "export/ScrittoriCalcolo.h"

#include "export/ModEsprit.h"
#include "export/ModInventor.h"
#include "export/ModSolidEdge.h"
#include "export/ModThink3.h"
#include "export/ModVISI.h"

namespace ScrittoriCalcolo {

ModPrincipale::ScrittoriEsterni Tabella() {
    // Any slot not set here keeps the value ScrittoriEsterni gives it when default-constructed.
    ModPrincipale::ScrittoriEsterni s;
    s.ScriviFileEsprit = ModEsprit::ScriviFileEsprit;
    s.ScriviFileEspritSviluppo = ModEsprit::ScriviFileEspritSviluppo;
    s.ScriviFilePT = ModThink3::ScriviFilePT;
    s.ScriviFileVISI = ModVISI::ScriviFileVISI;
    s.ScriviFoglioSolidEdge = ModSolidEdge::ScriviFoglioSolidEdge;
    s.ScriviFoglioSpline360 = ModInventor::ScriviFoglioSpline360;
    return s;
}

} // namespace ScrittoriCalcolo
