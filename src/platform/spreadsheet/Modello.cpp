#include "platform/spreadsheet/Modello.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Formule.h"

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
        r.emplace_back().colonna = uint16_t(colonna);
        return r.back();
    }
    auto it = Posizione(r, colonna);
    if (it != r.end() && it->colonna == colonna) return *it;
    it = r.emplace(it);
    it->colonna = uint16_t(colonna);
    return *it;
}

void Foglio::Togli(long riga, long colonna) {
    Riga& r = righe_[std::size_t(riga - 1)];
    auto it = Posizione(r, colonna);
    if (it != r.end() && it->colonna == colonna) r.erase(it);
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
        formule.erase(k);
        perColonnaValide_ = false;
    }
    c.tipo = CellaRiga::Tipo::Vuoto;
    c.numero = 0;
    return formula;
}

Valore Foglio::ValoreDi(Chiave k, const CellaRiga& c) const {
    switch (c.tipo) {
    case CellaRiga::Tipo::Vuoto: return Valore();
    case CellaRiga::Tipo::Numero: return c.numero;
    case CellaRiga::Tipo::Testo: return testi_[c.testo];
    case CellaRiga::Tipo::Booleano: return c.codice != 0;
    case CellaRiga::Tipo::Errore: return ErroreCella(c.codice);
    case CellaRiga::Tipo::Formula: return formule.at(k).valore;
    }
    return Valore();
}

Valore Foglio::ValoreIn(long riga, long colonna) const {
    const CellaRiga* c = Trova(riga, colonna);
    return c ? ValoreDi(ChiaveDi(riga, colonna), *c) : Valore();
}

Stile Foglio::StileIn(long riga, long colonna) const {
    const CellaRiga* c = Trova(riga, colonna);
    return c ? stili_[c->stile] : Stile{};
}

const formule::Formula* Foglio::FormulaIn(long riga, long colonna) const {
    const CellaRiga* c = Trova(riga, colonna);
    if (!c || c->tipo != CellaRiga::Tipo::Formula) return nullptr;
    return formule.at(ChiaveDi(riga, colonna)).formula.get();
}

template <class F>
void Foglio::PercorriRighe(const Rettangolo& r, F&& f) const {
    const long ultima = std::min(r.riga2, long(righe_.size()));
    for (long riga = std::max(r.riga1, 1L); riga <= ultima; ++riga) {
        const Riga& celle = righe_[std::size_t(riga - 1)];
        if (celle.empty() || celle.back().colonna < r.colonna1) continue;
        // Most areas start at their rows' first cell: no search for it then.
        auto it = celle.front().colonna >= r.colonna1 ? celle.begin() : Posizione(celle, r.colonna1);
        for (; it != celle.end() && it->colonna <= r.colonna2; ++it) {
            if constexpr (std::is_same_v<std::invoke_result_t<F, long, const CellaRiga&>, bool>) {
                if (!f(riga, *it)) return;
            } else {
                f(riga, *it);
            }
        }
    }
}

