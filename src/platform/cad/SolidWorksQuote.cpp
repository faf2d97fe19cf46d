// The SolidWorks stand-in's dimensions between selected entities, the removal of
// a relation and line styles.
#include <algorithm>
#include <cmath>

#include "platform/cad/SolidWorks.h"

namespace cad::solidworks {

namespace {

// The selected entities that a dimension can be taken between, in the order selected.
std::vector<std::shared_ptr<EntitaRegistrata>> EntitaSelezionate(const DocumentoRegistrato& d) {
    // Entities whose name no longer resolves, or that have no points, are left out, so the result
    // can be shorter than the selection. A name selected twice appears twice.
    std::vector<std::shared_ptr<EntitaRegistrata>> scelte;
    for (const Selezionato& s : d.selezione)
        if (auto e = d.Entita(s.nome); e && !e->punti.empty()) scelte.push_back(e);
    return scelte;
}

} // namespace

std::string QuotaVisualizzata::NomeOggetto() const { return "quota visualizzata " + q_->nome; }

void QuotaVisualizzata::PrimoInterruttore(bool valore) const {
    auto blocco = Chiama("PrimoInterruttore", Accesso::Scrittura, {valore});
    q_->interruttore1 = valore;
}

void QuotaVisualizzata::SecondoInterruttore(bool valore) const {
    auto blocco = Chiama("SecondoInterruttore", Accesso::Scrittura, {valore});
    q_->interruttore2 = valore;
}

void QuotaVisualizzata::SetText(int16_t posizione, const std::string& testo) const {
    auto blocco = Chiama("SetText", Accesso::Metodo, {posizione, testo});
    q_->testo = testo;
}

void QuotaVisualizzata::Finitura(long a, long b, long c, long d) const {
    auto blocco = Chiama("Finitura", Accesso::Metodo, {a, b, c, d});
    // The four values are kept as given and in the same order, so finitura holds four entries once
    // this has run.
    q_->finitura = {a, b, c, d};
}

namespace {

// Only the first two selected entities that have points are used, and any further ones are
// ignored. With fewer than two, nothing is added and null is returned. Each end of the dimension
// is the first point of its entity.
std::shared_ptr<QuotaRegistrata> NuovaQuota(DocumentoRegistrato& d, bool orizzontale, double x, double y, double z) {
    const auto scelte = EntitaSelezionate(d);
    if (scelte.size() < 2) return nullptr;
    const Punto3 &p1 = scelte[0]->punti.front(), &p2 = scelte[1]->punti.front();
    auto q = std::make_shared<QuotaRegistrata>();
    // The name comes from the count of shown dimensions plus one. With two already shown, the new
    // one is "D3".
    q->nome = "D" + std::to_string(d.quoteVisualizzate.size() + 1);
    q->orizzontale = orizzontale;
    q->tra = {scelte[0]->nome, scelte[1]->nome};
    // Example: first points (0.01, 0.02) and (0.05, -0.01) give 0.04 horizontally and 0.03
    // vertically. The value is always non-negative.
    q->valore = orizzontale ? std::fabs(p2.x - p1.x) : std::fabs(p2.y - p1.y);
    q->posizione = {x, y, z};
    // The sketch name is recorded only when a sketch is open; otherwise schizzo stays "".
    if (d.schizzoInModifica) q->schizzo = d.schizzoInModifica->nome;
    d.quoteVisualizzate.push_back(q);
    return q;
}

} // namespace

QuotaVisualizzata Documento::AddHorizontalDimension2(double x, double y, double z) const {
    auto blocco = Chiama("AddHorizontalDimension2", Accesso::Metodo, {x, y, z});
    auto q = NuovaQuota(*documento_, true, x, y, z);
    // An empty QuotaVisualizzata means fewer than two usable entities were selected.
    return q ? QuotaVisualizzata(r_, documento_, q) : QuotaVisualizzata();
}

QuotaVisualizzata Documento::AddVerticalDimension2(double x, double y, double z) const {
    auto blocco = Chiama("AddVerticalDimension2", Accesso::Metodo, {x, y, z});
    auto q = NuovaQuota(*documento_, false, x, y, z);
    return q ? QuotaVisualizzata(r_, documento_, q) : QuotaVisualizzata();
}

bool Documento::SketchConstraintsDel(long indice, const std::string& relazione) const {
    // indice is passed only to the recorded call. The removal acts on every selected entity that
    // has points.
    auto blocco = Chiama("SketchConstraintsDel", Accesso::Metodo, {indice, relazione});
    bool tolta = false;
    for (const auto& e : EntitaSelezionate(*documento_)) {
        const auto prima = e->relazioni.size();
        // Every equal copy of the relation is removed, not just the first one.
        std::erase(e->relazioni, relazione);
        // The result is true as soon as any entity lost at least one copy.
        tolta = tolta || e->relazioni.size() != prima;
    }
    return tolta;
}

bool Documento::SetLineStyle(const std::string& stile) const {
    auto blocco = Chiama("SetLineStyle", Accesso::Metodo, {stile});
    const auto scelte = EntitaSelezionate(*documento_);
    // Selected entities without points are not restyled. The result is false when no selected
    // entity qualifies.
    for (const auto& e : scelte) e->stileLinea = stile;
    return !scelte.empty();
}

} // namespace cad::solidworks
