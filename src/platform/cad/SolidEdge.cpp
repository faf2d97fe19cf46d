#include "platform/cad/SolidEdge.h"

#include "platform/cad/Json.h"
#include "platform/os/ClassiCreabili.h"
#include "platform/os/RegistroOggetti.h"

namespace cad::solidedge {

namespace {

constexpr int OggettoNonImpostato = 91;

Chiamata Per(std::string oggetto, std::string operazione, Accesso accesso, long id,
             std::vector<Argomento> argomenti = {}) {
    // Aggregate initialisation fills oggetto, operazione, accesso and argomenti in member order;
    // dispatch comes after fallita, so it is set apart and fallita stays false.
    Chiamata c{std::move(oggetto), std::move(operazione), accesso, std::move(argomenti)};
    c.dispatch = id;
    return c;
}

} // namespace

void OggettoSolidEdge::Controlla() const {
    // Raised before anything is logged, so a call on Nothing leaves no line in the log.
    if (!r_) runtime::Solleva(OggettoNonImpostato);
}

// ---- the sheet and its curves ----

void CollezioneCurve::AggiungiPerPunti(int32_t conteggio, const std::vector<double>& punti) const {
    Controlla();
    // The mutex is recursive because Registra and AggiungiFigura take it again; holding it keeps
    // the logged call and its curve together.
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    Chiamata c = Per("curve " + documento_->Gruppo(), "AggiungiPerPunti", Accesso::Metodo, dispatch::AggiungiPerPunti,
                     {conteggio, punti});
    // Each point takes two doubles: a buffer of 5 values allows at most 2 points, so a count of 3
    // is refused. Rifiuta never returns, so a refused call draws nothing.
    if (conteggio < 0 || static_cast<std::size_t>(conteggio) > punti.size() / 2)
        r_->Rifiuta(std::move(c), ErroreAutomazione, "Automation error");
    r_->Registra(std::move(c));
    // A count of 0 or 1 is logged but adds no figure, so no group is made for the sheet.
    if (conteggio < 2) return;
    Figura curva;
    curva.tipo = Figura::Tipo::Spline;
    // The buffer is in metres; the record keeps millimetres.
    for (int32_t i = 0; i < conteggio; ++i) curva.punti.push_back({punti[2 * i] * 1000, punti[2 * i + 1] * 1000});
    // For example, the pair (0.01, 0.02) becomes the point (10, 20), filed under the sheet's
    // group, such as Disegno1/Foglio1.
    r_->AggiungiFigura(documento_->Gruppo(), std::move(curva));
}

CollezioneCurve Foglio::Curve() const {
    Controlla();
    r_->Registra(Per("foglio " + documento_->Gruppo(), "Curve", Accesso::Lettura, dispatch::Curve));
    return CollezioneCurve(r_, documento_);
}

// ---- documents ----

Foglio Documento::FoglioAttivo() const {
    Controlla();
    Chiamata c = Per("documento " + documento_->nome, "FoglioAttivo", Accesso::Lettura, dispatch::FoglioAttivo);
    // A document of another kind has no sheet, so the read is logged as failed with 438.
    if (!documento_->Disegno()) r_->Rifiuta(std::move(c), runtime::ErrMembroNonSupportato,
                             runtime::DescrizioneErrore(runtime::ErrMembroNonSupportato));
    r_->Registra(std::move(c));
    return Foglio(r_, documento_);
}

Documento CollezioneDocumenti::Aggiungi(const std::string& tipo) const {
    Controlla();
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    Chiamata c = Per("documenti", "AggiungiDocumento", Accesso::Metodo, dispatch::AggiungiDocumento, {tipo});
    // Checked before logging: an unknown kind is logged as failed and no document is made.
    if (tipo != TipoDisegno && tipo != TipoParte) r_->Rifiuta(std::move(c), ErroreAutomazione, "Automation error");
    r_->Registra(std::move(c));
    return Documento(r_, r_->Nuovo(tipo));
}

// ---- the application ----

CollezioneDocumenti Applicazione::Documenti() const {
    Controlla();
    r_->Registra(Per("SolidEdge", "Documenti", Accesso::Lettura, dispatch::Documenti));
    return CollezioneDocumenti(r_);
}

void Applicazione::Visibile(bool visibile) const {
    Controlla();
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    r_->Registra(Per("SolidEdge", "Visibile", Accesso::Scrittura, dispatch::Visibile, {visibile}));
    // Set only after Registra returns, so a planned failure leaves the stored visibility as it
    // was.
    r_->visibile_ = visibile;
}

Documento Applicazione::DocumentoAttivo() const {
    Controlla();
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    r_->Registra(Per("SolidEdge", "DocumentoAttivo", Accesso::Lettura, dispatch::DocumentoAttivo));
    // A default handle is Nothing: any member called on it raises 91.
    if (!r_->attivo_) return Documento();
    return Documento(r_, r_->attivo_);
}

Applicazione ApplicazioneInEsecuzione() { return os::OggettoAttivo<Applicazione>(ClasseApplicazione); }

Applicazione CreaApplicazione() { return os::CreaOggetto<Applicazione>(ClasseApplicazione); }

// ---- the recording ----

RegistrazioneSolidEdge::RegistrazioneSolidEdge() : Registrazione("SolidEdge") {}

std::shared_ptr<DocumentoRegistrato> RegistrazioneSolidEdge::Nuovo(const std::string& tipo) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    auto d = std::make_shared<DocumentoRegistrato>();
    const bool disegno = tipo == TipoDisegno;
    // Numbering counts every document of either kind, closed ones too: a part then a drawing gives
    // Documento1, then Disegno2.
    d->nome = (disegno ? "Disegno" : "Documento") + std::to_string(documenti_.size() + 1);
    d->tipo = tipo;
    if (disegno) d->foglio = "Foglio1";
    documenti_.push_back(d);
    attivo_ = d;
    return d;
}

