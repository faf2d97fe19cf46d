// A sheet's name as a reference writes it: quoted only where a reader needs the
// quotes, and read back to the same sheet by the formula engine and by Range.
#include <string>
#include <vector>

#include "Aiuto.h"
#include "platform/spreadsheet/FormuleNonCalcolate.h"
#include "platform/spreadsheet/Indirizzi.h"

using spreadsheet::NomeFoglioInRiferimento;
using spreadsheet::Valore;

namespace {

struct Caso {
    const char* nome;
    const char* scritto;
};

// Plain names, and names that read as something else without their quotes.
const std::vector<Caso> Casi = {
    // Letters, digits, "_" and ".", not beginning with a digit or ".".
    {"Nest", "Nest"},
    {"Lk", "Lk"},           // a column (LK), but no cell
    {"Bad", "Bad"},
    {"xfd", "xfd"},
    {"XFE1", "XFE1"},       // beyond the last column
    {"A1048577", "A1048577"},  // beyond the last row
    {"A10000001", "A10000001"},
    {"AAAA1", "AAAA1"},
    {"A1B", "A1B"},
    {"X.Y", "X.Y"},
    {"_a", "_a"},
    {"TRUE", "TRUE"},
    {"Calcolo", "Calcolo"},  // R1C1 letters with no row or column number after them
    {"Rotavia", "Rotavia"},
    {"RCx", "RCx"},
    {"R0", "R0"},           // no row 0, no column R0
    {"C99999999", "C99999999"},  // beyond the last row and the last column
    // A cell in the A1 style.
    {"C1", "'C1'"},
    {"A1", "'A1'"},
    {"xfd1048576", "'xfd1048576'"},
    {"Q01", "'Q01'"},
    {"C16385", "'C16385'"},
    // The R1C1 style, whole or at the start of the name.
    {"R", "'R'"},
    {"c", "'c'"},
    {"RC", "'RC'"},
    {"R1C1", "'R1C1'"},
    {"r2", "'r2'"},
    {"R1048576", "'R1048576'"},
    {"R1C", "'R1C'"},
    {"RC5", "'RC5'"},
    {"R2D2", "'R2D2'"},
    {"C3PO", "'C3PO'"},
    {"R1C0x", "'R1C0x'"},
    // Other characters, or a digit or "." first.
    {"Calcolo ", "'Calcolo '"},
    {"It's", "'It''s'"},
    {"a-b", "'a-b'"},
    {"a$b", "'a$b'"},
    {"1x", "'1x'"},
    {"2019", "'2019'"},
    {".x", "'.x'"},
    {"Übersicht", "'Übersicht'"},
};

TEST(NomiFoglio, QuotedOnlyWhereAReaderNeedsTheQuotes) {
    for (const Caso& c : Casi) EXPECT_EQ(NomeFoglioInRiferimento(c.nome), c.scritto) << c.nome;
}

// Each name written so, in a formula and in a reference given to Range, finds
// its own sheet (the first sheet holds another value in the same cell).
TEST(NomiFoglio, WrittenSoTheyReadBackToTheirSheet) {
    Ospite o("Altro");
    o.ws.Range("B2").Value(-1.0);
    auto calcolo = o.wb.Worksheets().Add("Formule");
    double valore = 0;
    long riga = 1;
    for (const Caso& c : Casi) {
        SCOPED_TRACE(c.nome);
        o.wb.Worksheets().Add(c.nome).Range("B2").Value(++valore);
        const std::string formula = std::string("=") + c.scritto + "!B2*2";
        auto cella = calcolo.Cells(riga++, 1);
        cella.Formula(formula);
        EXPECT_EQ(cella.Formula(), formula);
        EXPECT_EQ(cella.Value(), Valore(2 * valore));
        EXPECT_EQ(o.app.Range(std::string(c.scritto) + "!B2").Value(), Valore(valore));
    }
}

// The lines about the formulas the recalculations met write the sheet the same
// way: a circle on each sheet, the first one met named.
TEST(NomiFoglio, TheLinesNameTheSheetSo) {
    const Caso righe[] = {{"Nest", "Nest!F1"}, {"Lk", "Lk!F1"}, {"C1", "'C1'!F1"}, {"Calcolo ", "'Calcolo '!F1"}};
    for (const Caso& c : righe) {
        SCOPED_TRACE(c.nome);
        spreadsheet::AzzeraNonCalcolate();
        Ospite o(c.nome);
        o.ws.Range("F1").Formula("=F1+1");
        EXPECT_EQ(o.ws.Range("F1").Value(), Valore(spreadsheet::ErroreCella::Rif));
        EXPECT_EQ(spreadsheet::NonCalcolateIncontrate().DoveCircolare(), c.scritto);
    }
    spreadsheet::AzzeraNonCalcolate();
}

} // namespace
