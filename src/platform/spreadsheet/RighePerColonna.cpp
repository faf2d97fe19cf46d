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

const RighePerColonna::Righe* RighePerColonna::Tenute(long colonna) {
    if (!Tiene(colonna)) return nullptr;
    Voce& v = voci_.find(colonna)->second;
    usi_.splice(usi_.begin(), usi_, v.uso);
    return &v.righe;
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
    usi_.push_front(colonna);
    Voce& v = voci_[colonna];
    v.righe = std::move(righe);
    v.uso = usi_.begin();
    if (colonna >= long(tenute_.size())) tenute_.resize(std::size_t(colonna) + 1, false);
    tenute_[std::size_t(colonna)] = true;
    if (!Rientra(colonna, v, 0)) return nullptr;
    return &v.righe;
}

void RighePerColonna::Cambia(long riga, long colonna, bool aggiunta) {
    Voce& v = voci_.find(colonna)->second;
    Righe& righe = v.righe;
    const std::size_t prima = ByteDi(v);
    // Cells mostly come at the bottom of a column: no row kept moves then.
    const auto it = std::lower_bound(righe.begin(), righe.end(), int32_t(riga));
    if (righe.end() - it > MassimoSpostate) {
        Togli(colonna);
        return;
    }
    const bool presente = it != righe.end() && *it == int32_t(riga);
    if (aggiunta && !presente) righe.insert(it, int32_t(riga));
    else if (!aggiunta && presente) righe.erase(it);
    Rientra(colonna, v, prima);
}

bool RighePerColonna::Rientra(long colonna, Voce& v, std::size_t prima) {
    byte_ = byte_ - prima + ByteDi(v);
    while (byte_ > LimiteByteColonne()) {
        const long vecchia = usi_.back();
        Togli(vecchia);
        if (vecchia == colonna) return false;
    }
    return true;
}

void RighePerColonna::Togli(long colonna) {
    auto it = voci_.find(colonna);
    byte_ -= ByteDi(it->second);
    usi_.erase(it->second.uso);
    voci_.erase(it);
    tenute_[std::size_t(colonna)] = false;
    // Walks gather its rows again once they have looked at a sheet's worth of rows.
    if (colonna < long(percorse_.size())) percorse_[std::size_t(colonna)] = 0;
}

void RighePerColonna::Svuota() {
    voci_.clear();
    usi_.clear();
    tenute_.clear();
    percorse_.clear();
    byte_ = 0;
}

} // namespace spreadsheet::dettaglio
