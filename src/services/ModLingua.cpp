#include "services/ModLingua.h"

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Form.h"

#include <array>
#include <exception>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace ModLingua {

int16_t LinguaCorrente = 0;

namespace {

struct RigaTesto {
    const char* italiano;
    const char* inglese;
    const char* tedesco;
};

constexpr RigaTesto ContenutoTesti[RigheCaricate] = {
#include "services/TestiTabella.inc"
};

constexpr RigaTesto ContenutoAggiunti[] = {
#include "services/TestiAggiunti.inc"
};

using Tabella = std::array<std::array<std::string, 4>, RigheTesti + 1>;

// Hashing that accepts string_view look-ups, so a search allocates only its key.
struct HashTesto {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using Indice = std::unordered_map<std::string, int, HashTesto, std::equal_to<>>;

struct Stato {
    bool caricata = false;
    uint32_t versione = 0;
    Tabella testi;
    // For columns 1 to 3: the upper-cased text of a cell -> the lowest row holding
    // it in that column (rows 1 to 500, empty cells included), so that an index
    // look-up gives what a scan from row 1 would give.
    std::array<Indice, 4> indici;
};

Stato& S() {
    static Stato s;
    return s;
}

void CostruisciIndici(Stato& s) {
    for (int c = 1; c <= 3; ++c) {
        Indice& indice = s.indici[c];
        indice.clear();
        indice.reserve(RigheCaricate + 1);
        for (int r = 1; r <= RigheTesti; ++r)
            indice.try_emplace(runtime::Maiuscolo(s.testi[r][c]), r);
    }
}

// The first row (1..500) whose cell in column c equals the text ignoring case; 0 when none.
int PrimaRiga(int c, const std::string& chiave) {
    const Indice& indice = S().indici[c];
    if (indice.empty()) return 0;
    auto it = indice.find(chiave);
    return it == indice.end() ? 0 : it->second;
}

bool LinguaValida() { return LinguaCorrente >= 1 && LinguaCorrente <= 3; }

// The added text of an Italian key (upper-cased) in language lingua (1 to 3); empty
// when the key has none. Indexed once: the list never changes.
std::string_view TestoAggiunto(const std::string& chiave, int lingua) {
    static const Indice indice = [] {
        Indice i;
        for (std::size_t r = 0; r < std::size(ContenutoAggiunti); ++r)
            i.try_emplace(runtime::Maiuscolo(ContenutoAggiunti[r].italiano), static_cast<int>(r));
        return i;
    }();
    const auto it = indice.find(chiave);
    if (it == indice.end()) return {};
    const RigaTesto& riga = ContenutoAggiunti[static_cast<std::size_t>(it->second)];
    return lingua == 2 ? riga.inglese : lingua == 3 ? riga.tedesco : riga.italiano;
}

// The text of an Italian key (upper-cased) in language lingua (1 to 3): its row of
// the table, else, once the table is loaded, its added text; empty when neither.
std::string_view TestoInLingua(const std::string& chiave, int lingua) {
    if (int r = PrimaRiga(1, chiave)) return S().testi[r][lingua];
    return S().caricata ? TestoAggiunto(chiave, lingua) : std::string_view{};
}

} // namespace

void CaricaTesti() {
    Stato& s = S();
    // The contents never change once loaded: loading again would write the same
    // texts and build the same indexes (the editor loads at every repaint).
    if (s.caricata) return;
    for (int r = 1; r <= RigheCaricate; ++r) {
        const RigaTesto& riga = ContenutoTesti[r - 1];
        s.testi[r][1] = riga.italiano;
        s.testi[r][2] = riga.inglese;
        s.testi[r][3] = riga.tedesco;
    }
    CostruisciIndici(s);
    s.caricata = true;
    ++s.versione;
}

void SvuotaTesti() {
    Stato& s = S();
    for (auto& riga : s.testi)
        for (auto& cella : riga) cella.clear();
    for (auto& indice : s.indici) indice.clear();
    s.caricata = false;
    ++s.versione;
}

uint32_t VersioneTesti() { return S().versione; }

const std::string& Testi(int riga, int colonna) {
    if (riga < 0 || riga > RigheTesti || colonna < 0 || colonna > 3)
        runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    return S().testi[riga][colonna];
}

std::string Traduci(const std::string& Testo, bool DaItaliano) {
    if (DaItaliano && LinguaCorrente == 1) return Testo;
    if (!LinguaValida()) return Testo;
    const std::string chiave = runtime::Maiuscolo(Testo);
    const Tabella& testi = S().testi;
    std::string_view risultato = Testo;
    if (DaItaliano) {
        risultato = TestoInLingua(chiave, LinguaCorrente);
    } else if (!PrimaRiga(LinguaCorrente, chiave)) {
        // Not a text of the interface language: the other columns, each over all
        // its rows before the next.
        for (int c = 1; c <= 3; ++c) {
            if (c == LinguaCorrente) continue;
            if (int r = PrimaRiga(c, chiave)) {
                risultato = testi[r][LinguaCorrente];
                break;
            }
        }
    }
    return risultato.empty() ? Testo : std::string(risultato);
}

std::string TraduciInLingua(const std::string& Testo, int lingua) {
    if (lingua < 1 || lingua > 3) return Testo;
    const std::string_view risultato = TestoInLingua(runtime::Maiuscolo(Testo), lingua);
    return risultato.empty() ? Testo : std::string(risultato);
}

std::string TraduciInItaliano(const std::string& Testo) {
    if (LinguaCorrente == 1) return Testo;
    const std::string chiave = runtime::Maiuscolo(Testo);
    // Row by row, and within a row the columns in order: the lowest of the three
    // columns' first rows.
    int trovata = 0;
    for (int c = 1; c <= 3; ++c) {
        int r = PrimaRiga(c, chiave);
        if (r && (!trovata || r < trovata)) trovata = r;
    }
    if (!trovata) return Testo;
    const std::string& italiano = S().testi[trovata][1];
    return italiano.empty() ? Testo : italiano;
}

void TraduciForm(ui::Form& Dialogo) {
    if (LinguaCorrente == 1) return;
    for (ui::Controllo* c : Dialogo.Controls()) {
        // Each property on its own: a write that is refused leaves the other.
        if (c->HaCaption()) {
            try {
                c->SetCaption(Traduci(c->Caption(), true));
            } catch (const std::exception&) {
            }
        }
        if (c->HaToolTipText()) {
            try {
                c->SetToolTipText(Traduci(c->ToolTipText(), true));
            } catch (const std::exception&) {
            }
        }
    }
}

} // namespace ModLingua
