#pragma once
// Errors and checks shared by the handle classes (internal).
#include <string>

#include "platform/spreadsheet/Modello.h"

namespace spreadsheet::dettaglio {

// 91: a member used on Nothing.
[[noreturn]] void OggettoNonImpostato();
// 438: a member the object does not have (cells of a chart sheet, for one).
[[noreturn]] void NonSupportato();
// 1004 with the host's kind of description.
[[noreturn]] void ErroreHost(const std::string& descrizione);

// True when f is the active sheet of the active workbook of its application.
bool FoglioAttivo(const Foglio& f);

// A value as the host stores what is written into a cell: "" is Empty, a leading
// apostrophe keeps the rest as text, a text that reads whole as a number becomes
// that number; 6 for a number that is not finite.
Valore ValoreDaScrivere(const Valore& v);

} // namespace spreadsheet::dettaglio