std::shared_ptr<DocumentoRegistrato> RegistrazioneSolidEdge::ApriDocumento(const std::string& tipo) {
    return Nuovo(tipo);
}

void RegistrazioneSolidEdge::ChiudiDocumenti() {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    // The documents stay in the list and in the record; only the active one is cleared.
    attivo_.reset();
}

std::shared_ptr<DocumentoRegistrato> RegistrazioneSolidEdge::DocumentoAttivo() const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    return attivo_;
}

std::vector<std::shared_ptr<DocumentoRegistrato>> RegistrazioneSolidEdge::Documenti() const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    return documenti_;
}

bool RegistrazioneSolidEdge::Avviata() const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    return avviata_;
}

bool RegistrazioneSolidEdge::Visibile() const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    return visibile_;
}

// shared_from_this needs the recording to be owned by a shared_ptr already; otherwise it throws
// std::bad_weak_ptr.
Applicazione RegistrazioneSolidEdge::App() { return Applicazione(shared_from_this()); }

void RegistrazioneSolidEdge::RegistraInEsecuzione() { RegistraApplicazione(ClasseApplicazione, App()); }

void RegistrazioneSolidEdge::RegistraInstallata() {
    // Weak, so the start function kept by the registration does not hold the recording; once the
    // recording is gone, a creation no longer marks anything started.
    std::weak_ptr<RegistrazioneSolidEdge> debole = weak_from_this();
    RegistraApplicazioneInstallata(ClasseApplicazione, App(), [debole] {
        if (auto r = debole.lock()) {
            std::lock_guard<std::recursive_mutex> blocco(r->guardia_);
            r->avviata_ = true;
        }
    });
}

void RegistrazioneSolidEdge::Revoca() { RevocaApplicazione(ClasseApplicazione); }

// Called with the recording locked, so the fields are read directly; documents are written in
// creation order, closed ones included, with a null sheet for those that are not drawings.
void RegistrazioneSolidEdge::ScriviStato(ScrittoreJson& j) const {
    j.InizioOggetto();
    j.Chiave("avviata");
    j.Booleano(avviata_);
    j.Chiave("visibile");
    j.Booleano(visibile_);
    j.Chiave("documento attivo");
    if (attivo_) j.Testo(attivo_->nome);
    else j.Nullo();
    j.Chiave("documenti");
    j.InizioLista();
    for (const auto& d : documenti_) {
        j.InizioOggetto();
        j.Chiave("nome");
        j.Testo(d->nome);
        j.Chiave("tipo");
        j.Testo(d->tipo);
        j.Chiave("foglio");
        if (d->Disegno()) j.Testo(d->foglio);
        else j.Nullo();
        j.FineOggetto();
    }
    j.FineLista();
    j.FineOggetto();
}

} // namespace cad::solidedge
