#pragma once
// What the SolidWorks commands share (used inside the module only): the look-up
// of the running SolidWorks, the check of its active part, the computation
// sheet, and their messages.
#include <string>

#include "platform/cad/SolidWorks.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace ModSolidWorks::Comune {

// The commands' box for a failure once SolidWorks was found.
inline constexpr const char* NonEsportato = "Impossibile esportare verso Solidworks.";

// Two lines of a message joined by a line break, each translated from Italian
// when traduci is true.
std::string DueRighe(const std::string& prima, const std::string& seconda, bool traduci);

// The running SolidWorks. When the look-up fails or finds none, shows the box
// "no SolidWorks session" (error icon), its lines translated or not, and gives
// Nothing.
cad::solidworks::Applicazione SolidWorksInEsecuzione(bool traduci);

// The active document when it is a part. Otherwise shows the box of what is
// wrong (no document, not a part; error icon) and gives Nothing.
cad::solidworks::Documento ParteAttiva(const cad::solidworks::Applicazione& app, bool traduci);

// What a selection by name answered: found on the 16-bit 1 only (the sketch
// look-ups), or on any value but 0 and False.
bool TrovatoUno(const cad::Argomento& risposta);
bool TrovatoNonZero(const cad::Argomento& risposta);

// The result table: rows from 9, a row in use while its cell in column K holds
// something (a 0 counts; the empty text does not); R and S the pitch curve.
inline constexpr long PrimaRigaRisultati = 9;
inline constexpr long ColonnaK = 11, ColonnaR = 18, ColonnaS = 19;
bool Pieno(const spreadsheet::Worksheet& foglio, long riga, long colonna);
// A cell as a number (13 for a text that is not one).
double Numero(const spreadsheet::Worksheet& foglio, long riga, long colonna);

// The sheet "Calcolo " of the running spreadsheet application's active
// workbook, selected (it stays the active sheet).
spreadsheet::Worksheet FoglioCalcolo(spreadsheet::Application& app);

} // namespace ModSolidWorks::Comune
