#pragma once
// The formulas that recalculations met and could not compute (Formule.h): each
// keeps the result it was saved with (#NAME? without one), and the formulas that
// read it are calculated from that result. The host clears the record before a
// command and tells it after, so that a command never passes over them in silence.
#include <cstddef>
#include <cstdint>
#include <string>

namespace spreadsheet {

struct FormuleNonCalcolate {
    std::size_t quante = 0;  // formula cells, each counted once
    // The first one met: its sheet, its cell ("C5"), and why the engine cannot
    // compute it ("the function VLOOKUP").
    std::string foglio, cella, ostacolo;

    // The first one's place as a reference: "'Calcolo '!C5".
    std::string Dove() const;
};

const FormuleNonCalcolate& NonCalcolateIncontrate();
void AzzeraNonCalcolate();

namespace dettaglio {

class Foglio;
struct CellaFormula;

// A recalculation met the formula of the sheet f at chiave (a key of the sheet's
// cells), which the engine cannot compute: counted unless the record counts it already.
void AnnotaNonCalcolata(const Foglio& f, uint64_t chiave, CellaFormula& c);

} // namespace dettaglio
} // namespace spreadsheet
