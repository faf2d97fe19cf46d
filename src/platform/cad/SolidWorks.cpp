#include "platform/cad/SolidWorks.h"

#include <algorithm>

#include "platform/cad/Json.h"
#include "platform/os/ClassiCreabili.h"

namespace cad::solidworks {

namespace {
constexpr int OggettoNonImpostato = 91;
} // namespace

void OggettoDelDocumento::Controlla() const {
    if (!documento_) runtime::Solleva(OggettoNonImpostato);
}

// ---- Dimensione ----

double Dimensione::SystemValue() const {
    Controlla();
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    r_->Registra({"quota " + nome_, "SystemValue", Accesso::Lettura, {}});
    return documento_->quote.at(nome_);
}

void Dimensione::SystemValue(double valore) const {
    Controlla();
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    r_->Registra({"quota " + nome_, "SystemValue", Accesso::Scrittura, {valore}});
    documento_->quote[nome_] = valore;
}

// ---- Vista and Estensione ----

void Vista::FrameState(int16_t stato) const {
    Controlla();
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    r_->Registra({"vista " + documento_->nome, "FrameState", Accesso::Scrittura, {stato}});
    documento_->frameState = stato;
}

bool Estensione::SelectByID2(const std::string& nome, const std::string& tipo, double x, double y, double z,
                             bool aggiungi, long marca, const Argomento& richiamo, long opzione) const {
    Controlla();
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    r_->Registra({"estensione " + documento_->nome,
                  "SelectByID2",
                  Accesso::Metodo,
                  {nome, tipo, x, y, z, aggiungi, marca, richiamo, opzione}});
    if (!aggiungi) documento_->selezione.clear();
    const auto& schizzi = documento_->schizzi;
    const bool trovato = tipo == "SKETCH" && std::find(schizzi.begin(), schizzi.end(), nome) != schizzi.end();
    if (trovato) documento_->selezione.push_back(nome);
    return trovato;
}

// ---- Documento ----

Vista Documento::ActiveView() const {
    Controlla();
    r_->Registra({Nome(), "ActiveView", Accesso::Lettura, {}});
    return Vista(r_, documento_);
}

Estensione Documento::Extension() const {
    Controlla();
    r_->Registra({Nome(), "Extension", Accesso::Lettura, {}});
    return Estensione(r_, documento_);
}

void Documento::ActivateSelectedFeature() const {
    Controlla();
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    r_->Registra({Nome(), "ActivateSelectedFeature", Accesso::Metodo, {}});
    for (const std::string& nome : documento_->selezione) documento_->attivati.push_back(nome);
}

Dimensione Documento::Parameter(const std::string& nome) const {
    Controlla();
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    r_->Registra({Nome(), "Parameter", Accesso::Metodo, {nome}});
    if (!documento_->quote.count(nome)) return Dimensione();
    return Dimensione(r_, documento_, nome);
}

bool Documento::EditRebuild3() const {
    Controlla();
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    r_->Registra({Nome(), "EditRebuild3", Accesso::Metodo, {}});
    ++documento_->ricostruzioni;
    if (documento_->ricostruzione) {
        for (const auto& [nome, valore] : documento_->ricostruzione(documento_->quote))
            documento_->quote[nome] = valore;
    }
    return true;
}

void Documento::ClearSelection2(bool tutto) const {
    Controlla();
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    r_->Registra({Nome(), "ClearSelection2", Accesso::Metodo, {tutto}});
    documento_->selezione.clear();
}

// ---- Applicazione ----

Documento Applicazione::ActiveDoc() const {
    if (!r_) runtime::Solleva(OggettoNonImpostato);
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    r_->Registra({"SldWorks", "ActiveDoc", Accesso::Lettura, {}});
    if (!r_->attivo_) return Documento();
    return Documento(r_, r_->attivo_);
}

Applicazione CreaApplicazione() { return os::CreaOggetto<Applicazione>(ClasseApplicazione); }

// ---- the recording ----

RegistrazioneSolidWorks::RegistrazioneSolidWorks() : Registrazione("SolidWorks") {}

std::shared_ptr<DocumentoRegistrato> RegistrazioneSolidWorks::ApriDocumento(const std::string& nome,
                                                                           std::vector<std::string> schizzi,
                                                                           Quote quote, Ricostruzione ricostruzione) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    auto d = std::make_shared<DocumentoRegistrato>();
    d->nome = nome;
    d->schizzi = std::move(schizzi);
    d->quote = std::move(quote);
    d->ricostruzione = std::move(ricostruzione);
    documenti_.push_back(d);
    attivo_ = d;
    return d;
}

void RegistrazioneSolidWorks::ChiudiDocumenti() {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    attivo_.reset();
}

std::shared_ptr<DocumentoRegistrato> RegistrazioneSolidWorks::DocumentoAttivo() const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    return attivo_;
}

Applicazione RegistrazioneSolidWorks::App() { return Applicazione(shared_from_this()); }

void RegistrazioneSolidWorks::RegistraInEsecuzione() { RegistraApplicazione(ClasseApplicazione, App()); }

void RegistrazioneSolidWorks::RevocaInEsecuzione() { RevocaApplicazione(ClasseApplicazione); }

void RegistrazioneSolidWorks::ScriviStato(ScrittoreJson& j) const {
    j.InizioOggetto();
    j.Chiave("documento attivo");
    if (attivo_) j.Testo(attivo_->nome);
    else j.Nullo();
    j.Chiave("documenti");
    j.InizioLista();
    for (const auto& d : documenti_) {
        j.InizioOggetto();
        j.Chiave("nome");
        j.Testo(d->nome);
        j.Chiave("schizzi");
        j.InizioLista();
        for (const std::string& s : d->schizzi) j.Testo(s);
        j.FineLista();
        j.Chiave("quote");
        j.InizioOggetto();
        for (const auto& [nome, valore] : d->quote) {
            j.Chiave(nome);
            j.Numero(valore);
        }
        j.FineOggetto();
        j.Chiave("selezione");
        j.InizioLista();
        for (const std::string& s : d->selezione) j.Testo(s);
        j.FineLista();
        j.Chiave("frameState");
        j.Intero(d->frameState);
        j.Chiave("ricostruzioni");
        j.Intero(d->ricostruzioni);
        j.FineOggetto();
    }
    j.FineLista();
    j.FineOggetto();
}

} // namespace cad::solidworks
