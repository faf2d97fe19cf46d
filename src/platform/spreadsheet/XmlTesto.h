#pragma once
// Text in and out of the workbook's XML parts (internal): escaping for element
// and attribute content, and the _xHHHH_ form that carries characters XML
// cannot hold (a CR would otherwise come back as LF, a control character would
// make the part unreadable).
#include <string>
#include <string_view>

namespace spreadsheet::dettaglio {

// Escapes &, <, > and " and writes control characters (other than TAB and LF),
// U+FFFE, U+FFFF and a literal "_x" that would read as an escape in the _xHHHH_
// form; an ill-formed UTF-8 sequence is written as U+FFFD.
void AggiungiTestoXml(std::string& out, std::string_view testo);
// Reverses the _xHHHH_ form of a text read from a part: two escaped halves of a
// UTF-16 pair are one character, a half alone is U+FFFD.
std::string DecodificaTestoXml(std::string_view testo);

// A number as the file format holds it: the shortest text that reads back to the
// same double (not one of the system's 15-digit forms: a round trip keeps every bit).
void AggiungiNumeroXml(std::string& out, double v);
// The same text written at p (room for 32 characters); gives the end.
char* ScriviNumeroXml(char* p, double v);
std::string NumeroXml(double v);
// Reads such a text whole; false when it is not one finite number ("inf" and
// "nan" are damage: no cell holds them).
bool LeggiNumeroXml(const char* testo, double& v);

} // namespace spreadsheet::dettaglio
