// The wildcards of an exact search (MATCH of kind 0) for a text: "*" any run of
// characters, "?" one character, "~" making the next one plain.
#include <string>
#include <vector>

#include "Aiuto.h"
#include "platform/spreadsheet/Jolly.h"

using spreadsheet::ErroreCella;
using spreadsheet::Valore;

namespace {

// A formula and the value it must give.
using Caso = std::pair<std::string, Valore>;

Valore Calcola(spreadsheet::Worksheet ws, const std::string& formula) {
    auto c = ws.Range("Z1");
    c.Formula(formula);
    return c.Value();
}

} // namespace

// Sheet W, A1:A27: texts holding "*", "?" and "~" themselves, a blank cell
// (A9), an empty text (A10, a formula), a number, a Boolean and an error value
// (A11:A13), accented letters. Every answer is the one LibreOffice Calc gives
// recalculating the same cells in an .xlsx (which implies these wildcards),
// but where the engine's rules differ from it, as marked: that program also
// matches a number, a Boolean or an error value by the text it shows (it
// finds the number 10 for "1*" and the Boolean for the plain text "TRUE"), where
// only values of the kind sought count here, as in every search of the engine;
// it folds case beyond the Latin letters, and "ß" into "ss", where the engine
// compares one character at a time as it folds case everywhere; and it reads
// wildcards in the sorted searches too, which here are kind 0's alone.
TEST(RicercaConJolly, ATextSoughtExactlyReadsItsWildcards) {
    Ospite o("W");
    auto ws = o.ws;
    const std::vector<std::string> testi = {"apple", "a*b", "axb",   "pear", "a~b",  "ab",  "a?b", "ab~", "",
                                            "=\"\"", "10",  "TRUE",  "=1/0", "Élan", "café", "straße", "~",
                                            "ÆON",   "a~~b", "1a",   "αβγ",  "ab~~", "~~",  "x~",  "*",   "?",
                                            "a~*b"};
    for (std::size_t i = 0; i < testi.size(); ++i) {
        auto c = ws.Cells(long(i) + 1, 1);
        if (testi[i] == "TRUE") c.Value(true);
        else if (!testi[i].empty()) c.Formula(testi[i]);
    }
    ws.Range("C1").Value("a~~~*b");
    const std::vector<std::string> lungoRiga = {"x", "pq", "p", "q"};
    for (std::size_t i = 0; i < lungoRiga.size(); ++i) ws.Cells(30, long(i) + 2).Value(lungoRiga[i]);
    const Valore nessuno = ErroreCella::NonDisp;
    const std::vector<Caso> casi = {
        // The seven searches of a sheet with apple, a*b, axb, pear in A1:A4.
        {"=MATCH(\"app*\",A1:A4,0)", 1.0}, {"=MATCH(\"?pple\",A1:A4,0)", 1.0}, {"=MATCH(\"a~*b\",A1:A4,0)", 2.0},
        {"=MATCH(\"*b\",A1:A4,0)", 2.0},   {"=MATCH(\"a?b\",A1:A4,0)", 2.0},   {"=MATCH(\"p*\",A:A,0)", 4.0},
        {"=MATCH(\"*\",A1:A4,0)", 1.0},
        // "~" before a wildcard, another "~" or a plain character takes it as it
        // is; a "~" at the end stands for itself.
        {"=MATCH(\"a~b\",A1:A27,0)", 6.0},   {"=MATCH(\"~a\",A1:A27,0)", nessuno}, {"=MATCH(\"~x\",A1:A27,0)", nessuno},
        {"=MATCH(\"a~bc\",A1:A27,0)", nessuno}, {"=MATCH(\"ab~\",A1:A27,0)", 8.0}, {"=MATCH(\"x~\",A1:A27,0)", 24.0},
        {"=MATCH(\"~\",A1:A27,0)", 17.0},    {"=MATCH(\"~~\",A1:A27,0)", 17.0},    {"=MATCH(\"a~~b\",A1:A27,0)", 5.0},
        {"=MATCH(\"a~?b\",A1:A27,0)", 7.0},  {"=MATCH(\"~*\",A1:A27,0)", 25.0},    {"=MATCH(\"~?\",A1:A27,0)", 26.0},
        {"=MATCH(\"*~**\",A1:A27,0)", 2.0},  {"=MATCH(\"*~\",A1:A27,0)", 8.0},     {"=MATCH(\"*~~\",A1:A27,0)", 8.0},
        {"=MATCH(\"a*~\",A1:A27,0)", 8.0},   {"=MATCH(\"a~~~*b\",A1:A27,0)", 27.0}, {"=MATCH(\"x~*\",A1:A27,0)", nessuno},
        {"=MATCH(\"~\",A23:A23,0)", nessuno}, {"=MATCH(\"~~\",A23:A23,0)", nessuno},
        // Runs of "*" and "?" count characters, not bytes.
        {"=MATCH(\"?\",A1:A27,0)", 17.0},    {"=MATCH(\"??\",A1:A27,0)", 6.0},     {"=MATCH(\"*?\",A1:A27,0)", 1.0},
        {"=MATCH(\"?*\",A1:A27,0)", 1.0},    {"=MATCH(\"***\",A1:A27,0)", 1.0},    {"=MATCH(\"a***b\",A1:A27,0)", 2.0},
        {"=MATCH(\"*a*b*\",A1:A27,0)", 2.0}, {"=MATCH(\"caf?\",A1:A27,0)", 15.0},  {"=MATCH(\"CAF?\",A1:A27,0)", 15.0},
        // The runs between two "*" take the text in order, never sharing a
        // character, though the text is long enough for all of them (these
        // three answers follow from the rules above; not run in LibreOffice).
        {"=MATCH(\"app*pl*\",A1:A27,0)", nessuno}, {"=MATCH(\"pe*ea*\",A1:A27,0)", nessuno},
        {"=MATCH(\"*p*pl*\",A1:A27,0)", 1.0},
        {"=MATCH(\"é*\",A1:A27,0)", 14.0},   {"=MATCH(\"ÉL?N\",A1:A27,0)", 14.0},  {"=MATCH(\"æ*\",A1:A27,0)", 18.0},
        {"=MATCH(\"stra?e\",A1:A27,0)", 16.0},  // LibreOffice: #N/A
        {"=MATCH(\"Α*\",A1:A27,0)", nessuno},   // LibreOffice: 21
        // A blank cell is no text; an empty one is, and "*" finds it.
        {"=MATCH(\"*\",A9:A10,0)", 2.0},     {"=MATCH(\"?*\",A9:A10,0)", nessuno}, {"=MATCH(\"*\",A9:A9,0)", nessuno},
        // Only texts: numbers, Booleans and error values are passed over.
        {"=MATCH(\"1*\",A1:A27,0)", 20.0},   // LibreOffice: 11
        {"=MATCH(\"T*\",A1:A27,0)", nessuno},   // LibreOffice: 12
        {"=MATCH(\"#*\",A1:A27,0)", nessuno},   // LibreOffice: 13
        {"=MATCH(\"*\",A11:A13,0)", nessuno},   // LibreOffice: 1
        {"=MATCH(10,A1:A27,0)", 11.0},       {"=MATCH(TRUE,A1:A27,0)", 12.0},      {"=MATCH(A13,A1:A27,0)", ErroreCella::Div0},
        // A pattern from a cell, and a search along a row.
        {"=MATCH(C1,A1:A27,0)", 27.0},       {"=MATCH(\"p?\",B30:E30,0)", 2.0},    {"=MATCH(\"?\",B30:E30,0)", 1.0},
        // The sorted kinds read the text plain: "a*" comes before "a*b".
        {"=MATCH(\"a*\",A2:A2,1)", nessuno},  // LibreOffice: 1, reading wildcards there too
    };
    for (const auto& [formula, atteso] : casi) EXPECT_EQ(Calcola(ws, formula), atteso) << formula;
}

