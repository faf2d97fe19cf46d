#include "platform/spreadsheet/Modello.h"

#include <tuple>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Formule.h"

namespace spreadsheet::dettaglio {

namespace {

Chiave ChiaveDiVoce(Chiave k) { return k; }
template <class Coppia>
Chiave ChiaveDiVoce(const Coppia& voce) {
    return voce.first;
}

// Visits the entries of an ordered set or map keyed by cell that fall within r:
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

} // namespace

const Cella* Foglio::Trova(long riga, long colonna) const {
    auto it = celle.find(ChiaveDi(riga, colonna));
    return it == celle.end() ? nullptr : &it->second;
}

Valore Foglio::ValoreIn(long riga, long colonna) const {
    const Cella* c = Trova(riga, colonna);
    return c ? c->valore : Valore();
}

void Foglio::PerOgniCella(const Rettangolo& r, const std::function<void(Chiave, Cella&)>& f) {
    Percorri(celle, r, [&](auto& coppia) { f(coppia.first, coppia.second); });
}

void Foglio::PerOgniCella(const Rettangolo& r, const std::function<void(Chiave, const Cella&)>& f) const {
    Percorri(celle, r, [&](const auto& coppia) { f(coppia.first, coppia.second); });
}

void Foglio::TogliSeVuota(std::map<Chiave, Cella>::iterator it) {
    const Cella& c = it->second;
    if (c.valore.IsEmpty() && !c.formula && c.stile.Predefinito()) celle.erase(it);
}

void Foglio::ImpostaValore(long riga, long colonna, Valore v) {
    Chiave k = ChiaveDi(riga, colonna);
    auto it = celle.find(k);
    if (it == celle.end()) {
        if (v.IsEmpty()) return;
        it = celle.emplace(k, Cella{}).first;
    }
    it->second.valore = std::move(v);
    const bool eraFormula = it->second.formula != nullptr;
    if (eraFormula) {
        it->second.formula.reset();
        it->second.sporca = false;
        formule.erase(k);
    }
    TogliSeVuota(it);
    if (eraFormula) cartella->Modificata();
    else cartella->ValoriScritti(*this, Rettangolo{riga, colonna, riga, colonna});
}

void Foglio::ImpostaFormula(long riga, long colonna, std::shared_ptr<const formule::Formula> f) {
    Chiave k = ChiaveDi(riga, colonna);
    Cella& c = celle[k];
    // A formula the engine cannot compute has no result of its own.
    if (!f->calcolabile) c.valore = ErroreCella::Nome;
    c.formula = std::move(f);
    formule.insert(k);
    cartella->Modificata();
}

void Foglio::CancellaContenuto(const Rettangolo& r) {
    std::vector<Chiave> daTogliere;
    bool formuleTolte = false;
    PerOgniCella(r, [&](Chiave k, Cella& c) {
        c.valore = Valore();
        if (c.formula) {
            c.formula.reset();
            c.sporca = false;
            formule.erase(k);
            formuleTolte = true;
        }
        if (c.stile.Predefinito()) daTogliere.push_back(k);
    });
    for (Chiave k : daTogliere) celle.erase(k);
    if (formuleTolte) cartella->Modificata();
    else cartella->ValoriScritti(*this, r);
}

void Foglio::ModificaStile(const Rettangolo& r, const std::function<void(Stile&)>& modifica) {
    // A change that leaves the default style needs touching only the cells that
    // exist; any other is made cell by cell, so it must stay within reason.
    Stile prova;
    modifica(prova);
    if (prova.Predefinito()) {
        std::vector<Chiave> daTogliere;
        PerOgniCella(r, [&](Chiave k, Cella& c) {
            modifica(c.stile);
            if (c.stile.Predefinito() && c.valore.IsEmpty() && !c.formula) daTogliere.push_back(k);
        });
        for (Chiave k : daTogliere) celle.erase(k);
        return;
    }
    constexpr double MassimoCelle = 4.0 * 1024 * 1024;
    if (double(r.Righe()) * double(r.Colonne()) > MassimoCelle)
        runtime::Solleva(runtime::ErrDefinitoApplicazione, "The range is too large to format cell by cell");
    for (long riga = r.riga1; riga <= r.riga2; ++riga) {
        for (long colonna = r.colonna1; colonna <= r.colonna2; ++colonna) {
            auto it = celle.try_emplace(ChiaveDi(riga, colonna)).first;
            modifica(it->second.stile);
            TogliSeVuota(it);
        }
    }
}

Rettangolo Foglio::AreaUsata() const {
    if (celle.empty()) return Rettangolo{};
    Rettangolo r{RigaDi(celle.begin()->first), MaxColonne, RigaDi(celle.rbegin()->first), 1};
    for (const auto& [k, c] : celle) {
        long colonna = ColonnaDi(k);
        if (colonna < r.colonna1) r.colonna1 = colonna;
        if (colonna > r.colonna2) r.colonna2 = colonna;
    }
    return r;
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
    auto it = f.celle.find(ChiaveDi(riga, colonna));
    if (it == f.celle.end() || !it->second.formula || !it->second.formula->calcolabile) return;
    it->second.valore = formule::Valuta(*it->second.formula, *this, f);
}

void Cartella::Ricalcola() {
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
        Cella* cella;
        std::vector<std::tuple<Foglio*, Chiave, Cella*>> daLeggere;
        std::size_t prossimo = 0;
    };
    std::vector<Passo> pila;
    std::vector<formule::AreaLetta> aree;
    const uint32_t n = passo_;

