#pragma once
// Text in and out of the workbook's XML parts (internal): escaping for element
// and attribute content, and the _xHHHH_ form that carries characters XML
// cannot hold (a CR would otherwise come back as LF, a control character would
// make the part unreadable).
#include <string>
#include <string_view>

namespace spreadsheet::dettaglio {

// Escapes &, <, > and " and writes control characters (other than TAB and LF)
// and a literal "_x" that would read as an escape in the _xHHHH_ form.
void AggiungiTestoXml(std::string& out, std::string_view testo);
// Reverses the _xHHHH_ form of a text read from a part.
std::string DecodificaTestoXml(std::string_view testo);

} // namespace spreadsheet::dettaglio
