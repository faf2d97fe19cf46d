// The SolidWorks stand-in's selections of entities and sketches: select-data
// objects, the selected object, a sketch's segments and points.
#include "platform/cad/SolidWorks.h"

namespace cad::solidworks {

namespace {

// A present DatiSelezione is recorded as a reference by its number, and an absent one as an empty
// Argomento.
Argomento Dati(const DatiSelezione& dati) {
    return dati ? Argomento(Argomento::Riferimento{"dati selezione " + std::to_string(dati.Numero())}) : Argomento();
}

void Seleziona(DocumentoRegistrato& d, const std::string& nome, bool aggiungi) {
    // aggiungi false replaces the selection and true appends to it. Nothing checks for duplicates,
    // so the same name can be listed twice.
    if (!aggiungi) d.selezione.clear();
    d.selezione.push_back({nome, 0});
}

// These are the types with a start and an end, for which Punti makes point entities. Circles and
// points have none.
bool HaEstremi(const EntitaRegistrata& e) {
    return e.tipo == EntitaRegistrata::Tipo::Linea || e.tipo == EntitaRegistrata::Tipo::Arco ||
           e.tipo == EntitaRegistrata::Tipo::Spline;
}

} // namespace

// ---- select-data objects and the selected object ----

std::string DatiSelezione::NomeOggetto() const { return "dati selezione " + std::to_string(numero_); }

DatiSelezione GestoreSelezione::CreateSelectData() const {
    auto blocco = Chiama("CreateSelectData", Accesso::Metodo);
    // Each call takes the next number from a counter kept on the recording, so numbers are not
    // reused across documents.
    return DatiSelezione(r_, documento_, ++r_->datiSelezione_);
}

Feature GestoreSelezione::GetSelectedObject6(long indice, long marca) const {
    auto blocco = Chiama("GetSelectedObject6", Accesso::Metodo, {indice, marca});
    const auto& selezione = documento_->selezione;
    // indice counts from 1, so 1 is the first selected. 0, a negative value or one past the end
    // give an empty Feature, and marca is only recorded.
    if (indice < 1 || static_cast<std::size_t>(indice) > selezione.size()) return Feature();
    auto f = documento_->Feature(selezione[static_cast<std::size_t>(indice) - 1].nome);
    // A selected entity, as opposed to a feature, also gives an empty Feature.
    if (!f) return Feature();
    return Feature(r_, documento_, f);
}

// ---- entities ----

bool EntitaSchizzo::Select4(bool aggiungi, DatiSelezione& dati) const {
    auto blocco = Chiama("Select4", Accesso::Metodo, {aggiungi, Dati(dati)});
    // An entity taken out of its sketch can no longer be selected.
    if (documento_->Entita(e_->nome) != e_) return false;
    Seleziona(*documento_, e_->nome, aggiungi);
    return true;
}

bool EntitaSchizzo::Select2(bool aggiungi, const DatiSelezione& dati) const {
    auto blocco = Chiama("Select2", Accesso::Metodo, {aggiungi, Dati(dati)});
    // This makes the same check as Select4; dati is only recorded.
    if (documento_->Entita(e_->nome) != e_) return false;
    Seleziona(*documento_, e_->nome, aggiungi);
    return true;
}

// ---- a sketch's own selection, segments and points ----

bool Schizzo::Select4(bool aggiungi, DatiSelezione& dati) const {
    auto blocco = Chiama("Select4", Accesso::Metodo, {aggiungi, Dati(dati)});
    // The sketch must still be in the document under its name. An object whose feature was
    // replaced or removed is refused.
    if (documento_->Feature(f_->nome) != f_) return false;
    Seleziona(*documento_, f_->nome, aggiungi);
    return true;
}

std::vector<EntitaSchizzo> Schizzo::GetSketchSegments() const {
    auto blocco = Chiama("GetSketchSegments", Accesso::Metodo);
    std::vector<EntitaSchizzo> segmenti;
    // Segments are all entities except points, in sketch order.
    for (const auto& e : f_->schizzo->entita)
        if (e->tipo != EntitaRegistrata::Tipo::Punto) segmenti.push_back(EntitaSchizzo(r_, documento_, e));
    return segmenti;
}

std::vector<EntitaSchizzo> Schizzo::Punti() const {
    DocumentoRegistrato& d = *documento_;
    auto& entita = f_->schizzo->entita;
    // The ends first made into points of their own, after what is drawn.
    const std::size_t disegnate = entita.size();
    // Only the entities present at the start are examined, so the points appended below are not
    // visited. Once estremi is filled, an entity never gets end points again.
    for (std::size_t i = 0; i < disegnate; ++i) {
        const auto e = entita[i];
        if (!HaEstremi(*e) || !e->estremi.empty() || e->punti.empty()) continue;
        // An arc's ends are punti[1] and punti[2], because punti[0] is its centre. A line or
        // spline uses its first and last points.
        const Punto3 inizio = e->tipo == EntitaRegistrata::Tipo::Arco ? e->punti[1] : e->punti.front();
        const Punto3 fine = e->tipo == EntitaRegistrata::Tipo::Arco ? e->punti[2] : e->punti.back();
        for (const Punto3& p : {inizio, fine}) {
            auto punto = std::make_shared<EntitaRegistrata>();
            punto->tipo = EntitaRegistrata::Tipo::Punto;
            punto->nome = RegistrazioneSolidWorks::NomeLibero(d, "Punto", true);
            punto->punti = {p};
            entita.push_back(punto);
            // Example: Linea1 gets two new Punto entities appended to the sketch, and their names
            // are kept in its estremi in the order start, end.
            e->estremi.push_back(punto->nome);
        }
    }
    std::vector<EntitaSchizzo> punti;
    // All point entities are returned, including end points made by earlier calls and points drawn
    // directly.
    for (const auto& e : entita)
        if (e->tipo == EntitaRegistrata::Tipo::Punto) punti.push_back(EntitaSchizzo(r_, documento_, e));
    return punti;
}

std::vector<EntitaSchizzo> Schizzo::GetSketchPoints2() const {
    auto blocco = Chiama("GetSketchPoints2", Accesso::Metodo);
    return Punti();
}

std::vector<EntitaSchizzo> Schizzo::GetSketchPoints() const {
    auto blocco = Chiama("GetSketchPoints", Accesso::Metodo);
    // This runs the same path as GetSketchPoints2, so both give the same points and create the
    // same missing end points.
    return Punti();
}

Schizzo Feature::GetSpecificFeature2() const {
    auto blocco = Chiama("GetSpecificFeature2", Accesso::Metodo);
    // A feature that is not a sketch gives an empty Schizzo.
    if (!f_->schizzo) return Schizzo();
    return Schizzo(r_, documento_, f_);
}

// ---- user preference toggles ----

bool Applicazione::GetUserPreferenceToggle(long preferenza) const {
    auto blocco = Chiama("GetUserPreferenceToggle", Accesso::Metodo, {preferenza});
    const auto i = r_->preferenze_.find(preferenza);
    // A preference never set reads as false.
    return i != r_->preferenze_.end() && i->second;
}

void Applicazione::SetUserPreferenceToggle(long preferenza, bool valore) const {
    auto blocco = Chiama("SetUserPreferenceToggle", Accesso::Metodo, {preferenza, valore});
    // This writes the same map that ImpostaPreferenza sets, but with the call recorded.
    r_->preferenze_[preferenza] = valore;
}

void RegistrazioneSolidWorks::ImpostaPreferenza(long preferenza, bool valore) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    // This sets a preference without recording a call, under guardia_.
    preferenze_[preferenza] = valore;
}

bool RegistrazioneSolidWorks::Preferenza(long preferenza) const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    const auto i = preferenze_.find(preferenza);
    return i != preferenze_.end() && i->second;
}

} // namespace cad::solidworks
