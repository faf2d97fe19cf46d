#pragma once
// The ME10 macro and the SolidDesigner lisp file of a computation run: the curve
// of the result table, handed later to the two CAD systems by the shell.
//
// Both files write every coordinate as "#######0.000" (the product's decimal
// separator) and a point as x,y without blanks; lines end with CR LF.
#include <cstdint>
#include <string>

#include "cam/NomeUscita.h"
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Valore.h"

namespace ModME10 {

// The paths of the last macro and lisp files written since the host started
// ("" before the first); the shell hands them to ME10 and SolidDesigner.
extern std::string FileMacroME10;
extern std::string FileLspSolidDesigner;
// The rule that named FileMacroME10 (NomeUscita.h): the run writes the macro, and
// appends to it, under that rule.
extern std::string RegolaMacroME10;
// The two together: the macro of the run as an output.
inline ModPrincipale::NomeUscita MacroDellaCorsa() { return {FileMacroME10, RegolaMacroME10}; }

// Writes the ME10 macro at Macro anew (an output under its rule): a B-spline through the cells from
// PrimaCella to UltimaCella of the active sheet (x in those cells, y in the
// cells to their right), the two curves at Distanza on either side of it and the
// change of its colour and line type. Scala above 0 turns x from degrees into
// arc length on that radius; below 0 makes the curve closed. A row whose x equals
// the row before is left out (the first row is always written). An UltimaCella
// above PrimaCella names no rows: the spline has no point, and the lines that
// name its middle or last point name the origin.
// Errors pass to the caller: a cell holding text, a file that cannot be written.
void ScriviMacroME10(const ModPrincipale::NomeUscita& Macro, const std::string& PrimaCella,
                     const std::string& UltimaCella, double Scala, double Distanza);

// Writes the SolidDesigner file of a drum cam (2: x is the arc length of column
// K on the radius Raggio, y column L) or of a plate cam (5: R and S, a closed
// curve) beside the active workbook, by the output path rule with ".lsp", and
// sets FileLspSolidDesigner to it; "/" goes into the status cell first. Rows run
// from 9 while column K holds something two rows further down. Other cam types
// are left alone: no file, no marker, the path kept.
void ScriviLspSolidDesigner(int16_t& CodiceTipo, const spreadsheet::Valore& Raggio, spreadsheet::Application& App);

} // namespace ModME10
