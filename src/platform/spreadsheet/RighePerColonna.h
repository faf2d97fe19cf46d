#pragma once
// The rows of a column that hold a cell, kept for the walks down tall columns
// that hold few cells: a search in a whole column of a sheet whose other
// columns reach far down goes from one cell of its column to the next, instead
// of looking at every row of the sheet. The cells themselves stay in their rows;
// a column keeps four bytes for each of its cells.
//
// A column's rows are gathered (one look at every row of the sheet) once the
// walks down it have looked at as many rows as the sheet has, so gathering
// never costs more than the walks did already. They are kept in step with the
// cells that come into the column and go from it, a value written over a cell
// changing nothing; a cell that would move more than a few thousand rows kept
// lets them go instead, to be gathered again when walks need them. What a sheet
// keeps stays within LimiteByteColonne(): the column walked longest ago goes
// first, one at a time, and one that alone would need more is walked row by row.
#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

namespace spreadsheet::dettaglio {

// The most bytes the rows kept for the columns of one sheet may take.
std::size_t& LimiteByteColonne();

class RighePerColonna {
public:
    using Righe = std::vector<int32_t>;

    RighePerColonna() = default;
    RighePerColonna(const RighePerColonna&) = delete;  // posti_ points into voci_
    RighePerColonna& operator=(const RighePerColonna&) = delete;

    // The rows kept for the column, in order; nullptr when none are. The column
    // is the one used last from now on.
    const Righe* Tenute(long colonna) {
        if (colonna >= long(posti_.size()) || posti_[std::size_t(colonna)] == voci_.end()) return nullptr;
        const auto it = posti_[std::size_t(colonna)];
        if (it != voci_.begin()) voci_.splice(voci_.begin(), voci_, it);
        return &it->righe;
    }
    // A walk of n rows of a column without rows kept, on a sheet of righeFoglio
    // rows: true when the column's rows are now worth gathering.
    bool DaRaccogliere(long colonna, long n, long righeFoglio);
    // The rows gathered for the column, kept; nullptr when they alone would pass the bound.
    const Righe* Tieni(long colonna, Righe righe);
    // A cell came into the column, or went from it.
    void Aggiunta(long riga, long colonna) {
        if (Tiene(colonna)) Cambia(riga, colonna, true);
    }
    void Tolta(long riga, long colonna) {
        if (Tiene(colonna)) Cambia(riga, colonna, false);
    }
    bool Tiene(long colonna) const {
        return colonna < long(posti_.size()) && posti_[std::size_t(colonna)] != voci_.end();
    }
    void Svuota();  // the cells of the sheet changed as a whole

private:
    struct Voce {
        long colonna;
        Righe righe;
    };
    using Posto = std::list<Voce>::iterator;
    // A column's place in the list, with its links, and in posti_.
    static constexpr std::size_t PostoVoce = sizeof(Voce) + 2 * sizeof(void*) + sizeof(Posto);
    static std::size_t ByteDi(const Voce& v) { return PostoVoce + v.righe.capacity() * sizeof(int32_t); }

    void Cambia(long riga, long colonna, bool aggiunta);
    // Room for what the column holds now (its old size counted as prima), the
    // columns used longest ago dropped for it; the column itself goes when it
    // alone would pass the bound. False then.
    bool Rientra(long colonna, std::size_t prima);
    void Togli(long colonna);

    std::list<Voce> voci_;             // the columns kept, the one used last first
    std::vector<Posto> posti_;         // by column: where it stands in voci_, its end when not kept
    std::vector<uint32_t> percorse_;   // by column: rows the walks looked at since its rows were last kept
    std::size_t byte_ = 0;
};

} // namespace spreadsheet::dettaglio
