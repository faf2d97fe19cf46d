#pragma once
// The sorted searches of MATCH (kind 1 or -1) over plain values. Such a search
// ends at the first cell of the kind of value sought that is past the value
// (above it for 1, below it for -1), and answers the last cell of that kind
// before it. A line of cells (a column, or a row) keeps, for each kind of value
// and direction, the cells of that kind it has walked, with a tree over them
// that finds by halves the first cell past any value from any cell on: every
// range along that line shares it, whatever cell it starts at, and the line is
// walked only as far as its searches needed. A line is kept from one
// calculation to the next until a cell of it is written; the results of
// formulas change meanwhile, so a search whose cells up to its answer hold a
// formula goes cell by cell.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/spreadsheet/Indirizzi.h"
#include "platform/spreadsheet/Valore.h"

namespace spreadsheet::dettaglio {

class Foglio;

struct LineaDiRicerca {
    long inizio = 0, fine = 0;       // the cells walked: from inizio up to fine (excluded)
    bool crescente = true;           // it looks for the largest values (kind 1), else the smallest
    std::vector<int32_t> posizioni;  // the cells of the kind kept, by their row (column)
    std::vector<Valore> valori;      // and their values
    // Over valori, a node's most advanced value (largest, or smallest) by its
    // index; node 1 is the root, the leaves stand at foglie on.
    std::vector<uint32_t> albero;
    std::size_t foglie = 0;
    std::vector<int32_t> formule;    // the formula cells walked, by their row (column)
    std::size_t byte = 0;            // what the vectors above hold, as counted
};

// The most bytes the searches of one calculation pass may keep.
std::size_t& LimiteByteRicerche();

// The lines of a workbook, within LimiteByteRicerche(): room that would pass it
// drops every line (the search that asked for it goes cell by cell, later ones
// walk their lines again), so no sheet makes the searches keep more.
class RicercheOrdinate {
public:
    // How the host orders two values of one kind: negative, 0 or positive.
    using Confronto = int (*)(const Valore&, const Valore&);

    // A sorted search of cercato (never empty, never an error value) in r, one
    // row or one column of foglio: the position (from 1) of the last cell of
    // cercato's kind before the first one past it, 0 when there is none; nothing
    // when r must be searched cell by cell (a formula in the way, or no room).
    std::optional<long> Cerca(const Foglio& foglio, const Rettangolo& r, const Valore& cercato, bool crescente,
                              Confronto confronta);
    // The cells of the area r of sheet f were written: the lines over them go.
    void Scritte(const Foglio* f, const Rettangolo& r);
    void Svuota();  // every line goes
    // The most bytes kept at once since NuovoPicco (a calculation starting).
    std::size_t Picco() const { return picco_; }
    void NuovoPicco() { picco_ = byte_; }
    uint64_t CelleLette() const { return celle_; }  // the cells the lines walked so far

private:
    // A sheet, whether the line runs along a row, its row or column, the kind of
    // value and whether it keeps the largest values.
    using ChiaveLinea = std::tuple<const Foglio*, bool, long, int, bool>;
    // A line's place in the map: the line, its key and the map's links.
    static constexpr std::size_t PostoLinea = sizeof(ChiaveLinea) + sizeof(LineaDiRicerca) + 4 * sizeof(void*);

    LineaDiRicerca* Linea(const ChiaveLinea& chiave);
    // The line emptied, to be walked again from the cell given.
    void Ricomincia(LineaDiRicerca& linea, long da);
    // Walks the line on, from where it ended, up to the cell e or the first cell
    // from s on that is past cercato. False when there is no room for its cells:
    // then every line is dropped, that one too.
    bool Prosegui(LineaDiRicerca& linea, const Foglio& foglio, const Rettangolo& r, long s, long e,
                  const Valore& cercato, Confronto confronta);
    // One more cell of the kind, in the tree too; false as for Prosegui.
    bool Aggiungi(LineaDiRicerca& linea, long posizione, const Valore& v, Confronto confronta);
    // Room for one more element in v (and for extra bytes besides); false as for Prosegui.
    template <class T>
    bool Spazio(LineaDiRicerca& linea, std::vector<T>& v, std::size_t extra = 0);
    bool Cresci(LineaDiRicerca& linea, std::size_t byte);
    // The lines along rows (or columns) da to a of a sheet go.
    void Togli(const Foglio* f, bool perRiga, long da, long a);

    std::map<ChiaveLinea, LineaDiRicerca> linee_;
    std::size_t byte_ = 0, picco_ = 0;
    uint64_t celle_ = 0;
};

} // namespace spreadsheet::dettaglio
