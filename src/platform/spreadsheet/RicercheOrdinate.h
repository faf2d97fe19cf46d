#pragma once
// The sorted searches of MATCH (kind 1 or -1). Such a search ends at the first
// cell of the kind of value sought that is past the value (above it for 1,
// below it for -1), and answers the last cell of that kind before it.
//
// A line of cells (a column, or a row) keeps, for each kind of value and
// direction, what it knows of the cells it has walked, block by block of
// CelleBlocco cells: each block's most advanced cell of the kind (largest, or
// smallest) and the last cell of the kind up to the block's end, with a tree
// over the blocks that finds the first block past any value. A search reads
// the cells of at most three blocks and follows the tree over the others: every
// range along the line shares it, whatever cell it starts at, and the line is
// walked only as far as its searches needed. The cells themselves stay in the
// sheet, so a line keeps a few bytes for each block, and what it knows is what
// the cells hold now, formulas' results included: a cell written, or a formula
// whose result changes, cuts the lines across it back to before its block.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/spreadsheet/Indirizzi.h"
#include "platform/spreadsheet/Valore.h"

namespace spreadsheet::dettaglio {

class Foglio;
class VistaLinea;

// The cells of a line in one block; block b holds cells b * CelleBlocco + 1 on.
inline constexpr long CelleBlocco = 64;

struct LineaDiRicerca {
    long inizio = 0, fine = 0;       // the cells walked: from inizio up to fine (excluded)
    // The blocks from the one of inizio on, up to the last one where the walk met
    // a cell (those after it hold none): for each, the last cell of the kind
    // walked up to its end, by its row (column); 0 for none.
    std::vector<int32_t> ultime;
    // Over the blocks, a node's most advanced cell of the kind (0 for none);
    // node 1 is the root, the leaves (the blocks) stand at foglie on.
    std::vector<int32_t> albero;
    std::size_t foglie = 0;
    std::size_t daRifare = 0, aRifare = 0;  // the leaves whose nodes above are still to be made again
    std::size_t byte = 0;            // what the vectors above hold, as counted
};

// The most bytes the lines of a workbook may keep.
std::size_t& LimiteByteRicerche();

// The lines of a workbook, within LimiteByteRicerche(): a line that needs room
// that is not left drops the lines used longest ago, one at a time, until there
// is; a line that would pass the bound alone goes (its search goes cell by
// cell, later ones walk it again), so no sheet makes the searches keep more.
class RicercheOrdinate {
public:
    // How the host orders two values of one kind: negative, 0 or positive.
    using Confronto = int (*)(const Valore&, const Valore&);

    // A sorted search of cercato (never empty, never an error value) in r, one
    // row or one column of foglio: the position (from 1) of the last cell of
    // cercato's kind before the first one past it, 0 when there is none; nothing
    // when r must be searched cell by cell (no room).
    std::optional<long> Cerca(const Foglio& foglio, const Rettangolo& r, const Valore& cercato, bool crescente,
                              Confronto confronta);
    // The cells of the area r of sheet f changed (values written, or a formula's
    // result): the lines across them are cut back to before their blocks.
    void Scritte(const Foglio* f, const Rettangolo& r);
    void Svuota();  // every line goes
    // The most bytes kept at once since NuovoPicco (a calculation starting).
    std::size_t Picco() const { return picco_; }
    void NuovoPicco() { picco_ = byte_; }
    uint64_t CelleLette() const { return celle_; }   // the cells the lines walked so far
    uint64_t UnaAUna() const { return unaAUna_; }    // the searches left to go cell by cell so far

private:
    // A sheet, whether the line runs along a row, its row or column, the kind of
    // value and whether it keeps the largest values.
    using ChiaveLinea = std::tuple<const Foglio*, bool, long, int, bool>;
    struct Tenuta {
        LineaDiRicerca linea;
        std::list<ChiaveLinea>::iterator uso;  // its place in usi_
    };
    // A line's place in the map and in the order of use, with the links of both.
    static constexpr std::size_t PostoLinea = 2 * sizeof(ChiaveLinea) + sizeof(Tenuta) + 6 * sizeof(void*);

    // The line, made when missing; the line used last from now on. Nothing when
    // there is no room for it.
    LineaDiRicerca* Linea(const ChiaveLinea& chiave);
    // The line emptied, to be walked again from the cell given.
    void Ricomincia(LineaDiRicerca& linea, long da);
    // Walks the line on, from where it ended, up to the cell e or the first cell
    // from s on that is past cercato. False when there is no room for it.
    bool Prosegui(LineaDiRicerca& linea, const VistaLinea& vista, long s, long e, const Valore& cercato);
    // Blocks up to n in all, the tree wide enough for them; false as for Prosegui.
    bool Blocchi(LineaDiRicerca& linea, std::size_t n);
    // Room for extra bytes in a line, the lines used longest ago dropped for it;
    // false when the line alone would pass the bound.
    bool Cresci(LineaDiRicerca& linea, std::size_t byte);
    // The cells da to a of the line changed: it is cut back to before the block
    // of the first of them it walked.
    void Taglia(LineaDiRicerca& linea, long da, long a);
    void Togli(std::map<ChiaveLinea, Tenuta>::iterator it);

    std::map<ChiaveLinea, Tenuta> linee_;
    std::list<ChiaveLinea> usi_;  // the lines, the one used last first
    // How many lines run along each column (of any sheet), and along rows: a
    // write where none runs looks for none.
    std::vector<uint32_t> lungoColonne_;
    std::size_t lungoRighe_ = 0;
    std::size_t byte_ = 0, picco_ = 0;
    uint64_t celle_ = 0, unaAUna_ = 0;
};

} // namespace spreadsheet::dettaglio
