// What a cell keeps of what is written into it, and how its value reads.
#include <cmath>
#include <limits>

#include "Aiuto.h"

using spreadsheet::ErroreCella;
using spreadsheet::Valore;

namespace {

// One row of the writing table: the value handed to Value() and what a read of the same cell must
// then give back.
struct CasoScrittura {
    Valore scritto;
    Valore letto;
};

TEST(Valori, WritingKeepsWhatTheHostKeeps) {
    // A text becomes a number only when all of it, trimmed of spaces, reads as one, with a point
    // as decimal mark and an optional exponent: "1E5" reads 100000 and ".5" reads 0.5, while "E5"
    // and "1,5" stay text.
    const CasoScrittura casi[] = {
        {"12.5", 12.5},                   // a text that reads whole as a number becomes the number
        {" 12 ", 12.0},
        {"-1E-3", -0.001},
        {"'12.5", "12.5"},                // the apostrophe keeps the rest as text
        {"'", ""},
        {"''x", "'x"},
        {"", Valore()},                   // the empty text empties the cell
        {"1,5", "1,5"},                   // a comma is no decimal point
        {"2024-01-02", "2024-01-02"},     // never a date
        {"1/2", "1/2"},
        {"12:30", "12:30"},
        {"=A1+1", "=A1+1"},               // a value never becomes a formula
        {"12.5 kg", "12.5 kg"},
        {"+", "+"}, {"-", "-"}, {"*", "*"}, {"=", "="}, {"\\", "\\"}, {".", "."}, {"!", "!"},  // status marks
        {"E5", "E5"}, {"1E5", 100000.0}, {".5", 0.5},
        {true, true},
        {int16_t(3), 3.0},
        {ErroreCella::NonDisp, ErroreCella::NonDisp},
    };
    Ospite o;
    for (const auto& c : casi) {
        // B2 is fetched anew each round, so every case overwrites the one before in the same cell.
        auto r = o.ws.Range("B2");
        r.Value(c.scritto);
        // The message names what was written, so a failure points at its case even when several
        // cases read back alike.
        EXPECT_EQ(r.Value(), c.letto) << "written: " << spreadsheet::Descrivi(c.scritto);
    }
}

TEST(Valori, ANumberThatIsNotFiniteIsRefusedAndTheCellKept) {
    Ospite o;
    o.ws.Range("A1").Value(4.0);
    // Both NaN and infinity give error 6; the read below checks that the 4 written first is still
    // there.
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Range("A1").Value(std::numeric_limits<double>::quiet_NaN())), 6);
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Range("A1").Value(std::numeric_limits<double>::infinity())), 6);
    EXPECT_EQ(o.ws.Range("A1").Value(), Valore(4.0));
}

TEST(Valori, ReadingAsNumberAndAsText) {
    EXPECT_EQ(Valore().ComeNumero(), 0.0);
    EXPECT_EQ(Valore().ComeTesto(), "");
    EXPECT_EQ(Valore(0.5).ComeTesto(), "0.5");
    EXPECT_EQ(Valore(-0.5).ComeTesto(), "-0.5");
    // A small number reads in exponent form with a two-digit exponent: 1e-6 gives "1E-06", not
    // "0.000001".
    EXPECT_EQ(Valore(1e-6).ComeTesto(), "1E-06");
    EXPECT_EQ(Valore(12.0).ComeTesto(), "12");
    EXPECT_EQ(Valore(" 2.5 ").ComeNumero(), 2.5);
    // True reads as the number -1, not 1.
    EXPECT_EQ(Valore(true).ComeNumero(), -1.0);
    EXPECT_EQ(Valore(false).ComeNumero(), 0.0);
    EXPECT_EQ(Valore(true).ComeTesto(), "True");
    // A text that is not a number, an error read either way, and the strict Testo or Numero on the
    // other kind all give error 13.
    EXPECT_EQ(NUMERO_ERRORE(Valore("abc").ComeNumero()), 13);
    EXPECT_EQ(NUMERO_ERRORE(Valore("0,5").ComeNumero()), 13);
    EXPECT_EQ(NUMERO_ERRORE(Valore(ErroreCella::Div0).ComeNumero()), 13);
    EXPECT_EQ(NUMERO_ERRORE(Valore(ErroreCella::Div0).ComeTesto()), 13);
    EXPECT_EQ(NUMERO_ERRORE(Valore(1.0).Testo()), 13);
    EXPECT_EQ(NUMERO_ERRORE(Valore("x").Numero()), 13);
}

TEST(Valori, ReadingAsA16BitIntegerRoundsHalfToEven) {
    // Halves go to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2), and the result must fit 16
    // bits: -32768.4 rounds into range, while 32767.5 and -32768.6 round outside it and give 6.
    EXPECT_EQ(Valore(2.5).ComeIntero(), 2);
    EXPECT_EQ(Valore(3.5).ComeIntero(), 4);
    EXPECT_EQ(Valore(-2.5).ComeIntero(), -2);
    EXPECT_EQ(Valore("7").ComeIntero(), 7);
    EXPECT_EQ(Valore().ComeIntero(), 0);
    EXPECT_EQ(Valore(-32768.4).ComeIntero(), -32768);
    EXPECT_EQ(NUMERO_ERRORE(Valore(32767.5).ComeIntero()), 6);
    EXPECT_EQ(NUMERO_ERRORE(Valore(-32768.6).ComeIntero()), 6);
}

TEST(Valori, ErrorValuesHaveTheHostsTextsAndCodes) {
    EXPECT_EQ(spreadsheet::TestoErrore(ErroreCella::Div0), "#DIV/0!");
    EXPECT_EQ(spreadsheet::TestoErrore(ErroreCella::Nome), "#NAME?");
    EXPECT_EQ(int(ErroreCella::Div0), 2007);
    EXPECT_EQ(int(ErroreCella::NonDisp), 2042);
    ErroreCella e{};
    // Matching is case-sensitive: "#REF!" names an error, "#ref!" does not.
    EXPECT_TRUE(spreadsheet::ErroreDaTesto("#REF!", &e));
    EXPECT_EQ(e, ErroreCella::Rif);
    EXPECT_FALSE(spreadsheet::ErroreDaTesto("#ref!", &e));
}

TEST(Valori, ReadingSeveralCellsAsOneValueIsATypeMismatch) {
    Ospite o;
    // Two cells have no single value, so the read raises 13 instead of returning A1's value.
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Range("A1:A2").Value()), 13);
    // Writing one value into several cells writes it into each.
    o.ws.Range("A1:B2").Value("x");
    // The loop visits each of the four cells of A1:B2.
    for (auto c : o.ws.Range("A1:B2")) EXPECT_EQ(c.Value(), Valore("x"));
}

} // namespace
