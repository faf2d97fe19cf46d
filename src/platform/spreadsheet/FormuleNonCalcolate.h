#pragma once
// The formulas that recalculations met and could not compute (Formule.h): each
// keeps the result it was saved with (#NAME? without one), and the formulas that
// read it are calculated from that result. Beside them, the formulas that closed
// a circle (each reads itself, through the others of the circle): each shows
// #REF!, and the formulas that read it are calculated from that. The host clears
// the record before a command and tells it after, so that a command never passes
// over them in silence.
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

    // The formulas that closed a circle, each counted once, and the first one met.
    std::size_t circolari = 0;
    std::string foglioCircolare, cellaCircolare;
    std::string DoveCircolare() const;
};

const FormuleNonCalcolate& NonCalcolateIncontrate();
void AzzeraNonCalcolate();

namespace dettaglio {

class Foglio;
struct CellaFormula;

// A recalculation met the formula of the sheet f at chiave (a key of the sheet's
// cells), which the engine cannot compute: counted unless the record counts it already.
void AnnotaNonCalcolata(const Foglio& f, uint64_t chiave, CellaFormula& c);
// A recalculation found that the formula at chiave closes a circle: counted the same way.
void AnnotaCircolare(const Foglio& f, uint64_t chiave, CellaFormula& c);

} // namespace dettaglio
} // namespace spreadsheet
