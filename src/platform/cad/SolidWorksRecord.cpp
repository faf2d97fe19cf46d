// The SolidWorks stand-in's state in the record: the documents with their
// features, the sketches with their entities, the selection and the dimensions.
#include "platform/cad/Json.h"
#include "platform/cad/SolidWorks.h"

namespace cad::solidworks {

namespace {

// Gives the lowercase type name written into the record, and "" for any value outside the enum.
const char* NomeTipo(EntitaRegistrata::Tipo t) {
    switch (t) {
    case EntitaRegistrata::Tipo::Linea: return "linea";
    case EntitaRegistrata::Tipo::Arco: return "arco";
    case EntitaRegistrata::Tipo::Cerchio: return "cerchio";
    case EntitaRegistrata::Tipo::Spline: return "spline";
    case EntitaRegistrata::Tipo::Punto: return "punto";
    }
    return "";
}

// Each point is written as a three-number list [x, y, z] inside an outer list. An empty vector is
// written as [].
void ScriviPunti(ScrittoreJson& j, const std::vector<Punto3>& punti) {
    j.InizioLista();
    for (const Punto3& p : punti) {
        j.InizioLista();
        j.Numero(p.x);
        j.Numero(p.y);
        j.Numero(p.z);
        j.FineLista();
    }
    j.FineLista();
}

void ScriviTesti(ScrittoreJson& j, const std::vector<std::string>& testi) {
    j.InizioLista();
    for (const std::string& t : testi) j.Testo(t);
    j.FineLista();
}

// What only some entities have: a line style, an equation.
void ScriviAggiunte(ScrittoreJson& j, const EntitaRegistrata& e) {
    // These keys are written only when present, so an entity with the ordinary line style has no
    // "stile" key.
    if (!e.stileLinea.empty()) {
        j.Chiave("stile");
        j.Testo(e.stileLinea);
    }
    if (e.equazione) {
        const auto& q = *e.equazione;
        j.Chiave("equazione");
        // The five texts are written in the fixed order x, y, z, inizio, fine. They are followed
        // by the options piana, n1, n2, n3, b1, b2, each written by its own Argomento.
        ScriviTesti(j, {q.x, q.y, q.z, q.inizio, q.fine});
        j.Chiave("opzioni");
        j.InizioLista();
        for (const Argomento& a : {Argomento(q.piana), Argomento(q.n1), Argomento(q.n2), Argomento(q.n3),
                                   Argomento(q.b1), Argomento(q.b2)})
            a.ScriviJson(j);
        j.FineLista();
    }
}

void ScriviFeature(ScrittoreJson& j, const FeatureRegistrata& f) {
    j.InizioOggetto();
    j.Chiave("nome");
    j.Testo(f.nome);
    j.Chiave("tipo");
    j.Testo(f.tipo);
    // Only a sketch feature writes a plane and an entity list. Each entity gives its name, type,
    // points and relations, then its optional keys.
    if (f.schizzo) {
        j.Chiave("piano");
        j.Testo(f.schizzo->piano);
        j.Chiave("entita");
        j.InizioLista();
        for (const auto& e : f.schizzo->entita) {
            j.InizioOggetto();
            j.Chiave("nome");
            j.Testo(e->nome);
            j.Chiave("tipo");
            j.Testo(NomeTipo(e->tipo));
            j.Chiave("punti");
            ScriviPunti(j, e->punti);
            j.Chiave("relazioni");
            ScriviTesti(j, e->relazioni);
            ScriviAggiunte(j, *e);
            j.FineOggetto();
        }
        j.FineLista();
    }
    if (!f.punti.empty()) {
        j.Chiave("punti");
        ScriviPunti(j, f.punti);
    }
    if (!f.file.empty()) {
        j.Chiave("file");
        j.Testo(f.file);
    }
    // spessore is written only together with profili, so a feature with no profiles has no
    // thickness in the record, even if spessore is set.
    if (!f.profili.empty()) {
        j.Chiave("profili");
        ScriviTesti(j, f.profili);
        j.Chiave("spessore");
        j.Numero(f.spessore);
    }
    // The arguments of a boss or cut are written only when the sketch it was made from is known.
    if (!f.schizzoUsato.empty()) {
        j.Chiave("schizzo");
        j.Testo(f.schizzoUsato);
        j.Chiave("argomenti");
        j.InizioLista();
        for (const Argomento& a : f.argomenti) a.ScriviJson(j);
        j.FineLista();
    }
    j.FineOggetto();
}

// The dimensions shown: between which entities, measured value, text shown.
void ScriviQuote(ScrittoreJson& j, const DocumentoRegistrato& d) {
    j.Chiave("quote visualizzate");
    j.InizioLista();
    for (const auto& q : d.quoteVisualizzate) {
        j.InizioOggetto();
        j.Chiave("nome");
        j.Testo(q->nome);
        j.Chiave("verso");
        j.Testo(q->orizzontale ? "orizzontale" : "verticale");
        j.Chiave("tra");
        ScriviTesti(j, q->tra);
        j.Chiave("valore");
        j.Numero(q->valore);
        j.Chiave("testo");
        j.Testo(q->testo);
        j.Chiave("posizione");
        // The text position is written as a list holding one point, the same shape as an entity's
        // points.
        ScriviPunti(j, {q->posizione});
        j.FineOggetto();
    }
    j.FineLista();
}

void ScriviDocumento(ScrittoreJson& j, const DocumentoRegistrato& d) {
    j.InizioOggetto();
    j.Chiave("nome");
    j.Testo(d.nome);
    j.Chiave("tipo");
    j.Intero(d.tipo);
    j.Chiave("feature");
    j.InizioLista();
    for (const auto& f : d.feature) ScriviFeature(j, *f);
    j.FineLista();
    j.Chiave("schizzo in modifica");
    // This is null when no sketch is open for editing.
    if (d.schizzoInModifica) j.Testo(d.schizzoInModifica->nome);
    else j.Nullo();
    j.Chiave("selezione");
    // The selection is written as names only, in the order selected.
    ScriviTesti(j, d.NomiSelezionati());
    j.Chiave("quote");
    j.InizioOggetto();
    // std::map iterates in key order, so dimensions are written sorted by name, whatever order
    // they were set in.
    for (const auto& [nome, valore] : d.quote) {
        j.Chiave(nome);
        j.Numero(valore);
    }
    j.FineOggetto();
    // The "quote visualizzate" key appears only when at least one shown dimension exists.
    if (!d.quoteVisualizzate.empty()) ScriviQuote(j, d);
    j.Chiave("frameState");
    j.Intero(d.frameState);
    j.Chiave("ricostruzioni");
    j.Intero(d.ricostruzioni);
    if (!d.proprieta.empty()) {
        j.Chiave("proprieta");
        j.InizioOggetto();
        // Only the evaluated text of each property is written; the text as typed does not reach
        // the record.
        for (const auto& [nome, p] : d.proprieta) {
            j.Chiave(nome);
            j.Testo(p.valutato);
        }
        j.FineOggetto();
    }
    j.FineOggetto();
}

} // namespace

// The top level holds the active document's name (or null), the part template, and every document
// in its stored order.
void RegistrazioneSolidWorks::ScriviStato(ScrittoreJson& j) const {
    j.InizioOggetto();
    j.Chiave("documento attivo");
    if (attivo_) j.Testo(attivo_->nome);
    else j.Nullo();
    j.Chiave("modello parte");
    j.Testo(modelloParte_);
    j.Chiave("documenti");
    j.InizioLista();
    for (const auto& d : documenti_) ScriviDocumento(j, *d);
    j.FineLista();
    j.FineOggetto();
}

} // namespace cad::solidworks
