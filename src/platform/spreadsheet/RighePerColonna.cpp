#include "platform/spreadsheet/RighePerColonna.h"

#include <algorithm>
#include <limits>

namespace spreadsheet::dettaglio {

namespace {

// A cell that would move more of the rows kept than this lets them go: writing
// up a long column would move them all again and again.
constexpr std::ptrdiff_t MassimoSpostate = 4096;

} // namespace

std::size_t& LimiteByteColonne() {
    static std::size_t limite = std::size_t(16) << 20;
    return limite;
}

bool RighePerColonna::DaRaccogliere(long colonna, long n, long righeFoglio) {
    if (colonna >= long(percorse_.size())) percorse_.resize(std::size_t(colonna) + 1, 0);
    uint32_t& percorse = percorse_[std::size_t(colonna)];
    const uint64_t somma = uint64_t(percorse) + uint64_t(std::max(n, 0L));
    if (somma < uint64_t(std::max(righeFoglio, 0L))) {
        percorse = uint32_t(somma);
        return false;
    }
    percorse = 0;
    return true;
}

const RighePerColonna::Righe* RighePerColonna::Tieni(long colonna, Righe righe) {
    if (Tiene(colonna)) Togli(colonna);
    righe.shrink_to_fit();
    voci_.push_front(Voce{colonna, std::move(righe)});
    if (colonna >= long(posti_.size())) posti_.resize(std::size_t(colonna) + 1, voci_.end());
    posti_[std::size_t(colonna)] = voci_.begin();
    if (!Rientra(colonna, 0)) return nullptr;
    return &voci_.front().righe;
}

void RighePerColonna::Cambia(long riga, long colonna, bool aggiunta) {
    Righe& righe = posti_[std::size_t(colonna)]->righe;
    const std::size_t prima = ByteDi(*posti_[std::size_t(colonna)]);
    // Cells mostly come at the bottom of a column: no row kept moves then.
    const auto it = std::lower_bound(righe.begin(), righe.end(), int32_t(riga));
    if (righe.end() - it > MassimoSpostate) {
        Togli(colonna);
        return;
    }
    const bool presente = it != righe.end() && *it == int32_t(riga);
    if (aggiunta && !presente) righe.insert(it, int32_t(riga));
    else if (!aggiunta && presente) righe.erase(it);
    Rientra(colonna, prima);
}

bool RighePerColonna::Rientra(long colonna, std::size_t prima) {
    byte_ = byte_ - prima + ByteDi(*posti_[std::size_t(colonna)]);
    while (byte_ > LimiteByteColonne()) {
        const long vecchia = voci_.back().colonna;
        Togli(vecchia);
        if (vecchia == colonna) return false;
    }
    return true;
}

void RighePerColonna::Togli(long colonna) {
    const Posto it = posti_[std::size_t(colonna)];
    byte_ -= ByteDi(*it);
    voci_.erase(it);
    posti_[std::size_t(colonna)] = voci_.end();
    // Walks gather its rows again once they have looked at a sheet's worth of rows.
    if (colonna < long(percorse_.size())) percorse_[std::size_t(colonna)] = 0;
}

void RighePerColonna::Svuota() {
    voci_.clear();
    posti_.clear();
    percorse_.clear();
    byte_ = 0;
}

} // namespace spreadsheet::dettaglio
