#include "platform/spreadsheet/Modello.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Formule.h"
#include "platform/spreadsheet/FormuleNonCalcolate.h"

namespace spreadsheet::dettaglio {

namespace {

template <class Coppia>
Chiave ChiaveDiVoce(const Coppia& voce) {
    return voce.first;
}

// Visits the entries of an ordered map keyed by cell that fall within r:
// inside a row the walk stops past the last column and jumps to the next row's
// first column, so a tall, narrow area costs one look-up per row that holds anything.
template <class Mappa, class F>
void Percorri(Mappa& celle, const Rettangolo& r, F&& f) {
    auto it = celle.lower_bound(ChiaveDi(r.riga1, r.colonna1));
    const Chiave fine = ChiaveDi(r.riga2, r.colonna2);
    while (it != celle.end() && ChiaveDiVoce(*it) <= fine) {
        long riga = RigaDi(ChiaveDiVoce(*it)), colonna = ColonnaDi(ChiaveDiVoce(*it));
        if (colonna < r.colonna1) {
            it = celle.lower_bound(ChiaveDi(riga, r.colonna1));
            continue;
        }
        if (colonna > r.colonna2) {
            it = celle.lower_bound(ChiaveDi(riga + 1, r.colonna1));
            continue;
        }
        auto corrente = it++;
        f(*corrente);
    }
}

// The key of a cell in column order: the column in the high bits.
uint64_t ChiavePerColonna(long riga, long colonna) { return (uint64_t(colonna) << 32) | uint64_t(std::max(riga, 0L)); }

} // namespace

// ---- Foglio: rows of cells ----

template <class R>
auto Foglio::Posizione(R& riga, long colonna) {
    return std::lower_bound(riga.begin(), riga.end(), colonna,
                            [](const CellaRiga& c, long col) { return c.colonna < col; });
}

const CellaRiga* Foglio::Trova(long riga, long colonna) const {
    if (riga < 1 || riga > long(righe_.size())) return nullptr;
    const Riga& r = righe_[std::size_t(riga - 1)];
    if (r.empty()) return nullptr;
    // A row of a table has no gaps from its first cell on: the cell is first looked
    // for where that puts it.
    const long posto = colonna - long(r.front().colonna);
    if (posto >= 0 && posto < long(r.size()) && r[std::size_t(posto)].colonna == colonna) return &r[std::size_t(posto)];
    auto it = Posizione(r, colonna);
    return it != r.end() && it->colonna == colonna ? &*it : nullptr;
}

CellaRiga& Foglio::Crea(long riga, long colonna) {
    if (riga > long(righe_.size())) righe_.resize(std::size_t(riga));
    Riga& r = righe_[std::size_t(riga - 1)];
    // A new row of a table will likely be as wide as the row above it.
    if (r.capacity() == 0 && riga > 1) r.reserve(righe_[std::size_t(riga - 2)].size());
    // Cells are mostly written left to right: a new last cell goes at the end.
    if (r.empty() || r.back().colonna < colonna) {
        colonne_.Aggiunta(riga, colonna);
        r.emplace_back().colonna = uint16_t(colonna);
        return r.back();
    }
    auto it = Posizione(r, colonna);
    if (it != r.end() && it->colonna == colonna) return *it;
    colonne_.Aggiunta(riga, colonna);
    it = r.emplace(it);
    it->colonna = uint16_t(colonna);
    return *it;
}

void Foglio::Togli(long riga, long colonna) {
    Riga& r = righe_[std::size_t(riga - 1)];
    auto it = Posizione(r, colonna);
    if (it != r.end() && it->colonna == colonna) {
        r.erase(it);
        colonne_.Tolta(riga, colonna);
    }
    // Rows left empty at the bottom go, and with them their memory.
    if (r.empty()) r.shrink_to_fit();
    while (!righe_.empty() && righe_.back().empty()) righe_.pop_back();
}

uint32_t Foglio::IndiceStile(const Stile& s) {
    // Found by its fields packed into one number (a file may bring thousands of
    // formats), checked against the format itself.
    const uint64_t chiave = (uint64_t(s.grassetto) << 48) | (uint64_t(uint16_t(s.coloreCarattere)) << 32) |
                            (uint64_t(uint16_t(s.coloreInterno)) << 16) | uint64_t(uint16_t(s.motivo));
    if (auto it = indiceStili_.find(chiave); it != indiceStili_.end() && stili_[it->second] == s) return it->second;
    for (std::size_t i = 0; i < stili_.size(); ++i)
        if (stili_[i] == s) return uint32_t(i);
    stili_.push_back(s);
    indiceStili_[chiave] = uint32_t(stili_.size() - 1);
    return uint32_t(stili_.size() - 1);
}

void Foglio::Metti(CellaRiga& c, Valore v) {
    switch (v.TipoValore()) {
    case Valore::Tipo::Vuoto: c.tipo = CellaRiga::Tipo::Vuoto; break;
    case Valore::Tipo::Numero:
        c.tipo = CellaRiga::Tipo::Numero;
        c.numero = v.Numero();
        break;
    case Valore::Tipo::Booleano:
        c.tipo = CellaRiga::Tipo::Booleano;
        c.codice = v.Booleano() ? 1 : 0;
        break;
    case Valore::Tipo::Errore:
        c.tipo = CellaRiga::Tipo::Errore;
        c.codice = int32_t(v.Errore());
        break;
    case Valore::Tipo::Testo:
        c.tipo = CellaRiga::Tipo::Testo;
        if (!testiLiberi_.empty()) {
            c.testo = testiLiberi_.back();
            testiLiberi_.pop_back();
            testi_[c.testo] = std::move(v);
        } else {
            c.testo = uint32_t(testi_.size());
            testi_.push_back(std::move(v));
        }
        break;
    }
}

bool Foglio::Svuota(Chiave k, CellaRiga& c) {
    const bool formula = c.tipo == CellaRiga::Tipo::Formula;
    if (c.tipo == CellaRiga::Tipo::Testo) {
        testi_[c.testo] = Valore();
        testiLiberi_.push_back(c.testo);
    } else if (formula) {
        if (c.formula->sporca) sporche_.erase(ChiavePerColonna(RigaDi(k), ColonnaDi(k)));
        formule.erase(k);
        perColonnaValide_ = false;
    }
    c.tipo = CellaRiga::Tipo::Vuoto;
    c.numero = 0;
    return formula;
}

Valore Foglio::ValoreDi(const CellaRiga& c) const {
    switch (c.tipo) {
    case CellaRiga::Tipo::Vuoto: return Valore();
    case CellaRiga::Tipo::Numero: return c.numero;
    case CellaRiga::Tipo::Testo: return testi_[c.testo];
    case CellaRiga::Tipo::Booleano: return c.codice != 0;
    case CellaRiga::Tipo::Errore: return ErroreCella(c.codice);
    case CellaRiga::Tipo::Formula: return c.formula->valore;
    }
    return Valore();
}

Valore Foglio::ValoreIn(long riga, long colonna) const {
    const CellaRiga* c = Trova(riga, colonna);
    return c ? ValoreDi(*c) : Valore();
}

Stile Foglio::StileIn(long riga, long colonna) const {
    const CellaRiga* c = Trova(riga, colonna);
    return c ? stili_[c->stile] : Stile{};
}

const formule::Formula* Foglio::FormulaIn(long riga, long colonna) const {
    const CellaRiga* c = Trova(riga, colonna);
    if (!c || c->tipo != CellaRiga::Tipo::Formula) return nullptr;
    return c->formula->formula.get();
}

namespace {

// Walks of a column shorter than this look at every row: its rows are never kept for them.
constexpr long RigheColonnaAlta = 1024;

} // namespace

const RigheDiColonna* Foglio::RigheDellaColonna(long colonna, long n) const {
    if (const RigheDiColonna* righe = colonne_.Tenute(colonna)) return righe;
    const long quante = long(righe_.size());
    if (!colonne_.DaRaccogliere(colonna, n, quante)) return nullptr;
    righeGuardate_ += uint64_t(quante);
    return &colonne_.Tieni(colonna, RigheDiColonna::Raccogli(int32_t(quante), [&](int32_t riga) {
                               return Trova(riga, colonna) != nullptr;
                           }));
}

template <class F>
void Foglio::PercorriRigheTenute(const RigheDiColonna& righe, long colonna, long prima, long ultima, F& f) const {
    constexpr bool finche = std::is_same_v<std::invoke_result_t<F, long, const CellaRiga&>, bool>;
    righe.PercorriTratti(int32_t(prima), int32_t(ultima), [&](const int32_t* tratto, std::size_t n) {
        // Each row's cells lie elsewhere in memory: looked up one after the
        // other, every cell would wait for memory in turn. The rows of a
        // handful of cells are asked for together, then the cells where a
        // row from the first column puts them, and only then are they shown.
        constexpr std::size_t Manciata = 16;
        const std::size_t posto = std::size_t(colonna - 1);
        for (std::size_t i = 0; i < n; i += Manciata) {
            const int32_t* const qui = tratto + i;
            const std::size_t m = std::min(Manciata, n - i);
            for (std::size_t j = 0; j < m; ++j) __builtin_prefetch(&righe_[std::size_t(qui[j] - 1)]);
            for (std::size_t j = 0; j < m; ++j) {
                const Riga& celle = righe_[std::size_t(qui[j] - 1)];
                if (!celle.empty()) __builtin_prefetch(celle.data() + std::min(posto, celle.size() - 1));
            }
            for (std::size_t j = 0; j < m; ++j) {
                ++righeGuardate_;
                const Riga& celle = righe_[std::size_t(qui[j] - 1)];
                const CellaRiga& c = posto < celle.size() && celle[posto].colonna == colonna
                                         ? celle[posto]
                                         : *Trova(qui[j], colonna);
                if constexpr (finche) {
                    if (!f(long(qui[j]), c)) return false;
                } else {
                    f(long(qui[j]), c);
                }
            }
        }
        return true;
    });
}

template <class F>
void Foglio::PercorriRighe(const Rettangolo& r, F&& f) const {
    constexpr bool finche = std::is_same_v<std::invoke_result_t<F, long, const CellaRiga&>, bool>;
    const long prima = std::max(r.riga1, 1L), ultima = std::min(r.riga2, long(righe_.size()));
    // Down a tall column that holds few cells: from one of its cells to the next.
    if (r.colonna1 == r.colonna2 && ultima - prima + 1 >= RigheColonnaAlta) {
        // A column with cells in more than half as many rows is walked as fast row by row.
        const RigheDiColonna* righe = RigheDellaColonna(r.colonna1, ultima - prima + 1);
        if (righe && 2 * long(righe->Quante()) <= ultima - prima + 1) {
            PercorriRigheTenute(*righe, r.colonna1, prima, ultima, f);
            return;
        }
    }
    for (long riga = prima; riga <= ultima; ++riga) {
        const Riga& celle = righe_[std::size_t(riga - 1)];
        if (celle.empty() || celle.back().colonna < r.colonna1) continue;
        // Most areas start at their rows' first cell, or where a row without gaps
        // puts their first column: no search for it then.
        const std::size_t posto = std::size_t(std::max(0L, r.colonna1 - long(celle.front().colonna)));
        auto it = posto == 0                                                    ? celle.begin()
                  : posto < celle.size() && celle[posto].colonna == r.colonna1 ? celle.begin() + long(posto)
                                                                              : Posizione(celle, r.colonna1);
        for (; it != celle.end() && it->colonna <= r.colonna2; ++it) {
            if constexpr (finche) {
                if (!f(riga, *it)) {
                    righeGuardate_ += uint64_t(riga - prima + 1);
                    return;
                }
            } else {
                f(riga, *it);
            }
        }
    }
    righeGuardate_ += uint64_t(std::max(0L, ultima - prima + 1));
}

template <class F>
decltype(auto) Foglio::Mostra(long riga, const CellaRiga& c, F&& f) const {
    const Chiave k = ChiaveDi(riga, c.colonna);
    const Stile& stile = stili_[c.stile];
    switch (c.tipo) {
    case CellaRiga::Tipo::Testo: return f(k, testi_[c.testo], stile, nullptr);
    case CellaRiga::Tipo::Formula: return f(k, c.formula->valore, stile, c.formula->formula.get());
    default: return f(k, ValoreDi(c), stile, nullptr);
    }
}

void Foglio::PerOgniCella(const Rettangolo& r, const Visita& f) const {
    PercorriRighe(r, [&](long riga, const CellaRiga& c) { Mostra(riga, c, f); });
}

void Foglio::PerOgniCellaFinche(const Rettangolo& r, const VisitaFinche& f) const {
    PercorriRighe(r, [&](long riga, const CellaRiga& c) { return Mostra(riga, c, f); });
}

std::optional<ErroreCella> Foglio::PerOgniNumero(const Rettangolo& r, SuNumero f, void* contesto) const {
    std::optional<ErroreCella> errore;
    PercorriRighe(r, [&](long, const CellaRiga& c) {
        switch (c.tipo) {
        case CellaRiga::Tipo::Numero: f(contesto, c.numero); return true;
        case CellaRiga::Tipo::Errore: errore = ErroreCella(c.codice); return false;
        case CellaRiga::Tipo::Formula: {
            const Valore& v = c.formula->valore;
            if (v.IsError()) {
                errore = v.Errore();
                return false;
            }
            if (v.IsNumero()) f(contesto, v.Numero());
            return true;
        }
        default: return true;
        }
    });
    return errore;
}

std::size_t Foglio::NumeroCelle() const {
    std::size_t n = 0;
    for (const Riga& r : righe_) n += r.size();
    return n;
}

void Foglio::ImpostaValore(long riga, long colonna, Valore v) {
    const CellaRiga* esistente = Trova(riga, colonna);
    if (!esistente && v.IsEmpty()) return;
    // A cell found is changed where it is; only a new one is looked for again.
    CellaRiga& c = esistente ? const_cast<CellaRiga&>(*esistente) : Crea(riga, colonna);
    const bool eraFormula = Svuota(ChiaveDi(riga, colonna), c);
    Metti(c, std::move(v));
    if (c.tipo == CellaRiga::Tipo::Vuoto && c.stile == 0) Togli(riga, colonna);
    if (eraFormula) cartella->Modificata();
    else cartella->ValoriScritti(*this, Rettangolo{riga, colonna, riga, colonna});
}

void Foglio::ImpostaFormula(long riga, long colonna, std::shared_ptr<const formule::Formula> f) {
    const Chiave k = ChiaveDi(riga, colonna);
    CellaRiga& c = Crea(riga, colonna);
    if (c.tipo != CellaRiga::Tipo::Formula) {
        // Until it is calculated, the formula shows what the cell held.
        CellaFormula nuova;
        nuova.valore = ValoreDi(c);
        Svuota(k, c);
        c.tipo = CellaRiga::Tipo::Formula;
        c.formula = &formule.emplace(k, std::move(nuova)).first->second;
        perColonnaValide_ = false;
    }
    CellaFormula& cf = *c.formula;
    // A formula the engine cannot compute has no result of its own.
    if (!f->calcolabile) cf.valore = ErroreCella::Nome;
    cf.formula = std::move(f);
    cartella->Modificata();
}

template <class Cambia, class Scelta>
void Foglio::CambiaCelle(const Rettangolo& r, Cambia&& cambia, Scelta&& togli) {
    const long ultima = std::min(r.riga2, long(righe_.size()));
    for (long riga = std::max(r.riga1, 1L); riga <= ultima; ++riga) {
        Riga& celle = righe_[std::size_t(riga - 1)];
        auto inizio = Posizione(celle, r.colonna1), fine = inizio;
        for (; fine != celle.end() && fine->colonna <= r.colonna2; ++fine) {
            cambia(riga, *fine);
            if (togli(*fine)) colonne_.Tolta(riga, fine->colonna);
        }
        celle.erase(std::remove_if(inizio, fine, togli), fine);
        if (celle.empty()) Riga().swap(celle);
    }
    while (!righe_.empty() && righe_.back().empty()) righe_.pop_back();
}

void Foglio::CancellaContenuto(const Rettangolo& r) {
    bool formuleTolte = false;
    CambiaCelle(
        r, [&](long riga, CellaRiga& c) { formuleTolte = Svuota(ChiaveDi(riga, c.colonna), c) || formuleTolte; },
        // The cells without a format of their own go.
        [](const CellaRiga& c) { return c.stile == 0; });
    if (formuleTolte) cartella->Modificata();
    else cartella->ValoriScritti(*this, r);
}

void Foglio::ModificaStile(const Rettangolo& r, const std::function<void(Stile&)>& modifica) {
    // A change that leaves the default style needs touching only the cells that
    // exist; any other is made cell by cell, so it must stay within reason.
    Stile prova;
    modifica(prova);
    // Each format of the sheet becomes one other format: worked out once.
    std::vector<int64_t> nuovi(stili_.size(), -1);
    auto nuovo = [&](uint32_t vecchio) {
        if (vecchio >= nuovi.size()) nuovi.resize(vecchio + 1, -1);
        if (nuovi[vecchio] < 0) {
            Stile s = stili_[vecchio];
            modifica(s);
            nuovi[vecchio] = IndiceStile(s);
        }
        return uint32_t(nuovi[vecchio]);
    };
    if (prova.Predefinito()) {
        CambiaCelle(
            r, [&](long, CellaRiga& c) { c.stile = nuovo(c.stile); },
            [](const CellaRiga& c) { return c.stile == 0 && c.tipo == CellaRiga::Tipo::Vuoto; });
        return;
    }
    constexpr double MassimoCelle = 4.0 * 1024 * 1024;
    if (double(r.Righe()) * double(r.Colonne()) > MassimoCelle)
        runtime::Solleva(runtime::ErrDefinitoApplicazione, "The range is too large to format cell by cell");
    for (long riga = r.riga1; riga <= r.riga2; ++riga) {
        for (long colonna = r.colonna1; colonna <= r.colonna2; ++colonna) {
            CellaRiga& c = Crea(riga, colonna);
            c.stile = nuovo(c.stile);
            if (c.stile == 0 && c.tipo == CellaRiga::Tipo::Vuoto) Togli(riga, colonna);
        }
    }
}

Rettangolo Foglio::AreaUsata() const {
    Rettangolo r{0, MaxColonne, 0, 1};
    for (std::size_t i = 0; i < righe_.size(); ++i) {
        const Riga& celle = righe_[i];
        if (celle.empty()) continue;
        if (r.riga1 == 0) r.riga1 = long(i + 1);
        r.riga2 = long(i + 1);
        r.colonna1 = std::min<long>(r.colonna1, celle.front().colonna);
        r.colonna2 = std::max<long>(r.colonna2, celle.back().colonna);
    }
    return r.riga1 == 0 ? Rettangolo{} : r;
}

void Foglio::Deposita(long riga, long colonna, Valore v, const Stile& stile,
                      std::shared_ptr<const formule::Formula> f) {
    const Chiave k = ChiaveDi(riga, colonna);
    CellaRiga& c = Crea(riga, colonna);
    Svuota(k, c);
    cartella->CelleCambiate(*this, Rettangolo{riga, colonna, riga, colonna});
    c.stile = IndiceStile(stile);
    if (f) {
        c.tipo = CellaRiga::Tipo::Formula;
        perColonnaValide_ = false;
        CellaFormula& cf = formule[k];
        cf.valore = std::move(v);
        cf.formula = std::move(f);
        c.formula = &cf;
    } else {
        Metti(c, std::move(v));
    }
}

void Foglio::CopiaCelle(const Foglio& da) {
    righe_ = da.righe_;
    colonne_.Svuota();
    testi_ = da.testi_;
    testiLiberi_ = da.testiLiberi_;
    stili_ = da.stili_;
    indiceStili_ = da.indiceStili_;
    formule = da.formule;
    perColonnaValide_ = false;
    cartella->CelleCambiate(*this, Rettangolo{1, 1, MaxRighe, MaxColonne});
    // The rows came with the places of the other sheet's formulas.
    sporche_.clear();
    for (auto& [k, cf] : formule) {
        const_cast<CellaRiga*>(Trova(RigaDi(k), ColonnaDi(k)))->formula = &cf;
        if (cf.sporca) sporche_.emplace(ChiavePerColonna(RigaDi(k), ColonnaDi(k)), &cf);
    }
}

void Foglio::OrdinaPerColonna() {
    if (perColonnaValide_) return;
    using Voce = std::pair<uint64_t, CellaFormula*>;
    formulePerColonna_.clear();
    formulePerColonna_.reserve(formule.size());
    for (auto& [k, cella] : formule) formulePerColonna_.emplace_back(ChiavePerColonna(RigaDi(k), ColonnaDi(k)), &cella);
    std::sort(formulePerColonna_.begin(), formulePerColonna_.end(),
              [](const Voce& a, const Voce& b) { return a.first < b.first; });
    colonneConFormule_.clear();
    for (std::size_t i = 0; i < formulePerColonna_.size(); ++i) {
        formulePerColonna_[i].second->posto = uint32_t(i);
        const long colonna = long(formulePerColonna_[i].first >> 32);
        if (colonneConFormule_.empty() || colonneConFormule_.back().first != colonna)
            colonneConFormule_.emplace_back(colonna, uint32_t(i));
    }
    perColonnaValide_ = true;
}

void Foglio::IniziaPasso() {
    OrdinaPerColonna();
    // One place more, past the last: where every look beyond the formulas ends.
    daFare_.resize(formulePerColonna_.size() + 1);
    for (std::size_t i = 0; i < daFare_.size(); ++i) daFare_[i] = uint32_t(i);
}

void Foglio::Fatta(const CellaFormula& c) { daFare_[c.posto] = c.posto + 1; }

uint32_t Foglio::PrimaDaFare(uint32_t posto) {
    // Each place looked at on the way is made to point two steps further.
    while (daFare_[posto] != posto) {
        daFare_[posto] = daFare_[daFare_[posto]];
        posto = daFare_[posto];
    }
    return posto;
}

namespace {

// The heap of a cursor's columns: the lowest row first, then the lowest column.
bool DopoNellaRiga(const Foglio::Cursore::Testa& a, const Foglio::Cursore::Testa& b) {
    return a.riga != b.riga ? a.riga > b.riga : a.colonna > b.colonna;
}

} // namespace

void Foglio::ApriCursore(Cursore& c, const Rettangolo& r) {
    c.teste.clear();
    auto prima = [](const std::pair<uint64_t, CellaFormula*>& v, uint64_t chiave) { return v.first < chiave; };
    auto colonna = std::lower_bound(colonneConFormule_.begin(), colonneConFormule_.end(), r.colonna1,
                                    [](const std::pair<long, uint32_t>& v, long col) { return v.first < col; });
    for (; colonna != colonneConFormule_.end() && colonna->first <= r.colonna2; ++colonna) {
        const auto inizio = formulePerColonna_.begin() + colonna->second;
        const auto fine = std::next(colonna) == colonneConFormule_.end()
                              ? formulePerColonna_.end()
                              : formulePerColonna_.begin() + std::next(colonna)->second;
        const auto da = std::lower_bound(inizio, fine, ChiavePerColonna(r.riga1, colonna->first), prima);
        const auto a = std::lower_bound(da, fine, ChiavePerColonna(r.riga2 + 1, colonna->first), prima);
        if (da != a)
            c.teste.push_back({long(da->first & 0xFFFFFFFFu), colonna->first, uint32_t(da - formulePerColonna_.begin()),
                               uint32_t(a - formulePerColonna_.begin())});
    }
    std::make_heap(c.teste.begin(), c.teste.end(), DopoNellaRiga);
}

CellaFormula* Foglio::Prossima(Cursore& c, Chiave* chiave, uint64_t& esaminate) {
    while (!c.teste.empty()) {
        Cursore::Testa& t = c.teste.front();
        ++esaminate;
        const uint32_t posto = PrimaDaFare(t.posto);
        if (posto >= t.fine) {
            std::pop_heap(c.teste.begin(), c.teste.end(), DopoNellaRiga);
            c.teste.pop_back();
            continue;
        }
        if (posto != t.posto) {
            // Done meanwhile: the column goes back into the heap at its next formula.
            t.posto = posto;
            t.riga = long(formulePerColonna_[posto].first & 0xFFFFFFFFu);
            std::pop_heap(c.teste.begin(), c.teste.end(), DopoNellaRiga);
            std::push_heap(c.teste.begin(), c.teste.end(), DopoNellaRiga);
            continue;
        }
        *chiave = ChiaveDi(t.riga, t.colonna);
        return formulePerColonna_[posto].second;
    }
    return nullptr;
}

void Foglio::SegnaSporca(Chiave k, CellaFormula& c) {
    c.sporca = true;
    sporche_.emplace(ChiavePerColonna(RigaDi(k), ColonnaDi(k)), &c);
}

void Foglio::Ripulita(Chiave k, CellaFormula& c) {
    c.sporca = false;
    sporche_.erase(ChiavePerColonna(RigaDi(k), ColonnaDi(k)));
}

void Foglio::NessunaSporca() { sporche_.clear(); }

CellaFormula* Foglio::UnaSporca(Chiave* chiave) const {
    if (sporche_.empty()) return nullptr;
    const auto& [k, cella] = *sporche_.begin();
    *chiave = ChiaveDi(long(k & 0xFFFFFFFFu), long(k >> 32));
    return cella;
}

void Foglio::ApriCursore(CursoreSporche& c, const Rettangolo& r) const {
    c.area = r;
    c.da = ChiavePerColonna(r.riga1, r.colonna1);
}

CellaFormula* Foglio::ProssimaSporca(CursoreSporche& c, Chiave* chiave, uint64_t& esaminate) const {
    const Rettangolo& r = c.area;
    for (auto it = sporche_.lower_bound(c.da); it != sporche_.end(); it = sporche_.lower_bound(c.da)) {
        ++esaminate;
        const long colonna = long(it->first >> 32), riga = long(it->first & 0xFFFFFFFFu);
        if (colonna > r.colonna2) break;
        if (riga < r.riga1 || riga > r.riga2) {
            // Into this column's rows, or on to the next column's.
            c.da = ChiavePerColonna(r.riga1, riga < r.riga1 ? colonna : colonna + 1);
            continue;
        }
        c.da = it->first + 1;
        *chiave = ChiaveDi(riga, colonna);
        return it->second;
    }
    c.da = ~uint64_t(0);
    return nullptr;
}

Foglio* Cartella::TrovaFoglio(const std::string& nome) const {
    for (const auto& f : fogli)
        if (runtime::UgualeSenzaMaiuscole(f->nome, nome)) return f.get();
    return nullptr;
}

std::string VoceNome::NomeMostrato() const {
    std::string_view n = nome;
    if (n.starts_with("_xlnm.")) n.remove_prefix(6);
    if (!foglio) return std::string(n);
    return NomeFoglioInRiferimento(foglio->nome) + "!" + std::string(n);
}

const VoceNome* Cartella::TrovaNome(const std::string& nome, const Foglio* da) const {
    std::string_view semplice = nome;
    const std::size_t esclamativo = nome.rfind('!');
    if (esclamativo != std::string::npos) {
        // "Foglio1!passo", "'It''s'!passo": that sheet's own name, and no other.
        Riferimento rif;
        if (!LeggiRiferimento(nome.substr(0, esclamativo + 1) + "A1", &rif) || !rif.conFoglio) return nullptr;
        da = TrovaFoglio(rif.foglio);
        if (!da) return nullptr;
        semplice.remove_prefix(esclamativo + 1);
    }
    // Built-in names go by their short form too ("Print_Area").
    auto uguale = [&](const VoceNome& n) {
        std::string_view breve = n.nome;
        if (breve.starts_with("_xlnm.")) breve.remove_prefix(6);
        return runtime::UgualeSenzaMaiuscole(n.nome, semplice) || runtime::UgualeSenzaMaiuscole(breve, semplice);
    };
    if (da)
        for (const auto& n : nomi)
            if (n.foglio == da && uguale(n)) return &n;
    if (esclamativo != std::string::npos) return nullptr;
    for (const auto& n : nomi)
        if (!n.foglio && uguale(n)) return &n;
    return nullptr;
}

Foglio& Cartella::AggiungiFoglio(const std::string& nome, bool grafico) {
    // Formulas that named a sheet of this name read nothing until now.
    indiceValido_ = false;
    fogli.push_back(std::make_unique<Foglio>(this, nome, grafico));
    return *fogli.back();
}

void Cartella::CalcolaCella(Foglio& f, long riga, long colonna) {
    auto it = f.formule.find(ChiaveDi(riga, colonna));
    if (it == f.formule.end() || !it->second.formula->calcolabile) return;
    NuovoRisultato(f, it->first, it->second, formule::Valuta(*it->second.formula, *this, f));
}

void Cartella::NuovoRisultato(Foglio& f, Chiave k, CellaFormula& c, Valore v) {
    const bool cambiato = v != c.valore;
    c.valore = std::move(v);
    if (!cambiato) return;
    const long riga = RigaDi(k), colonna = ColonnaDi(k);
    CelleCambiate(f, Rettangolo{riga, colonna, riga, colonna});
}

namespace {

// The lines of the sorted searches, open to the formulas while a calculation
// pass lasts; the bytes they keep at most are counted for each pass (and for
// the pass around it, when a calculation of stale formulas meets a circle).
class RicercheAttive {
public:
    RicercheAttive(Cartella& c, RicercheOrdinate& ricerche) : cartella_(c), ricerche_(ricerche), prima_(c.ricerche) {
        if (prima_) Conta();
        ricerche.NuovoPicco();
        c.ricerche = &ricerche;
    }
    ~RicercheAttive() {
        Conta();
        cartella_.ricerche = prima_;
    }
    RicercheAttive(const RicercheAttive&) = delete;
    RicercheAttive& operator=(const RicercheAttive&) = delete;

private:
    void Conta() { cartella_.piccoByteRicerche = std::max(cartella_.piccoByteRicerche, ricerche_.Picco()); }