    auto stato = [n](Cella& c) {
        if (c.passo != n) {
            c.passo = n;
            c.stato = StatoCalcolo::DaFare;
        }
        return c.stato;
    };
    auto entra = [&](Foglio* f, Chiave k, Cella* c) {
        c->stato = StatoCalcolo::InCorso;
        Passo p{f, c, {}, 0};
        aree.clear();
        if (c->formula->calcolabile) formule::AreeLette(*c->formula, *this, *f, aree);
        for (const auto& a : aree) {
            indice_.Aggiungi(a.foglio, a.area, {f, k, c});
            Foglio* g = const_cast<Foglio*>(a.foglio);
            Percorri(g->formule, a.area,
                     [&](Chiave letta) { p.daLeggere.emplace_back(g, letta, &g->celle.at(letta)); });
        }
        pila.push_back(std::move(p));
    };

    for (auto& foglio : fogli) {
        for (Chiave k : foglio->formule) {
            Cella& radice = foglio->celle.at(k);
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
    auto it = f.celle.find(ChiaveDi(riga, colonna));
    if (it != f.celle.end() && it->second.formula && it->second.sporca) CalcolaSporca(f, it->second);
}

void Cartella::CalcolaSporca(Foglio& foglio, Cella& cella) {
    ++passo_;
    const uint32_t n = passo_;
    struct Passo {
        Foglio* foglio;
        Cella* cella;
        std::vector<std::pair<Foglio*, Cella*>> daLeggere;  // the stale formulas it reads
        std::size_t prossimo = 0;
    };
    std::vector<Passo> pila;
    std::vector<formule::AreaLetta> aree;
    auto entra = [&](Foglio* f, Cella* c) {
        c->passo = n;
        c->stato = StatoCalcolo::InCorso;
        Passo p{f, c, {}, 0};
        aree.clear();
        if (c->formula->calcolabile) formule::AreeLette(*c->formula, *this, *f, aree);
        for (const auto& a : aree) {
            Foglio* g = const_cast<Foglio*>(a.foglio);
            Percorri(g->formule, a.area, [&](Chiave letta) {
                Cella* q = &g->celle.at(letta);
                if (q->sporca) p.daLeggere.emplace_back(g, q);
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

// ---- IndiceDipendenze ----

void IndiceDipendenze::Svuota() { fogli_.clear(); }

void IndiceDipendenze::Aggiungi(const Foglio* f, const Rettangolo& a, const Dipendente& d) {
    PerFoglio& p = fogli_[f];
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
    Percorri(p.celle, r, [&](const auto& voce) { lettori.push_back(voce.second); });
    for (auto c = p.colonne.lower_bound(r.colonna1); c != p.colonne.end() && c->first <= r.colonna2; ++c)
        for (const Intervallo& i : c->second)
            if (i.riga1 <= r.riga2 && i.riga2 >= r.riga1) lettori.push_back(i.d);
    for (const auto& [a, d] : p.larghe)
        if (a.riga1 <= r.riga2 && a.riga2 >= r.riga1 && a.colonna1 <= r.colonna2 && a.colonna2 >= r.colonna1)
            lettori.push_back(d);
}

} // namespace spreadsheet::dettaglio
