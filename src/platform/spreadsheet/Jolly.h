#pragma once
// The host's wildcards in a text that an exact search (MATCH of kind 0) looks
// for: "*" stands for any run of characters (also none), "?" for exactly one,
// and "~" makes the character after it plain ("~*", "~?", "~~", and "~x" for x);
// a "~" at the end stands for itself. Case is ignored as the texts' comparison
// ignores it (runtime::ConfrontaAlfabetico), one character at a time, so "?"
// stands for "é" or "ß" alike. The pattern must match the whole text.
//
// Runs of "*" count as one, and a text is matched by a greedy walk that goes
// back only to the last "*" met: a text costs at most its length times the
// longest plain run of the pattern, never more, whatever the pattern.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/spreadsheet/Indirizzi.h"

namespace spreadsheet::dettaglio {
class Foglio;
}

namespace spreadsheet::formule {

// True when the text holds "*", "?" or "~": a search reads it as a pattern.
bool ConJolly(std::string_view testo);

class ModelloJolly {
public:
    explicit ModelloJolly(std::string_view modello);
    bool Corrisponde(std::string_view testo);

private:
    std::u32string elementi_;    // characters in lower case, Uno and Serie
    std::size_t caratteri_ = 0;  // the characters a text needs at least: all but the runs
    bool conSerie_ = false;
    std::u32string testo_;       // the text being matched, kept to spare an allocation a text
};

// The key of the first cell of r, a row or a column of the sheet, holding a
// text that the pattern matches; none when no cell does.
std::optional<uint64_t> PrimoTestoCorrispondente(const dettaglio::Foglio& foglio, const Rettangolo& r,
                                                 std::string_view modello);

} // namespace spreadsheet::formule