    Cartella& cartella_;
    RicercheOrdinate& ricerche_;
    RicercheOrdinate* prima_;
};

// A walk depth first from a formula through the formulas inside the areas it
// reads, on a stack of our own so that a long chain of formulas cannot exhaust
// the program's stack. The rules R say which formulas of an area the walk meets
// (R::Cursore, Apri, Prossima), where each stands (Stato: DaFare to go down into
// it, InCorso when the walk is inside it already, a circle; Fatto to pass it
// over), what happens when a formula is entered (Entra) and when it is done
// (Fine), and whether a circle ends the walk (Circolo false) or only the
// formula that met it, which gets #REF!.
template <class R>
class Cammino {
public:
    Cammino(R& regole, uint32_t passo) : regole_(regole), passo_(passo) {}

    // False when a circle ended the walk.
    bool Da(Foglio* foglio, Chiave chiave, CellaFormula* cella) {
        Entra(foglio, chiave, cella);
        while (profondita_ > 0) {
            Passo& p = pila_[profondita_ - 1];
            Foglio* letto = nullptr;
            Chiave chiaveLetta = 0;
            bool circolo = false;
            if (CellaFormula* q = Prossima(p, &letto, &chiaveLetta)) {
                const StatoCalcolo s = regole_.Stato(*q);
                if (s == StatoCalcolo::Fatto) continue;
                if (s == StatoCalcolo::DaFare) {
                    Entra(letto, chiaveLetta, q);
                    continue;
                }
                if (!regole_.Circolo()) return false;
                circolo = true;
            }
            regole_.Fine(*p.foglio, p.chiave, *p.cella, circolo);
            p.cella->stato = StatoCalcolo::Fatto;
            --profondita_;
        }
        return true;
    }

private:
    struct Passo {
        Foglio* foglio = nullptr;
        Chiave chiave = 0;
        CellaFormula* cella = nullptr;
        std::vector<formule::AreaLetta> aree;
        std::size_t area = 0;     // the next area to walk
        Foglio* letto = nullptr;  // the sheet of the area being walked, if any
        typename R::Cursore cursore;
    };