template <class F>
decltype(auto) Foglio::Mostra(long riga, const CellaRiga& c, F&& f) const {
    const Chiave k = ChiaveDi(riga, c.colonna);
    const Stile& stile = stili_[c.stile];
    switch (c.tipo) {
    case CellaRiga::Tipo::Testo: return f(k, testi_[c.testo], stile, nullptr);
    case CellaRiga::Tipo::Formula: {
        const CellaFormula& cf = formule.at(k);
        return f(k, cf.valore, stile, cf.formula.get());
    }
    default: return f(k, ValoreDi(k, c), stile, nullptr);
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
    PercorriRighe(r, [&](long riga, const CellaRiga& c) {
        switch (c.tipo) {
        case CellaRiga::Tipo::Numero: f(contesto, c.numero); return true;
        case CellaRiga::Tipo::Errore: errore = ErroreCella(c.codice); return false;
        case CellaRiga::Tipo::Formula: {
            const Valore& v = formule.at(ChiaveDi(riga, c.colonna)).valore;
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
        nuova.valore = ValoreDi(k, c);
        Svuota(k, c);
        c.tipo = CellaRiga::Tipo::Formula;
        formule.emplace(k, std::move(nuova));
        perColonnaValide_ = false;
    }
    CellaFormula& cf = formule.at(k);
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
        for (; fine != celle.end() && fine->colonna <= r.colonna2; ++fine) cambia(riga, *fine);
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
    c.stile = IndiceStile(stile);
    if (f) {
        c.tipo = CellaRiga::Tipo::Formula;
        perColonnaValide_ = false;
        CellaFormula& cf = formule[k];
        cf.valore = std::move(v);
        cf.formula = std::move(f);
    } else {
        Metti(c, std::move(v));
    }
}

void Foglio::CopiaCelle(const Foglio& da) {
    righe_ = da.righe_;
    testi_ = da.testi_;
    testiLiberi_ = da.testiLiberi_;
    stili_ = da.stili_;
    indiceStili_ = da.indiceStili_;
    formule = da.formule;
    perColonnaValide_ = false;
}

template <class F>
std::size_t Foglio::PercorriFormule(const Rettangolo& r, F&& f) {
    using Voce = std::pair<uint64_t, CellaFormula*>;
    if (!perColonnaValide_) {
        formulePerColonna_.clear();
        formulePerColonna_.reserve(formule.size());
        for (auto& [k, cella] : formule) formulePerColonna_.emplace_back(ChiavePerColonna(RigaDi(k), ColonnaDi(k)), &cella);
        std::sort(formulePerColonna_.begin(), formulePerColonna_.end(),
                  [](const Voce& a, const Voce& b) { return a.first < b.first; });
        perColonnaValide_ = true;
    }
    auto prima = [](const Voce& v, uint64_t chiave) { return v.first < chiave; };
    // Over more than one column the formulas found are put back in row order, the
    // order a recalculation meets them in (it decides which cell of a circle
    // gets #REF!).
    const bool piuColonne = r.colonna1 != r.colonna2;
    std::vector<std::pair<Chiave, CellaFormula*>> trovate;
    std::size_t esaminate = 0;
    const auto fine = formulePerColonna_.end();
    auto it = std::lower_bound(formulePerColonna_.begin(), fine, ChiavePerColonna(r.riga1, r.colonna1), prima);
    while (it != fine) {
        ++esaminate;
        const long colonna = long(it->first >> 32), riga = long(it->first & 0xFFFFFFFFu);
        if (colonna > r.colonna2 || (riga > r.riga2 && colonna == r.colonna2)) break;
        if (riga < r.riga1 || riga > r.riga2) {
            // Into this column's rows, or on to the next column's.
            it = std::lower_bound(it, fine, ChiavePerColonna(r.riga1, riga < r.riga1 ? colonna : colonna + 1), prima);
            continue;
        }
        if (piuColonne) trovate.emplace_back(ChiaveDi(riga, colonna), it->second);
        else f(ChiaveDi(riga, colonna), *it->second);
        ++it;
    }
    if (piuColonne) {
        std::sort(trovate.begin(), trovate.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [k, cella] : trovate) f(k, *cella);
    }
    return esaminate;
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
    it->second.valore = formule::Valuta(*it->second.formula, *this, f);
}

namespace {

// The searches of MATCH over plain values, kept while a calculation pass lasts.
class RicercheAttive {
public:
    explicit RicercheAttive(Cartella& c) : cartella_(c), prima_(c.ricerche) { c.ricerche = &proprie_; }
    ~RicercheAttive() {
        cartella_.piccoByteRicerche = std::max(cartella_.piccoByteRicerche, proprie_.Picco());
        cartella_.ricerche = prima_;
    }
    RicercheAttive(const RicercheAttive&) = delete;
    RicercheAttive& operator=(const RicercheAttive&) = delete;

private:
    Cartella& cartella_;
    RicercheDelPasso* prima_;
    RicercheDelPasso proprie_;
};

} // namespace

void Cartella::Ricalcola() {
    const RicercheAttive ricerche(*this);
    daRicalcolare = false;
    ++ricalcoli;
    ++passo_;
    indice_.Svuota();
    sporche_ = 0;
    // Depth-first through the cells each formula reads, on a stack of our own so
    // that a long chain of formulas cannot exhaust the program's stack. A cell
    // met again while its own calculation is under way closes a circle: it gets
    // #REF!, and the cells that read it follow from that. A formula the engine
    // cannot compute reads nothing and keeps its value. On the way every formula
    // puts what it reads into the index of dependencies.
    struct Passo {
        Foglio* foglio;
        CellaFormula* cella;
        std::vector<std::tuple<Foglio*, Chiave, CellaFormula*>> daLeggere;
        std::size_t prossimo = 0;
    };
    std::vector<Passo> pila;
    std::vector<formule::AreaLetta> aree;
    const uint32_t n = passo_;

    auto stato = [n](CellaFormula& c) {
        if (c.passo != n) {
            c.passo = n;
            c.stato = StatoCalcolo::DaFare;
        }
        return c.stato;
    };
    auto entra = [&](Foglio* f, Chiave k, CellaFormula* c) {
        c->stato = StatoCalcolo::InCorso;
        Passo p{f, c, {}, 0};
        aree.clear();
        if (c->formula->calcolabile) formule::AreeLette(*c->formula, *this, *f, aree);
        for (const auto& a : aree) {
            indice_.Aggiungi(a.foglio, a.area, {f, k, c});
            Foglio* g = const_cast<Foglio*>(a.foglio);
            formuleEsaminate +=
                g->PercorriFormule(a.area, [&](Chiave letta, CellaFormula& q) { p.daLeggere.emplace_back(g, letta, &q); });
        }
        pila.push_back(std::move(p));
    };

    for (auto& foglio : fogli) {
        for (auto& [k, radice] : foglio->formule) {
            if (stato(radice) != StatoCalcolo::DaFare) continue;
            entra(foglio.get(), k, &radice);
            while (!pila.empty()) {
                Passo& p = pila.back();
                bool sceso = false, circolo = false;
                while (p.prossimo < p.daLeggere.size()) {
                    auto [g, chiave, c] = p.daLeggere[p.prossimo++];
                    StatoCalcolo s = stato(*c);
                    if (s == StatoCalcolo::Fatto) continue;
                    if (s == StatoCalcolo::InCorso) {
                        circolo = true;
                        break;
                    }
                    entra(g, chiave, c);
                    sceso = true;
                    break;
                }
                if (sceso) continue;
                Passo& cima = pila.back();
                if (circolo) cima.cella->valore = ErroreCella::Rif;
                else if (cima.cella->formula->calcolabile)
                    cima.cella->valore = formule::Valuta(*cima.cella->formula, *this, *cima.foglio);
                cima.cella->stato = StatoCalcolo::Fatto;
                cima.cella->sporca = false;
                pila.pop_back();
            }
        }
    }
    indiceValido_ = true;
}

void Cartella::ValoriScritti(const Foglio& f, const Rettangolo& r) {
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
        d.cella->sporca = true;
        ++sporche_;
        const long riga = RigaDi(d.chiave), colonna = ColonnaDi(d.chiave);
        indice_.Lettori(d.foglio, Rettangolo{riga, colonna, riga, colonna}, lettori);
    }
}

void Cartella::AggiornaCella(Foglio& f, long riga, long colonna) {
    if (calcolo->modo != xlCalculationAutomatic) return;
    if (daRicalcolare) {
        Ricalcola();
        return;
    }
    if (sporche_ == 0) return;
    auto it = f.formule.find(ChiaveDi(riga, colonna));
    if (it != f.formule.end() && it->second.sporca) CalcolaSporca(f, it->second);
}

void Cartella::CalcolaSporca(Foglio& foglio, CellaFormula& cella) {
    const RicercheAttive ricerche(*this);
    ++passo_;
    const uint32_t n = passo_;
    struct Passo {
        Foglio* foglio;
        CellaFormula* cella;
        std::vector<std::pair<Foglio*, CellaFormula*>> daLeggere;  // the stale formulas it reads
        std::size_t prossimo = 0;
    };
    std::vector<Passo> pila;
    std::vector<formule::AreaLetta> aree;
    auto entra = [&](Foglio* f, CellaFormula* c) {
        c->passo = n;
        c->stato = StatoCalcolo::InCorso;
        Passo p{f, c, {}, 0};
        aree.clear();
        if (c->formula->calcolabile) formule::AreeLette(*c->formula, *this, *f, aree);
        for (const auto& a : aree) {
            Foglio* g = const_cast<Foglio*>(a.foglio);
            formuleEsaminate += g->PercorriFormule(a.area, [&](Chiave, CellaFormula& q) {
                if (q.sporca) p.daLeggere.emplace_back(g, &q);
            });
        }
        pila.push_back(std::move(p));
    };

    entra(&foglio, &cella);
    while (!pila.empty()) {
        Passo& p = pila.back();
        bool sceso = false;
        while (p.prossimo < p.daLeggere.size()) {
            auto [g, q] = p.daLeggere[p.prossimo++];
            if (!q->sporca) continue;  // calculated meanwhile, on another path
            if (q->passo == n && q->stato == StatoCalcolo::InCorso) {
                Ricalcola();
                return;
            }
            entra(g, q);
            sceso = true;
            break;
        }
        if (sceso) continue;
        Passo& cima = pila.back();
        if (cima.cella->formula->calcolabile)
            cima.cella->valore = formule::Valuta(*cima.cella->formula, *this, *cima.foglio);
        cima.cella->stato = StatoCalcolo::Fatto;
        cima.cella->sporca = false;
        --sporche_;
        pila.pop_back();
    }
}

// ---- RicercheDelPasso ----

std::size_t& LimiteByteRicerche() {
    static std::size_t limite = std::size_t(32) << 20;
    return limite;
}

LineaDiRicerca* RicercheDelPasso::Linea(const Chiave& chiave) {
    if (auto it = linee_.find(chiave); it != linee_.end()) return &it->second;
    // A line's place in the map: the line, its key and the map's links.
    constexpr std::size_t posto = sizeof(Chiave) + sizeof(LineaDiRicerca) + 4 * sizeof(void*);
    if (byte_ + posto > LimiteByteRicerche()) {
        Svuota();
        if (posto > LimiteByteRicerche()) return nullptr;
    }
    Conta(posto);
    return &linee_[chiave];
}

bool RicercheDelPasso::Cresci(LineaDiRicerca& linea, const Valore& limite) {
    std::size_t byte = limite.IsTesto() ? limite.Testo().size() : 0;
    const std::size_t capacita = linea.limiti.capacity();
    const std::size_t nuova = linea.limiti.size() < capacita ? capacita : std::max<std::size_t>(16, 2 * capacita);
    byte += (nuova - capacita) * (sizeof(long) + sizeof(Valore));
    if (byte_ + byte > LimiteByteRicerche()) {
        Svuota();
        return false;
    }
    linea.posizioni.reserve(nuova);
    linea.limiti.reserve(nuova);
    Conta(byte);
    return true;
}

void RicercheDelPasso::Conta(std::size_t byte) {
    byte_ += byte;
    picco_ = std::max(picco_, byte_);
}

void RicercheDelPasso::Svuota() {
    linee_.clear();
    byte_ = 0;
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
