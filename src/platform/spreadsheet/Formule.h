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
// and the look-ups MATCH and INDEX.
// A function it does not know gives #NAME?; a reference to a sheet that does not
// exist gives #REF!; arithmetic that fails gives #DIV/0!, #NUM! or #VALUE!.
// Text that does not read as a formula at all is a syntax error.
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
    Rettangolo area;
    std::vector<Nodo> figli;
};

struct Formula {
    std::string testo;     // the formula as the host shows it, with the leading "="
    Nodo radice;
};

class ErroreSintassi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a formula (the leading "=" is optional). Function names and references
// are written back in capitals. Throws ErroreSintassi.
std::shared_ptr<const Formula> Compila(std::string_view testo);

// The formula text with its relative references moved by the given rows and
// columns, as a formula filled from one cell to another reads. A reference moved
// off the sheet becomes #REF!. Throws ErroreSintassi.
std::string Sposta(std::string_view testo, long righe, long colonne);

// The value of a formula standing in sheet f of its workbook.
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