// Bad input over 100,000 texts: a pattern of 255 "*"; one that a walk trying
// every way to place its "*" would take some 10^8 steps a text to refuse; one
// of 10,000 characters; one ending in "~"; and searches over a column of error
// values. Each is answered after a look at each text (the walk goes back only
// to the last "*" met), so the test ends in a few seconds.
TEST(RicercaConJolly, BadInputIsAnsweredAfterALookAtEachText) {
    Ospite o;
    auto ws = o.ws;
    const long n = 100000;
    for (long r = 1; r < n; ++r) ws.Cells(r, 1).Value(std::string(30, 'a'));
    ws.Cells(n, 1).Value(std::string(29, 'a') + "b");
    std::string lungo = "*";
    for (int k = 0; k < 4999; ++k) lungo += "a?";
    lungo += "~";
    ASSERT_EQ(lungo.size(), 10000u);
    ws.Range("C1").Value(lungo);
    ws.Range("C2").Value("x" + std::string(9999, 'a'));  // a character short of what the long pattern finds
    ws.Range("C3").Value("x" + std::string(9998, 'a') + "~");
    for (long r = 1; r <= 1000; ++r) ws.Cells(r, 4).Formula("=1/0");
    std::string trappola = "*";
    for (int k = 0; k < 14; ++k) trappola += "a*";
    trappola += "b";
    const Valore nessuno = ErroreCella::NonDisp;
    const std::vector<Caso> casi = {
        {"=MATCH(\"" + std::string(255, '*') + "\",A:A,0)", 1.0},
        {"=MATCH(\"" + trappola + "\",A:A,0)", double(n)},
        {"=MATCH(\"" + trappola + "~\",A:A,0)", nessuno},
        {"=MATCH(C1,A:A,0)", nessuno},
        {"=MATCH(C1,C2:C3,0)", 2.0},
        {"=MATCH(\"*~\",A:A,0)", nessuno},
        {"=MATCH(\"*\",D:D,0)", nessuno},
        {"=MATCH(\"#DIV/0!\",D1:D1000,0)", nessuno},
        {"=MATCH(D1,D1:D1000,0)", ErroreCella::Div0},
    };
    for (const auto& [formula, atteso] : casi) EXPECT_EQ(Calcola(ws, formula), atteso) << formula;
}
