#include "platform/spreadsheet/RicercheOrdinate.h"

#include <algorithm>
#include <limits>

#include "platform/spreadsheet/Modello.h"

namespace spreadsheet::dettaglio {

// The cells of one line of a sheet as its searches read them, compared in the
// line's direction.
class VistaLinea {
public:
    VistaLinea(const Foglio& foglio, bool perRiga, long indice, Valore::Tipo tipo, bool crescente,
               RicercheOrdinate::Confronto confronta)
        : tipo(tipo), foglio_(foglio), perRiga_(perRiga), indice_(indice), crescente_(crescente),
          confronta_(confronta) {}

    const Valore::Tipo tipo;  // the kind of value the line keeps

    Valore In(long p) const { return perRiga_ ? foglio_.ValoreIn(indice_, p) : foglio_.ValoreIn(p, indice_); }

    // A value past another. Two numbers, the most common values searched, are
    // compared here.
    bool Oltre(const Valore& a, const Valore& b) const {
        if (a.IsNumero() && b.IsNumero()) return crescente_ ? a.Numero() > b.Numero() : a.Numero() < b.Numero();
        const int c = confronta_(a, b);
        return crescente_ ? c > 0 : c < 0;
    }

    // The more advanced of two cells of the kind (0 for none); the first one
    // when neither is past the other.
    int32_t PiuAvanti(int32_t a, int32_t b) const {
        if (a == 0) return b;
        if (b == 0) return a;
        return Oltre(In(b), In(a)) ? b : a;
    }

    // Visits the cells from da to a that exist, in order, with their place and
    // what they hold, until f gives false.
    template <class F>
    void Celle(long da, long a, F&& f) const {
        const Rettangolo r = perRiga_ ? Rettangolo{indice_, da, indice_, a} : Rettangolo{da, indice_, a, indice_};
        foglio_.PerOgniCellaFinche(r, [&](Chiave k, const Valore& v, const Stile&, const formule::Formula*) {
            return f(perRiga_ ? ColonnaDi(k) : RigaDi(k), v);
        });
    }

