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

// The sheet "Calcolo " of the running spreadsheet application's active
// workbook, selected (it stays the active sheet).
spreadsheet::Worksheet FoglioCalcolo(spreadsheet::Application& app);

} // namespace ModSolidWorks::Comune
