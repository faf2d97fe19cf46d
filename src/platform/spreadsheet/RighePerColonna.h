#pragma once
// The rows of a column that hold a cell, kept for the walks down tall columns
// that hold few cells: a search in a whole column of a sheet whose other
// columns reach far down goes from one cell of its column to the next, instead
// of looking at every row of the sheet. The cells themselves stay in their rows.
//
// A column's rows are gathered (one look at every row of the sheet) once the
// walks down it have looked at as many rows as the sheet has, so gathering
// never costs more than the walks did already. From then on they are kept in
// step with the cells that come into the column and go from it (a value written
// over a cell changing nothing) for as long as the sheet keeps its cells: their
// size follows the cells, so nothing is ever dropped. They stand in sorted
// blocks of at most RigheDiColonna::Blocco rows, so that a cell that comes or
// goes moves the rows of one block, whatever the order of the writes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace spreadsheet::dettaglio {

// The rows of one column that hold a cell, in order, and beside them the column
// itself and its list of blocks. As cells come in down the column every block
// but the last is full, four bytes a row, and the last block's room grows by
// doubling from four rows up to Blocco: room for less than twice its rows, and
// for four at least. However they came and went, less than nine bytes a row
// (every block but the first and the last holds a quarter of Blocco rows at
// least, in room for no more than twice what it holds).
class RigheDiColonna {
public:
    static constexpr std::size_t Blocco = 256;  // the most rows a block holds

    // The rows from 1 to quante for which tiene(riga) is true, gathered in full
    // blocks, each taking room for its rows alone.
    template <class F>
    static RigheDiColonna Raccogli(int32_t quante, F&& tiene);
    void Aggiungi(int32_t riga);  // nothing when the row is there already
    void Togli(int32_t riga);     // nothing when it is not there
    std::size_t Quante() const { return quante_; }
    // f(righe, n) for the rows from da to a, in order, the n rows of one block
    // that lie between them at a time (n may be 0), until f gives false.
    template <class F>
    void PercorriTratti(int32_t da, int32_t a, F&& f) const;
    // f(riga) for the rows from da to a, in order, until f gives false; gives
    // how many rows f was given.
    template <class F>
    uint64_t Percorri(int32_t da, int32_t a, F&& f) const;
    std::size_t Byte() const;  // what the column keeps
    // The rows each block holds, in order (tests read them).
    std::vector<std::size_t> RigheDeiBlocchi() const;

private:
    using Righe = std::vector<int32_t>;
    using Blocchi = std::vector<Righe>;

    // The first block whose last row is not before riga; end() when none is.
    Blocchi::const_iterator BloccoDi(int32_t riga) const;
    Blocchi::iterator BloccoDi(int32_t riga);
    static void Inserisci(Righe& blocco, Righe::iterator dove, int32_t riga);
    // A block left with few rows joins its next one (the last its previous one),
    // both halves of the two taken evenly when they hold more than a block.
    void Unisci(Blocchi::iterator b);

    Blocchi blocchi_;  // none empty, each sorted, in order
    std::size_t quante_ = 0;
};

template <class F>
RigheDiColonna RigheDiColonna::Raccogli(int32_t quante, F&& tiene) {
    RigheDiColonna righe;
    Righe blocco;
    for (int32_t riga = 1; riga <= quante; ++riga) {
        if (!tiene(riga)) continue;
        if (blocco.empty()) blocco.reserve(Blocco);
        blocco.push_back(riga);
        ++righe.quante_;
        if (blocco.size() == Blocco) righe.blocchi_.push_back(std::exchange(blocco, Righe()));
    }
    if (!blocco.empty()) {
        blocco.shrink_to_fit();
        righe.blocchi_.push_back(std::move(blocco));
    }
    return righe;
}

template <class F>
void RigheDiColonna::PercorriTratti(int32_t da, int32_t a, F&& f) const {
    auto b = BloccoDi(da);
    if (b == blocchi_.end()) return;
    const int32_t* inizio = std::lower_bound(b->data(), b->data() + b->size(), da);
    for (;;) {
        const int32_t* const fine = b->data() + b->size();
        const int32_t* const oltre = std::upper_bound(inizio, fine, a);
        if (!f(inizio, std::size_t(oltre - inizio))) return;
        if (oltre != fine || ++b == blocchi_.end()) return;
        inizio = b->data();
    }
}

template <class F>
uint64_t RigheDiColonna::Percorri(int32_t da, int32_t a, F&& f) const {
    uint64_t date = 0;
    PercorriTratti(da, a, [&](const int32_t* righe, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            ++date;
            if (!f(righe[i])) return false;
        }
        return true;
    });
    return date;
}

// The rows kept for the columns of one sheet.
class RighePerColonna {
public:
    // The rows kept for the column; nullptr when they are not gathered.
    const RigheDiColonna* Tenute(long colonna) const {
        return colonna < long(colonne_.size()) ? colonne_[std::size_t(colonna)].righe.get() : nullptr;
    }
    // A walk of n rows of a column without rows kept, on a sheet of righeFoglio
    // rows: true when the column's rows are now worth gathering.
    bool DaRaccogliere(long colonna, long n, long righeFoglio);
    // The rows gathered for the column, kept from now on.
    const RigheDiColonna& Tieni(long colonna, RigheDiColonna righe);
    // A cell came into the column, or went from it.
    void Aggiunta(long riga, long colonna) {
        if (RigheDiColonna* righe = Di(colonna)) righe->Aggiungi(int32_t(riga));
    }
    void Tolta(long riga, long colonna) {
        if (RigheDiColonna* righe = Di(colonna)) righe->Togli(int32_t(riga));
    }
    void Svuota();  // the cells of the sheet changed as a whole
    std::size_t Byte() const;  // what the sheet keeps for its columns

private:
    struct Colonna {
        std::unique_ptr<RigheDiColonna> righe;  // none until gathered
        uint32_t percorse = 0;                  // rows the walks looked at until then
    };
    RigheDiColonna* Di(long colonna) {
        return colonna < long(colonne_.size()) ? colonne_[std::size_t(colonna)].righe.get() : nullptr;
    }

    std::vector<Colonna> colonne_;  // by column, up to the last one walked
};

} // namespace spreadsheet::dettaglio