    void Entra(Foglio* foglio, Chiave chiave, CellaFormula* cella) {
        if (profondita_ == pila_.size()) pila_.emplace_back();
        Passo& p = pila_[profondita_++];
        p.foglio = foglio;
        p.chiave = chiave;
        p.cella = cella;
        p.aree.clear();
        p.area = 0;
        p.letto = nullptr;
        cella->passo = passo_;
        cella->stato = StatoCalcolo::InCorso;
        // A formula the engine cannot compute reads nothing and keeps its value:
        // the record of such formulas counts it.
        if (cella->formula->calcolabile) formule::AreeLette(*cella->formula, *foglio->cartella, *foglio, p.aree);
        else [[unlikely]] AnnotaNonCalcolata(*foglio, chiave, *cella);
        regole_.Entra(*foglio, chiave, *cella, p.aree);
    }

    // The next formula the one at p reads, area after area; nullptr after the last.
    CellaFormula* Prossima(Passo& p, Foglio** letto, Chiave* chiave) {
        for (;;) {
            if (p.letto) {
                if (CellaFormula* q = regole_.Prossima(*p.letto, p.cursore, chiave)) {
                    *letto = p.letto;
                    return q;
                }
                p.letto = nullptr;
            }
            if (p.area == p.aree.size()) return nullptr;
            const formule::AreaLetta& a = p.aree[p.area++];
            p.letto = const_cast<Foglio*>(a.foglio);
            regole_.Apri(*p.letto, p.cursore, a.area);
        }
    }