    // A walk through the cells from da to a, as the search cell by cell goes:
    // the first cell of the kind past cercato (0 for none, and always without
    // cercato) and the last cell of the kind before it (0 for none).
    struct Tratto {
        long oltre = 0, ultima = 0;
    };
    Tratto Scorri(long da, long a, const Valore* cercato) const {
        Tratto t;
        Celle(da, a, [&](long p, const Valore& v) {
            if (v.TipoValore() != tipo) return true;
            if (cercato && Oltre(v, *cercato)) {
                t.oltre = p;
                return false;
            }
            t.ultima = p;
            return true;
        });
        return t;
    }

private:
    const Foglio& foglio_;
    const bool perRiga_;
    const long indice_;
    const bool crescente_;
    const RicercheOrdinate::Confronto confronta_;
};

namespace {

constexpr std::size_t Nessuna = std::numeric_limits<std::size_t>::max();

long Blocco(long p) { return (p - 1) / CelleBlocco; }
long InizioBlocco(long b) { return b * CelleBlocco + 1; }

// The leaves from i to j (excluded) changed: the nodes above them are to be made again.
void DaRifare(LineaDiRicerca& l, std::size_t i, std::size_t j) {
    if (l.daRifare >= l.aRifare) {
        l.daRifare = i;
        l.aRifare = j;
    } else {
        l.daRifare = std::min(l.daRifare, i);
        l.aRifare = std::max(l.aRifare, j);
    }
}

// The nodes above the leaves that changed, made again level by level.
void Rifai(LineaDiRicerca& l, const VistaLinea& vista) {
    if (l.daRifare >= l.aRifare) return;
    std::size_t da = l.foglie + l.daRifare, a = l.foglie + l.aRifare - 1;
    while (da > 1) {
        da >>= 1;
        a >>= 1;
        for (std::size_t nodo = da; nodo <= a; ++nodo)
            l.albero[nodo] = vista.PiuAvanti(l.albero[2 * nodo], l.albero[2 * nodo + 1]);
    }
    l.daRifare = l.aRifare = 0;
}

// The first block from the leaf da on whose most advanced cell is past
// cercato: down the tree from the nodes to the right of da's leaf. Nessuna
// when there is none.
std::size_t PrimoBloccoOltre(const LineaDiRicerca& l, const VistaLinea& vista, std::size_t da,
                             const Valore& cercato) {
    if (da >= l.ultime.size()) return Nessuna;
    auto oltre = [&](std::size_t nodo) {
        const int32_t p = l.albero[nodo];
        return p != 0 && vista.Oltre(vista.In(p), cercato);
    };
    if (!oltre(1)) return Nessuna;  // none at all
    std::size_t nodo = da + l.foglie;
    for (;;) {
        if (oltre(nodo)) {
            while (nodo < l.foglie) nodo = oltre(2 * nodo) ? 2 * nodo : 2 * nodo + 1;
            return nodo - l.foglie;
        }
        // On to the subtree just right of this one.
        while (nodo & 1) {
            nodo >>= 1;
            if (nodo == 0) return Nessuna;
        }
        ++nodo;
    }
}

// The last cell of the kind walked before block b, if it stands at s or after;
// 0 otherwise.
long UltimaPrimaDelBlocco(const LineaDiRicerca& l, long b, long s) {
    const long base = Blocco(l.inizio);
    if (b == base || l.ultime.empty()) return 0;
    // Past the last block kept no cell was met.
    const long p = l.ultime[std::min(std::size_t(b - base - 1), l.ultime.size() - 1)];
    return p >= s ? p : 0;
}

// The last cell of the kind walked up to a, if it stands at s or after; 0
// otherwise. Up to the last cell walked the blocks tell it; before it, the
// cells of a's block are read.
long UltimaFinoA(const LineaDiRicerca& l, const VistaLinea& vista, long a, long s) {
    const long ba = Blocco(a);
    if (a == l.fine - 1) return UltimaPrimaDelBlocco(l, ba + 1, s);
    const long ultima = vista.Scorri(std::max(s, InizioBlocco(ba)), a, nullptr).ultima;
    return ultima != 0 ? ultima : UltimaPrimaDelBlocco(l, ba, s);
}

// The search of cercato over the cells from s to a, all walked: the last cell
// of the kind before the first one past cercato (0 for none) when there is one
// past it, or when a is the range's last cell (finale); nothing when the line
// must be walked on. Unless the tree says that no cell walked is past cercato,
// it reads the cells of s's block up to that first cell, follows the tree to
// the first block past cercato, and reads that block's cells up to it: never
// more cells than the search cell by cell reads, and a look at a few nodes of
// the tree.
std::optional<long> Risposta(const LineaDiRicerca& l, const VistaLinea& vista, long s, long a, const Valore& cercato,
                             bool finale) {
    const bool nessunoOltre = l.foglie == 0 || l.albero[1] == 0 || !vista.Oltre(vista.In(l.albero[1]), cercato);
    if (!nessunoOltre) {
        const long base = Blocco(l.inizio), bs = Blocco(s);
        const long fineBloccoDiS = std::min(a, InizioBlocco(bs + 1) - 1);
        // The rest of s's block, unless its leaf says that none of its cells is
        // past cercato: the blocks then tell its last cell of the kind.
        // (A block past the last one kept holds no cell.)
        const std::size_t bloccoDiS = std::size_t(bs - base);
        const int32_t avantiInS = bloccoDiS < l.ultime.size() ? l.albero[l.foglie + bloccoDiS] : 0;
        const bool bloccoDiSSotto = fineBloccoDiS == InizioBlocco(bs + 1) - 1 &&
                                    (avantiInS == 0 || !vista.Oltre(vista.In(avantiInS), cercato));
        const VistaLinea::Tratto t = bloccoDiSSotto ? VistaLinea::Tratto{0, UltimaPrimaDelBlocco(l, bs + 1, s)}
                                                    : vista.Scorri(s, fineBloccoDiS, &cercato);
        if (t.oltre != 0 || (finale && fineBloccoDiS == a)) return t.ultima;
        if (const std::size_t blocco = PrimoBloccoOltre(l, vista, std::size_t(bs - base + 1), cercato);
            blocco != Nessuna && InizioBlocco(base + long(blocco)) <= a) {
            const long da = InizioBlocco(base + long(blocco));
            const VistaLinea::Tratto u = vista.Scorri(da, std::min(a, da + CelleBlocco - 1), &cercato);
            // Unless a cell past cercato stands in it, a is there.
            if (u.oltre != 0 || finale)
                return u.ultima != 0 ? u.ultima : UltimaPrimaDelBlocco(l, base + long(blocco), s);
        }
    }
    if (!finale) return std::nullopt;
    // None past cercato up to a: the last cell of the kind up to a.
    return UltimaFinoA(l, vista, a, s);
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
    const long indice = perRiga ? r.riga1 : r.colonna1;
    const ChiaveLinea chiave{&foglio, perRiga, indice, int(cercato.TipoValore()), crescente};
    LineaDiRicerca* linea = Linea(chiave);
    if (!linea) {
        ++unaAUna_;
        return std::nullopt;
    }
    const VistaLinea vista(foglio, perRiga, indice, cercato.TipoValore(), crescente, confronta);
    // The cells walked must reach s from s or before. A range that starts before
    // them walks the line again from at least as far back again as it reached;
    // one that starts beyond them, past a gap longer than what was walked, from
    // its own first cell. So the cells walked again stay within a few times
    // those the searches needed.
    const long walked = linea->fine - linea->inizio;
    if (walked == 0) Ricomincia(*linea, s);
    else if (s < linea->inizio) Ricomincia(*linea, std::max(1L, std::min(s, linea->inizio - walked)));
    else if (s > linea->fine && s - linea->fine > walked) Ricomincia(*linea, s);
    Rifai(*linea, vista);
    for (;;) {
        const bool finale = linea->fine > e;
        const long a = finale ? e : linea->fine - 1;
        if (s <= a)
            if (const std::optional<long> risposta = Risposta(*linea, vista, s, a, cercato, finale))
                return *risposta != 0 ? *risposta - s + 1 : 0;
        if (!Prosegui(*linea, vista, s, e, cercato)) {
            Togli(linee_.find(chiave));
            ++unaAUna_;
            return std::nullopt;
        }
    }
}

LineaDiRicerca* RicercheOrdinate::Linea(const ChiaveLinea& chiave) {
    if (auto it = linee_.find(chiave); it != linee_.end()) {
        usi_.splice(usi_.begin(), usi_, it->second.uso);
        return &it->second.linea;
    }
    if (PostoLinea > LimiteByteRicerche()) return nullptr;
    while (byte_ + PostoLinea > LimiteByteRicerche()) Togli(linee_.find(usi_.back()));
    byte_ += PostoLinea;
    picco_ = std::max(picco_, byte_);
    usi_.push_front(chiave);
    if (std::get<1>(chiave)) {
        ++lungoRighe_;
    } else {
        if (lungoColonne_.empty()) lungoColonne_.resize(std::size_t(MaxColonne) + 1);
        ++lungoColonne_[std::size_t(std::get<2>(chiave))];
    }
    Tenuta& t = linee_[chiave];
    t.uso = usi_.begin();
    return &t.linea;
}

void RicercheOrdinate::Ricomincia(LineaDiRicerca& linea, long da) {
    byte_ -= linea.byte;
    linea = LineaDiRicerca{};
    linea.inizio = linea.fine = da;
}

bool RicercheOrdinate::Prosegui(LineaDiRicerca& linea, const VistaLinea& vista, long s, long e,
                                const Valore& cercato) {
    const long base = Blocco(linea.inizio);
    bool spazio = true;
    long ultima = e;
    // The value of the most advanced cell of a block, read once the walk goes on in it.
    Valore avanti;
    std::size_t bloccoAvanti = Nessuna;
    vista.Celle(linea.fine, e, [&](long p, const Valore& v) {
        ++celle_;
        const std::size_t b = std::size_t(Blocco(p) - base);
        if (b >= linea.ultime.size() && !Blocchi(linea, b + 1)) {
            spazio = false;
            return false;
        }
        if (v.TipoValore() != vista.tipo) return true;
        linea.ultime[b] = int32_t(p);
        int32_t& foglia = linea.albero[linea.foglie + b];
        if (foglia != 0 && bloccoAvanti != b) avanti = vista.In(foglia);
        bloccoAvanti = b;
        if (foglia == 0 || vista.Oltre(v, avanti)) {
            foglia = int32_t(p);
            avanti = v;
            DaRifare(linea, b, b + 1);
        }
        if (p < s || !vista.Oltre(v, cercato)) return true;
        ultima = p;
        return false;
    });
    if (!spazio) return false;
    linea.fine = ultima + 1;
    Rifai(linea, vista);
    return true;
}

bool RicercheOrdinate::Blocchi(LineaDiRicerca& linea, std::size_t n) {
    const std::size_t prima = linea.ultime.size();
    if (n <= prima) return true;
    if (n > linea.foglie) {
        // A tree twice as wide (or wider), its nodes made again over the blocks.
        std::size_t foglie = std::max<std::size_t>(16, linea.foglie);
        while (foglie < n) foglie *= 2;
        if (!Cresci(linea, (2 * foglie - linea.albero.size()) * sizeof(int32_t))) return false;
        std::vector<int32_t> albero(2 * foglie, 0);
        std::copy_n(linea.albero.begin() + long(linea.foglie), prima, albero.begin() + long(foglie));
        linea.albero = std::move(albero);
        linea.foglie = foglie;
        linea.daRifare = linea.aRifare = 0;
        DaRifare(linea, 0, prima);
    }
    if (n > linea.ultime.capacity()) {
        std::size_t capacita = std::max<std::size_t>(16, 2 * linea.ultime.capacity());
        while (capacita < n) capacita *= 2;
        if (!Cresci(linea, (capacita - linea.ultime.capacity()) * sizeof(int32_t))) return false;
        linea.ultime.reserve(capacita);
    }
    // A block holds until a cell of the kind comes the last one of the blocks before it.
    linea.ultime.resize(n, prima == 0 ? 0 : linea.ultime.back());
    return true;
}

bool RicercheOrdinate::Cresci(LineaDiRicerca& linea, std::size_t byte) {
    while (byte_ + byte > LimiteByteRicerche()) {
        // The line used longest ago goes; the one growing is the one used last.
        auto it = linee_.find(usi_.back());
        if (&it->second.linea == &linea) return false;
        Togli(it);
    }
    byte_ += byte;
    linea.byte += byte;
    picco_ = std::max(picco_, byte_);
    return true;
}

void RicercheOrdinate::Taglia(LineaDiRicerca& linea, long da, long a) {
    if (a < linea.inizio || da >= linea.fine) return;
    const long nuovaFine = std::max(linea.inizio, InizioBlocco(Blocco(std::max(da, linea.inizio))));
    if (nuovaFine == linea.inizio) {
        Ricomincia(linea, linea.inizio);
        return;
    }
    const std::size_t tenuti = std::size_t(Blocco(nuovaFine) - Blocco(linea.inizio)), prima = linea.ultime.size();
    if (tenuti < prima) {
        linea.ultime.resize(tenuti);
        std::fill(linea.albero.begin() + long(linea.foglie + tenuti), linea.albero.begin() + long(linea.foglie + prima),
                  0);
        DaRifare(linea, tenuti, prima);
    }
    linea.fine = nuovaFine;
}

void RicercheOrdinate::Togli(std::map<ChiaveLinea, Tenuta>::iterator it) {
    if (std::get<1>(it->first)) --lungoRighe_;
    else --lungoColonne_[std::size_t(std::get<2>(it->first))];
    byte_ -= PostoLinea + it->second.linea.byte;
    usi_.erase(it->second.uso);
    linee_.erase(it);
}

void RicercheOrdinate::Svuota() {
    if (linee_.empty()) return;
    linee_.clear();
    usi_.clear();
    std::fill(lungoColonne_.begin(), lungoColonne_.end(), 0);
    lungoRighe_ = 0;
    byte_ = 0;
}

void RicercheOrdinate::Scritte(const Foglio* f, const Rettangolo& r) {
    if (linee_.empty()) return;
    // The lines along the columns of r, then those along its rows.
    for (const bool perRiga : {false, true}) {
        const long da = perRiga ? r.riga1 : r.colonna1, a = perRiga ? r.riga2 : r.colonna2;
        if (perRiga ? lungoRighe_ == 0
                    : lungoColonne_.empty() || std::all_of(lungoColonne_.begin() + std::clamp(da, 0L, MaxColonne),
                                                           lungoColonne_.begin() + std::clamp(a, 0L, MaxColonne) + 1,
                                                           [](uint32_t n) { return n == 0; }))
            continue;
        for (auto it = linee_.lower_bound({f, perRiga, da, std::numeric_limits<int>::min(), false});
             it != linee_.end() && std::get<0>(it->first) == f && std::get<1>(it->first) == perRiga &&
             std::get<2>(it->first) <= a;
             ++it)
            Taglia(it->second.linea, perRiga ? r.colonna1 : r.riga1, perRiga ? r.colonna2 : r.riga2);
    }
}

} // namespace spreadsheet::dettaglio
