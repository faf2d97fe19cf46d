#pragma once
// The ME10 macro and SolidDesigner lisp files of a computation run.
#include <cstdint>
#include <string>

#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Valore.h"

namespace ModME10 {

// The paths of the last macro files written; the shell hands them to ME10 and
// SolidDesigner.
extern std::string FileMacroME10;
extern std::string FileLspSolidDesigner;

// Creates the ME10 macro at the path anew with the curve of the cells from the
// first to the last address of the active sheet, and closes it.
void ScriviMacroME10(const std::string& Percorso, const std::string& PrimaCella, const std::string& UltimaCella,
                     double Scala, double Offset);

// The SolidDesigner file of a drum or plate cam.
void ScriviLspSolidDesigner(int16_t& CodiceTipo, const spreadsheet::Valore& Raggio, spreadsheet::Application& App);

} // namespace ModME10
