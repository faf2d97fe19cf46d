#pragma once
// The pieces of the run's frame that live in files of their own (used inside the
// module only).
#include <array>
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
// The warning of a curvature check: the box with its text, the warning counted
// as given for the rest of the run, and cell O6 of the computation sheet red.
void MostraAvvisoCurvatura(ContestoCalcolo& c, const std::string& testo);

// Opens an NC program of the run under a temporary name beside its final one
// (see ContestoCalcolo::ProgrammiNC); returns its file number.
int ApriProgrammaNC(ContestoCalcolo& c, const std::string& finale);

// Clears the columns from PrimaColonna to UltimaColonna of the sheet, from
// PrimaRiga down to RigaFinale or, when the sheet uses rows further down, to the
// last of them: rows that a longer earlier run left below never mix with new ones.
void PulisciColonne(const spreadsheet::Worksheet& foglio, long PrimaRiga, long PrimaColonna, long UltimaColonna,
                    long RigaFinale);

// The six follower kinds of a plate cam, by their exact words, in the order of
// the plate-cam data dialog.
const std::array<std::string, 6>& ParolePunteria();
// Chooses PunteriaPiana and PunteriaTraslante from TipoPunteria: the kind whose
// word the text is exactly (case and blanks count), Nessuna for any other text;
// translating when its first eight characters are "punteria".
void ScegliPunteria(ContestoCalcolo& c);
// The side-keeping of one point of a rocker plate cam, from its raw coordinates
// (X, Y), its factor Segno and the raw coordinates of the previous step: the
// factor changes sign when the point jumps through the cam centre (to the
// diagonally opposite quadrant, or across an axis within 2 mm of the other one),
// never at the first point of the run (factor 1). Keeps the raw coordinates as
// the previous ones, then applies the factor to X and Y.
void ContinuitaSegno(double ContatorePunti, double& X, double& Y, double& Segno, double& XPrec, double& YPrec);

} // namespace ModPrincipale
