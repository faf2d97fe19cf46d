#pragma once
// Errors and checks shared by the handle classes (internal).
#include <memory>
#include <string>

#include "platform/spreadsheet/Modello.h"
#include "platform/spreadsheet/Range.h"

namespace spreadsheet::dettaglio {

// 91: a member used on Nothing.
[[noreturn]] void OggettoNonImpostato();
// 438: a member the object does not have (cells of a chart sheet, for one).
[[noreturn]] void NonSupportato();
// 1004 with the host's kind of description.
[[noreturn]] void ErroreHost(const std::string& descrizione);

// True when the text holds no character that the file's attributes cannot carry
// (control characters, U+FFFE, U+FFFF): the names of sheets and defined names.
bool TestoPerAttributo(const std::string& testo);

// The host's rules for a sheet name: 1 to 31 characters, none of : \ / ? * [ ],
// not beginning or ending with an apostrophe, and TestoPerAttributo. Expects UTF-8.
bool NomeFoglioValido(const std::string& nome);

// True when f is the active sheet of the active workbook of its application.
bool FoglioAttivo(const Foglio& f);

// The cell at riga, colonna of the sheet f of the workbook c (1004 off the sheet,
// 438 on a chart sheet): what Worksheet.Cells and Application.Cells give.
Range UnaCella(const std::shared_ptr<Cartella>& c, Foglio& f, long riga, long colonna);

// A value as the host stores what is written into a cell: "" is Empty, a leading
// apostrophe keeps the rest as text, a text that reads whole as a number becomes
// that number; 6 for a number that is not finite.
Valore ValoreDaScrivere(const Valore& v);

} // namespace spreadsheet::dettaglio
