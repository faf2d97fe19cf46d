#pragma once
// The host's formulas: a small engine of our own. A formula is read once into a
// tree and evaluated against the workbook whenever the host recalculates.
//
// What it knows: numbers, texts in double quotes, TRUE and FALSE, error values,
// cell references and rectangles with or without "$" and with a sheet in front
// ("'Calcolo Flex'!B9", "Foglio1!A1:B3"), whole columns ("A:A"), the workbook's
// defined names, the operators + - * / ^ % & = <> < > <= >= with the host's
// precedence (negation binds tighter than ^), and the functions MIN, MAX, SUM,
// AVERAGE, ABS, SQRT, SIN, COS, TAN, ASIN, ACOS, ATAN, ATAN2, PI, IF, AND, OR,
// TRUE, FALSE, and the look-ups MATCH and INDEX (an exact MATCH reads "*", "?"
// and "~" in a text it looks for as the host's wildcards: Jolly.h). A reference
// to a sheet that does not exist gives #REF!; arithmetic that fails gives
// #DIV/0!, #NUM! or #VALUE!. Text that does not read as a formula at all is a
// syntax error.
//
// A formula that calls a function the engine does not know (another program's
// formula, or a function of the host's that the engine lacks) is read and kept,
// but is not computable: the engine never recalculates it, so it keeps the
// result that came with it from a file (#NAME? when it came without one, or
// when it was entered here). The recalculations that meet such formulas say so
// (FormuleNonCalcolate.h).
//
// Nesting: the arguments of a function, a parenthesis and a sign each hold what
// they enclose one level deeper; as in the host, a formula goes at most 64
// levels deep. A deeper one is a syntax error (from a file: a formula the engine
// cannot read).
//
// The host's arithmetic rules that a plain double computation lacks:
// - a text in arithmetic reads as a number only in the host's own forms
//   (blanks at the ends, a sign, the product's thousands and decimal separators,
//   an exponent "1E3" or a percent sign "50%"), never in the language runtime's
//   ("&H10", "1D2") and never as a date;
// - texts compare as the host orders them: without regard to case, punctuation
//   before digits before letters, an accented letter beside its base letter;
// - a result below the smallest normal double is 0;
// - the last operation of a formula, when it is an addition or a subtraction
//   whose operands cancel out but for the rounding of their binary values, gives
//   exactly 0 (=0.1+0.2-0.3); an operation inside the formula keeps its value
//   (=1*(0.5-0.4-0.1)), and so does one in parentheses, whose last operation is
//   the parenthesis;
// - SIN, COS and TAN of an argument of magnitude 2^27 or more give #NUM!.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/Indirizzi.h"
#include "platform/spreadsheet/Valore.h"

namespace spreadsheet {

namespace dettaglio {
class Cartella;
class Foglio;
}

namespace formule {

enum class TipoNodo { Costante, Riferimento, Nome, Unario, Binario, Percento, Funzione, Mancante };

enum class Operatore {
    Piu, Meno, Per, Diviso, Potenza, Concatena,
    Uguale, Diverso, Minore, MinoreUguale, Maggiore, MaggioreUguale
};

struct Nodo {
    TipoNodo tipo = TipoNodo::Costante;
    Operatore op = Operatore::Piu;
    Valore costante;
    std::string nome;      // a function (in capitals), a defined name, or the sheet of a reference
    bool conFoglio = false;
    bool traParentesi = false;  // written between parentheses
    Rettangolo area;
    std::vector<Nodo> figli;
};

struct Formula {
    std::string testo;     // the formula as the host shows it, with the leading "="
    Nodo radice;
    bool calcolabile = true;  // false: it calls a function the engine does not know, or could not be read
};

class ErroreSintassi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a formula (the leading "=" is optional). The names of the functions it
// knows and references are written back in capitals. Throws ErroreSintassi.
std::shared_ptr<const Formula> Compila(std::string_view testo);

// The deepest nesting a formula may have.
inline constexpr int ProfonditaMassima = 64;

// A formula of another program that the engine cannot read, kept as written
// (testo without the leading "="): not computable.
std::shared_ptr<const Formula> NonLeggibile(std::string_view testo);

// Why the engine cannot compute a formula: "the function VLOOKUP" (the first one
// it does not know), or "not read: " and what keeps it from being read; empty
// for a computable formula. Worked out when asked, as few formulas need it.
std::string Ostacolo(const Formula& formula);

// The formula text with its relative references moved by the given rows and
// columns, as a formula filled from one cell to another reads. A reference moved
// off the sheet becomes #REF!. Throws ErroreSintassi.
std::string Sposta(std::string_view testo, long righe, long colonne);

// The value of a computable formula standing in sheet f of its workbook.
Valore Valuta(const Formula& formula, const dettaglio::Cartella& cartella, const dettaglio::Foglio& f);

// The cells a formula reads: each area with its sheet (areas on a sheet that does
// not exist are left out).
struct AreaLetta {
    const dettaglio::Foglio* foglio;
    Rettangolo area;
};
void AreeLette(const Formula& formula, const dettaglio::Cartella& cartella, const dettaglio::Foglio& f,
               std::vector<AreaLetta>& aree);

} // namespace formule
} // namespace spreadsheet
