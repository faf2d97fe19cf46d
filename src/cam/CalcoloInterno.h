#pragma once
// The pieces of the run's frame that live in files of their own (used inside the
// module only).
#include <string>

#include "cam/ContestoCalcolo.h"

namespace ModPrincipale {

// The per-type reads, with the files each type opens.
void LeggiTamburo(ContestoCalcolo& c);    // 2
void LeggiPiana(ContestoCalcolo& c);      // 5
void LeggiBilanciere(ContestoCalcolo& c); // 6
void LeggiSviluppata(ContestoCalcolo& c); // 7
void LeggiLineare(ContestoCalcolo& c);    // 8
void LeggiLobata(ContestoCalcolo& c);     // 9

// Opens an NC program of the run under a temporary name beside its final one
// (see ContestoCalcolo::ProgrammiNC); returns its file number.
int ApriProgrammaNC(ContestoCalcolo& c, const std::string& finale);

} // namespace ModPrincipale
