/*
 * Keeps each gathered column's occupied rows as a vector of sorted blocks of at most Blocco rows,
 * and counts the rows walked in each column of a sheet until gathering it pays. Aggiungi and Togli
 * find a block with a binary search over the blocks' last rows (BloccoDi), then insert or erase
 * inside it. A full block splits in half, and a block left under a quarter of Blocco joins a
 * neighbour through Unisci. Stringi gives back spare room after removals, so room stays within
 * twice what is held, and Byte counts that room.
 */
#include "platform/spreadsheet/RighePerColonna.h"

#include <algorithm>
#include <utility>

namespace spreadsheet::dettaglio {

namespace {

// Room for more than twice what a vector holds is given back: what goes costs
// no more than what came, and never more than twice what stays is kept.
template <class V>
void Stringi(V& v) {
    // With room for 100 rows and 40 held, 80 < 100 and it shrinks; with 50 held it keeps its room.
    if (2 * v.size() < v.capacity()) v.shrink_to_fit();
}

} // namespace

// ---- RigheDiColonna ----

RigheDiColonna::Blocchi::const_iterator RigheDiColonna::BloccoDi(int32_t riga) const {
    // The blocks are sorted and disjoint, so their last rows ascend and partition_point finds by
    // binary search the first one whose last row is at least riga; a row past every block gives
    // end().
    return std::partition_point(blocchi_.begin(), blocchi_.end(), [riga](const Righe& b) { return b.back() < riga; });
}

RigheDiColonna::Blocchi::iterator RigheDiColonna::BloccoDi(int32_t riga) {
    // The mutable overload reuses the const search and turns its offset back into a mutable
    // iterator.
    return blocchi_.begin() + (std::as_const(*this).BloccoDi(riga) - blocchi_.cbegin());
}

void RigheDiColonna::Inserisci(Righe& blocco, Righe::iterator dove, int32_t riga) {
    // Room grows by doubling up to a block's rows, never past them.
    if (blocco.size() == blocco.capacity()) {
        // reserve may move the rows, so the insertion point is kept as an offset and rebuilt; a
        // full block of 4 rows gets room for 8, one of 160 gets room for 256 rather than 320.
        const auto posto = dove - blocco.begin();
        blocco.reserve(std::min(Blocco, std::max<std::size_t>(4, 2 * blocco.size())));
        dove = blocco.begin() + posto;
    }
    blocco.insert(dove, riga);
}

void RigheDiColonna::Aggiungi(int32_t riga) {
    // Cells mostly come at the bottom of a column: past its last row.
    if (blocchi_.empty() || riga > blocchi_.back().back()) {
        // The fast path appends to the last block, opening a new one when there is none or it is
        // full.
        if (blocchi_.empty() || blocchi_.back().size() == Blocco) blocchi_.emplace_back();
        Inserisci(blocchi_.back(), blocchi_.back().end(), riga);
        ++quante_;
        return;
    }
    // Here riga is not past the last row, so BloccoDi never gives end() and lower_bound lands on a
    // real row that *it may read.
    auto b = BloccoDi(riga);
    auto it = std::lower_bound(b->begin(), b->end(), riga);
    if (*it == riga) return;
    if (b->size() == Blocco) {
        // A full block splits into two halves, the row going into its own.
        const auto meta = b->begin() + Blocco / 2;
        // The upper half (the block's last 128 rows) moves to a new block after b; comparing riga
        // with the lower half's last row picks the half that takes it, and lower_bound is redone
        // because the old iterator no longer points into that half.
        Righe seconda(meta, b->end());
        b->erase(meta, b->end());
        const bool nellaSeconda = riga > b->back();
        b = blocchi_.insert(b + 1, std::move(seconda));
        if (!nellaSeconda) --b;
        it = std::lower_bound(b->begin(), b->end(), riga);
    }
    Inserisci(*b, it, riga);
    ++quante_;
}

void RigheDiColonna::Togli(int32_t riga) {
    const auto b = BloccoDi(riga);
    // Past every block the row cannot be there; otherwise lower_bound lands on a real row, as in
    // Aggiungi.
    if (b == blocchi_.end()) return;
    const auto it = std::lower_bound(b->begin(), b->end(), riga);
    if (*it != riga) return;
    b->erase(it);
    --quante_;
    // An emptied block is erased, so that none is empty; under 64 rows it merges with a neighbour
    // when there is one, else only its spare room goes.
    if (b->empty()) blocchi_.erase(b);
    else if (b->size() < Blocco / 4 && blocchi_.size() > 1) Unisci(b);
    else Stringi(*b);
    Stringi(blocchi_);
}

void RigheDiColonna::Unisci(Blocchi::iterator b) {
    // The last block merges with its previous one, any other block with its next one.
    const auto primo = std::next(b) == blocchi_.end() ? std::prev(b) : b;
    Righe& a = *primo;
    Righe& dopo = *std::next(primo);
    const std::size_t tutte = a.size() + dopo.size();
    // Together within Blocco they become one block; otherwise both are rebalanced evenly, so 60
    // and 250 rows give 155 and 155.
    if (tutte <= Blocco) {
        a.insert(a.end(), dopo.begin(), dopo.end());
        Stringi(a);
        blocchi_.erase(std::next(primo));
        return;
    }
    Righe insieme;
    insieme.reserve(tutte);
    insieme.insert(insieme.end(), a.begin(), a.end());
    insieme.insert(insieme.end(), dopo.begin(), dopo.end());
    const auto meta = insieme.begin() + long(tutte / 2);
    a.assign(insieme.begin(), meta);
    a.shrink_to_fit();
    dopo.assign(meta, insieme.end());
    dopo.shrink_to_fit();
}

std::size_t RigheDiColonna::Byte() const {
    // Capacities are counted, not sizes, so the room left by Inserisci's doubling is included.
    std::size_t byte = sizeof(*this) + blocchi_.capacity() * sizeof(Righe);
    for (const Righe& b : blocchi_) byte += b.capacity() * sizeof(int32_t);
    return byte;
}

std::vector<std::size_t> RigheDiColonna::RigheDeiBlocchi() const {
    std::vector<std::size_t> righe;
    for (const Righe& b : blocchi_) righe.push_back(b.size());
    return righe;
}

// ---- RighePerColonna ----

bool RighePerColonna::DaRaccogliere(long colonna, long n, long righeFoglio) {
    if (colonna >= long(colonne_.size())) colonne_.resize(std::size_t(colonna) + 1);
    uint32_t& percorse = colonne_[std::size_t(colonna)].percorse;
    // The sum is taken in 64 bits, so it cannot wrap, and a negative n or sheet size counts as 0.
    // Once the walks reach the sheet's rows it answers true without storing: 600 rows walked on a
    // sheet of 1000, then a walk of 400, gives true.
    const uint64_t somma = uint64_t(percorse) + uint64_t(std::max(n, 0L));
    if (somma < uint64_t(std::max(righeFoglio, 0L))) {
        percorse = uint32_t(somma);
        return false;
    }
    return true;
}

const RigheDiColonna& RighePerColonna::Tieni(long colonna, RigheDiColonna righe) {
    if (colonna >= long(colonne_.size())) colonne_.resize(std::size_t(colonna) + 1);
    Colonna& c = colonne_[std::size_t(colonna)];
    // Any rows held before for the column are replaced; the reference points into the owned
    // object, not into colonne_, so a later resize leaves it valid.
    c.righe = std::make_unique<RigheDiColonna>(std::move(righe));
    return *c.righe;
}

// Every column's rows and walk counts go, so gathering starts over.
void RighePerColonna::Svuota() { colonne_.clear(); }

std::size_t RighePerColonna::Byte() const {
    // Every slot of the column vector counts, gathered or not, plus what each gathered column
    // keeps.
    std::size_t byte = colonne_.capacity() * sizeof(Colonna);
    for (const Colonna& c : colonne_)
        if (c.righe) byte += c.righe->Byte();
    return byte;
}

} // namespace spreadsheet::dettaglio