    R& regole_;
    const uint32_t passo_;
    std::vector<Passo> pila_;  // frames kept for reuse; those below profondita_ in use
    std::size_t profondita_ = 0;
};

} // namespace

void Cartella::Ricalcola(bool impara) {
    const RicercheAttive ricerche(*this, ricercheTenute_);
    daRicalcolare = false;
    comeSalvata = false;
    ++ricalcoli;
    ++passo_;
    indice_.Svuota();
    for (auto& foglio : fogli) {
        foglio->IniziaPasso();
        foglio->NessunaSporca();
    }
    // Every formula is a root in turn, sheet after sheet in key order; the walk
    // from it meets the formulas of each area it reads in row order, those done
    // passed over. A formula met again while its own calculation is under way
    // closes a circle: the formula that met it gets #REF!, and the cells that
    // read it follow from that. A formula the engine cannot compute reads nothing
    // and keeps its value. On the way every formula puts what it reads into the
    // index of dependencies, when it is to be built.
    struct Ricalcolo {
        using Cursore = Foglio::Cursore;
        Cartella& cartella;
        uint32_t passo;
        bool impara;
        StatoCalcolo Stato(CellaFormula& c) const {
            if (c.passo != passo) {
                c.passo = passo;
                c.stato = StatoCalcolo::DaFare;
            }
            return c.stato;
        }
        void Entra(Foglio& f, Chiave k, CellaFormula& c, const std::vector<formule::AreaLetta>& aree) {
            if (impara)
                for (const auto& a : aree) cartella.indice_.Aggiungi(a.foglio, a.area, {&f, k, &c});
        }
        void Apri(Foglio& f, Cursore& cursore, const Rettangolo& r) { f.ApriCursore(cursore, r); }
        CellaFormula* Prossima(Foglio& f, Cursore& cursore, Chiave* k) {
            return f.Prossima(cursore, k, cartella.formuleEsaminate);
        }
        bool Circolo() const { return true; }
        void Fine(Foglio& f, Chiave k, CellaFormula& c, bool circolo) {
            if (circolo) {
                AnnotaCircolare(f, k, c);
                cartella.NuovoRisultato(f, k, c, ErroreCella::Rif);
            } else if (c.formula->calcolabile) {
                cartella.NuovoRisultato(f, k, c, formule::Valuta(*c.formula, cartella, f));
            }
            c.sporca = false;
            f.Fatta(c);
        }
    } regole{*this, passo_, impara};
    Cammino<Ricalcolo> cammino(regole, passo_);
    for (auto& foglio : fogli)
        for (auto& [k, radice] : foglio->formule)
            if (regole.Stato(radice) == StatoCalcolo::DaFare) cammino.Da(foglio.get(), k, &radice);
    indiceValido_ = impara;
}

void Cartella::ValoriScritti(const Foglio& f, const Rettangolo& r) {
    ricercheTenute_.Scritte(&f, r);
    // Every formula is to be calculated again anyway.
    if (daRicalcolare) return;
    // Without the index nobody knows who reads these cells.
    if (!indiceValido_) {
        Modificata();
        return;
    }
    std::vector<IndiceDipendenze::Dipendente> lettori;
    indice_.Lettori(&f, r, lettori);
    while (!lettori.empty()) {
        const IndiceDipendenze::Dipendente d = lettori.back();
        lettori.pop_back();
        // A stale formula has made its readers stale already.
        if (d.cella->sporca) continue;
        d.foglio->SegnaSporca(d.chiave, *d.cella);
        const long riga = RigaDi(d.chiave), colonna = ColonnaDi(d.chiave);
        indice_.Lettori(d.foglio, Rettangolo{riga, colonna, riga, colonna}, lettori);
    }
}

void Cartella::Aggiorna() {
    if (calcolo->modo != xlCalculationAutomatic) return;
    if (daRicalcolare || comeSalvata) {
        Ricalcola(daRicalcolare);
        return;
    }
    // The stale formulas one after the other, each after those it reads; a
    // circle among them recalculates the whole workbook, which leaves none.
    for (auto& f : fogli) {
        Chiave k = 0;
        while (CellaFormula* c = f->UnaSporca(&k)) CalcolaSporca(*f, k, *c);
    }
}

void Cartella::AggiornaCella(Foglio& f, long riga, long colonna) {
    if (calcolo->modo != xlCalculationAutomatic) return;
    if (daRicalcolare) {
        Ricalcola();
        return;
    }
    if (!comeSalvata && !f.ConSporche()) return;
    const Chiave k = ChiaveDi(riga, colonna);
    auto it = f.formule.find(k);
    if (it == f.formule.end()) return;
    if (comeSalvata) Ricalcola(false);
    else if (it->second.sporca) CalcolaSporca(f, k, it->second);
}

void Cartella::CalcolaSporca(Foglio& foglio, Chiave chiave, CellaFormula& cella) {
    const RicercheAttive ricerche(*this, ricercheTenute_);
    ++passo_;
    // The walk meets only the stale formulas of each area, in any order: without
    // a circle each is calculated after those it reads, which is all that counts.
    struct Sporche {
        using Cursore = Foglio::CursoreSporche;
        Cartella& cartella;
        uint32_t passo;
        StatoCalcolo Stato(const CellaFormula& c) const {
            if (!c.sporca) return StatoCalcolo::Fatto;  // calculated meanwhile, on another path
            return c.passo == passo && c.stato == StatoCalcolo::InCorso ? StatoCalcolo::InCorso : StatoCalcolo::DaFare;
        }
        void Entra(Foglio&, Chiave, CellaFormula&, const std::vector<formule::AreaLetta>&) {}
        void Apri(Foglio& f, Cursore& cursore, const Rettangolo& r) { f.ApriCursore(cursore, r); }
        CellaFormula* Prossima(Foglio& f, Cursore& cursore, Chiave* k) {
            return f.ProssimaSporca(cursore, k, cartella.formuleEsaminate);
        }
        bool Circolo() const { return false; }
        void Fine(Foglio& f, Chiave k, CellaFormula& c, bool) {
            if (c.formula->calcolabile) cartella.NuovoRisultato(f, k, c, formule::Valuta(*c.formula, cartella, f));
            f.Ripulita(k, c);
        }
    } regole{*this, passo_};
    // A circle among them makes the whole workbook recalculate, which settles
    // circles as always.
    if (!Cammino<Sporche>(regole, passo_).Da(&foglio, chiave, &cella)) Ricalcola();
}

// ---- IndiceDipendenze ----

void IndiceDipendenze::Svuota() { fogli_.clear(); }

void IndiceDipendenze::Aggiungi(const Foglio* f, const Rettangolo& a, const Dipendente& d) {
    PerFoglio& p = fogli_[f];
    if (p.colonneLette.empty()) p.colonneLette.resize(std::size_t(MaxColonne) + 1);
    std::fill(p.colonneLette.begin() + std::clamp(a.colonna1, 0L, MaxColonne),
              p.colonneLette.begin() + std::clamp(a.colonna2, 0L, MaxColonne) + 1, true);
    if (a.Righe() == 1 && a.Colonne() == 1) {
        p.celle.emplace(ChiaveDi(a.riga1, a.colonna1), d);
    } else if (a.Colonne() <= ColonneStrette) {
        for (long colonna = a.colonna1; colonna <= a.colonna2; ++colonna)
            p.colonne[colonna].push_back({a.riga1, a.riga2, d});
    } else {
        p.larghe.emplace_back(a, d);
    }
}

void IndiceDipendenze::Lettori(const Foglio* f, const Rettangolo& r, std::vector<Dipendente>& lettori) const {
    auto it = fogli_.find(f);
    if (it == fogli_.end()) return;
    const PerFoglio& p = it->second;
    if (p.colonneLette.empty()) return;
    const auto primaLetta = p.colonneLette.begin() + std::clamp(r.colonna1, 0L, MaxColonne);
    const auto dopoUltima = p.colonneLette.begin() + std::clamp(r.colonna2, 0L, MaxColonne) + 1;
    if (std::find(primaLetta, dopoUltima, true) == dopoUltima) return;
    Percorri(p.celle, r, [&](const auto& voce) { lettori.push_back(voce.second); });
    for (auto c = p.colonne.lower_bound(r.colonna1); c != p.colonne.end() && c->first <= r.colonna2; ++c)
        for (const Intervallo& i : c->second)
            if (i.riga1 <= r.riga2 && i.riga2 >= r.riga1) lettori.push_back(i.d);
    for (const auto& [a, d] : p.larghe)
        if (a.riga1 <= r.riga2 && a.riga2 >= r.riga1 && a.colonna1 <= r.colonna2 && a.colonna2 >= r.colonna1)
            lettori.push_back(d);
}

} // namespace spreadsheet::dettaglio
