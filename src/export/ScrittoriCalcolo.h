#pragma once
// The writers of this subsystem that the computation run calls at its end, as one
// table for the run's entry table (cam/ScrittoriEsterni.h): the add-in puts it
// there when it connects.
#include "cam/ScrittoriEsterni.h"

namespace ScrittoriCalcolo {

// Esprit, thinkdesign and VISI files, the sheets "Solid Edge" and "Spline 360".
ModPrincipale::ScrittoriEsterni Tabella();

} // namespace ScrittoriCalcolo
