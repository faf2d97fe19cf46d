#pragma once
// The pieces of the run's frame that live in files of their own (used inside the
// module only).
#include <string>

#include "cam/ContestoCalcolo.h"
#include "platform/spreadsheet/Valore.h"
#include "platform/spreadsheet/Worksheet.h"

namespace ModPrincipale {

// The per-type reads, with the files each type opens.
void LeggiTamburo(ContestoCalcolo& c);    // 2
void LeggiPiana(ContestoCalcolo& c);      // 5
void LeggiBilanciere(ContestoCalcolo& c); // 6
void LeggiSviluppata(ContestoCalcolo& c); // 7
void LeggiLineare(ContestoCalcolo& c);    // 8
void LeggiLobata(ContestoCalcolo& c);     // 9

// The curvature check of the drum cams (types 2 and 6): a radius of curvature
// below the roller radius is told once per run, with O6 turned red.
void ControllaCurvaturaTamburi(ContestoCalcolo& c);

// Opens an NC program of the run under a temporary name beside its final one
// (see ContestoCalcolo::ProgrammiNC); returns its file number.
int ApriProgrammaNC(ContestoCalcolo& c, const std::string& finale);

// Clears the columns from PrimaColonna to UltimaColonna of the sheet, from
// PrimaRiga down to RigaFinale or, when the sheet uses rows further down, to the
// last of them: rows that a longer earlier run left below never mix with new ones.
void PulisciColonne(const spreadsheet::Worksheet& foglio, long PrimaRiga, long PrimaColonna, long UltimaColonna,
                    long RigaFinale);

} // namespace ModPrincipale
