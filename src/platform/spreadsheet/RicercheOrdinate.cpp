#include "platform/spreadsheet/RicercheOrdinate.h"

#include <algorithm>
#include <limits>

#include "platform/spreadsheet/Modello.h"

namespace spreadsheet::dettaglio {

namespace {

constexpr uint32_t Nessuno = std::numeric_limits<uint32_t>::max();

// A value past another in the line's direction. Two numbers, the most common
// values searched, are compared here.
bool Oltre(const Valore& a, const Valore& b, bool crescente, RicercheOrdinate::Confronto confronta) {
    if (a.IsNumero() && b.IsNumero()) return crescente ? a.Numero() > b.Numero() : a.Numero() < b.Numero();
    const int c = confronta(a, b);
    return crescente ? c > 0 : c < 0;
}

// The more advanced of two kept cells (by their index; Nessuno for none); the
// first one when neither is past the other.
uint32_t PiuAvanti(const LineaDiRicerca& l, uint32_t a, uint32_t b, RicercheOrdinate::Confronto confronta) {
    if (a == Nessuno) return b;
    if (b == Nessuno) return a;
    return Oltre(l.valori[b], l.valori[a], l.crescente, confronta) ? b : a;
}

// The first cell kept from index da on whose value is past cercato: down the
// tree from the nodes to the right of da's leaf. Nessuno when there is none.
uint32_t PrimoOltre(const LineaDiRicerca& l, std::size_t da, const Valore& cercato,
                    RicercheOrdinate::Confronto confronta) {
    if (da >= l.valori.size()) return Nessuno;
    auto oltre = [&](std::size_t nodo) {
        const uint32_t i = l.albero[nodo];
        return i != Nessuno && Oltre(l.valori[i], cercato, l.crescente, confronta);
    };
    if (!oltre(1)) return Nessuno;  // none at all
    std::size_t nodo = da + l.foglie;
    for (;;) {
        if (oltre(nodo)) {
            while (nodo < l.foglie) nodo = oltre(2 * nodo) ? 2 * nodo : 2 * nodo + 1;
            return uint32_t(nodo - l.foglie);
        }
        // On to the subtree just right of this one.
        while (nodo & 1) {
            nodo >>= 1;
            if (nodo == 0) return Nessuno;
        }
        ++nodo;
    }
}

} // namespace

std::size_t& LimiteByteRicerche() {
    static std::size_t limite = std::size_t(32) << 20;
    return limite;
}

std::optional<long> RicercheOrdinate::Cerca(const Foglio& foglio, const Rettangolo& r, const Valore& cercato,
                                             bool crescente, Confronto confronta) {
    const bool perRiga = r.Colonne() > 1;
    const long s = perRiga ? r.colonna1 : r.riga1, e = perRiga ? r.colonna2 : r.riga2;
    LineaDiRicerca* linea =
        Linea({&foglio, perRiga, perRiga ? r.riga1 : r.colonna1, int(cercato.TipoValore()), crescente});
    if (!linea) return std::nullopt;
    linea->crescente = crescente;
    // The cells walked must reach s from s or before. A range that starts before
    // them walks the line again from at least as far back again as it reached;
    // one that starts beyond them, past a gap longer than what was walked, from
    // its own first cell. So the cells walked again stay within a few times
    // those the searches needed.
    const long walked = linea->fine - linea->inizio;
    if (walked == 0) Ricomincia(*linea, s);
    else if (s < linea->inizio) Ricomincia(*linea, std::max(1L, std::min(s, linea->inizio - walked)));
    else if (s > linea->fine && s - linea->fine > walked) Ricomincia(*linea, s);
    for (;;) {
        const auto& posizioni = linea->posizioni;
        const std::size_t primo = std::size_t(std::lower_bound(posizioni.begin(), posizioni.end(), s) - posizioni.begin());
        const uint32_t oltre = PrimoOltre(*linea, primo, cercato, confronta);
        long fineRicerca = 0;  // the first cell past the value, or the one after e
        if (oltre != Nessuno && posizioni[oltre] <= e) fineRicerca = posizioni[oltre];
        else if (linea->fine > e) fineRicerca = e + 1;
        else if (Prosegui(*linea, foglio, r, s, e, cercato, confronta)) continue;
        else return std::nullopt;
        // A formula on the way may hold a value of the kind: cell by cell then.
        const auto formula = std::lower_bound(linea->formule.begin(), linea->formule.end(), s);
        if (formula != linea->formule.end() && *formula < fineRicerca) return std::nullopt;
        const std::size_t dopo =
            std::size_t(std::lower_bound(posizioni.begin(), posizioni.end(), fineRicerca) - posizioni.begin());
        return dopo > primo ? posizioni[dopo - 1] - s + 1 : 0;
    }
}

LineaDiRicerca* RicercheOrdinate::Linea(const ChiaveLinea& chiave) {
    if (auto it = linee_.find(chiave); it != linee_.end()) return &it->second;
    if (byte_ + PostoLinea > LimiteByteRicerche()) {
        Svuota();
        if (PostoLinea > LimiteByteRicerche()) return nullptr;
    }
    byte_ += PostoLinea;
    picco_ = std::max(picco_, byte_);
    return &linee_[chiave];
}

void RicercheOrdinate::Ricomincia(LineaDiRicerca& linea, long da) {
    byte_ -= linea.byte;
    linea = LineaDiRicerca{da, da, linea.crescente, {}, {}, {}, 0, {}, 0};
}

bool RicercheOrdinate::Prosegui(LineaDiRicerca& linea, const Foglio& foglio, const Rettangolo& r, long s, long e,
                                const Valore& cercato, Confronto confronta) {
    const bool perRiga = r.Colonne() > 1;
    Rettangolo resto = r;
    (perRiga ? resto.colonna1 : resto.riga1) = linea.fine;
    (perRiga ? resto.colonna2 : resto.riga2) = e;
    enum class Fine { Range, Oltre, NessunPosto } fine = Fine::Range;
    long ultima = e;
    foglio.PerOgniCellaFinche(resto, [&](dettaglio::Chiave k, const Valore& v, const Stile&, const formule::Formula* f) {
        ++celle_;
        const long posizione = perRiga ? ColonnaDi(k) : RigaDi(k);
        if (f) {
            if (!Spazio(linea, linea.formule)) {
                fine = Fine::NessunPosto;
                return false;
            }
            linea.formule.push_back(int32_t(posizione));
            return true;
        }
        if (v.IsEmpty() || v.TipoValore() != cercato.TipoValore()) return true;
        if (!Aggiungi(linea, posizione, v, confronta)) {
            fine = Fine::NessunPosto;
            return false;
        }
        if (posizione < s || !Oltre(v, cercato, linea.crescente, confronta)) return true;
        ultima = posizione;
        fine = Fine::Oltre;
        return false;
    });
    if (fine == Fine::NessunPosto) return false;
    linea.fine = ultima + 1;
    return true;
}

bool RicercheOrdinate::Aggiungi(LineaDiRicerca& linea, long posizione, const Valore& v, Confronto confronta) {
    const std::size_t i = linea.valori.size();
    if (i == linea.foglie) {
        // A tree twice as wide, built again over the cells kept.
        const std::size_t foglie = std::max<std::size_t>(16, 2 * linea.foglie);
        if (!Cresci(linea, (2 * foglie - linea.albero.size()) * sizeof(uint32_t))) return false;
        linea.albero.assign(2 * foglie, Nessuno);
        linea.foglie = foglie;
        for (std::size_t j = 0; j < i; ++j) linea.albero[foglie + j] = uint32_t(j);
        for (std::size_t nodo = foglie - 1; nodo >= 1; --nodo)
            linea.albero[nodo] = PiuAvanti(linea, linea.albero[2 * nodo], linea.albero[2 * nodo + 1], confronta);
    }
    if (!Spazio(linea, linea.posizioni) || !Spazio(linea, linea.valori, v.IsTesto() ? v.Testo().size() : 0))
        return false;
    linea.posizioni.push_back(int32_t(posizione));
    linea.valori.push_back(v);
    std::size_t nodo = linea.foglie + i;
    linea.albero[nodo] = uint32_t(i);
    for (nodo >>= 1; nodo >= 1; nodo >>= 1)
        linea.albero[nodo] = PiuAvanti(linea, linea.albero[2 * nodo], linea.albero[2 * nodo + 1], confronta);
    return true;
}

template <class T>
bool RicercheOrdinate::Spazio(LineaDiRicerca& linea, std::vector<T>& v, std::size_t extra) {
    const std::size_t capacita = v.capacity();
    const std::size_t nuova = v.size() < capacita ? capacita : std::max<std::size_t>(16, 2 * capacita);
    if (!Cresci(linea, (nuova - capacita) * sizeof(T) + extra)) return false;
    v.reserve(nuova);
    return true;
}

bool RicercheOrdinate::Cresci(LineaDiRicerca& linea, std::size_t byte) {
    if (byte_ + byte > LimiteByteRicerche()) {
        Svuota();
        return false;
    }
    byte_ += byte;
    linea.byte += byte;
    picco_ = std::max(picco_, byte_);
    return true;
}

void RicercheOrdinate::Svuota() {
    linee_.clear();
    byte_ = 0;
}

void RicercheOrdinate::Scritte(const Foglio* f, const Rettangolo& r) {
    if (linee_.empty()) return;
    Togli(f, false, r.colonna1, r.colonna2);
    Togli(f, true, r.riga1, r.riga2);
}

void RicercheOrdinate::Togli(const Foglio* f, bool perRiga, long da, long a) {
    auto it = linee_.lower_bound({f, perRiga, da, std::numeric_limits<int>::min(), false});
    while (it != linee_.end() && std::get<0>(it->first) == f && std::get<1>(it->first) == perRiga &&
           std::get<2>(it->first) <= a) {
        byte_ -= PostoLinea + it->second.byte;
        it = linee_.erase(it);
    }
}

} // namespace spreadsheet::dettaglio
