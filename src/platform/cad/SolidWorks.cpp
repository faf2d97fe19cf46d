// The SolidWorks stand-in: the application, the recording and its documents, and
// the objects that only name a part of a document (dimensions, the view, the
// selection manager). Features, curves and sketches are in the files beside.
#include "platform/cad/SolidWorks.h"

#include <cctype>

#include "platform/os/ClassiCreabili.h"
#include "platform/os/RegistroOggetti.h"

namespace cad::solidworks {

namespace {

constexpr int OggettoNonImpostato = 91;

// A rebuild stores the measured dimensions that the document's rebuild gives.
void Ricostruisci(DocumentoRegistrato& d) {
    ++d.ricostruzioni;
    if (!d.ricostruzione) return;
    for (const auto& [nome, valore] : d.ricostruzione(d.quote)) d.quote[nome] = valore;
}

} // namespace

// ---- what every object of a document does ----

void OggettoDelDocumento::Controlla() const {
    if (!documento_) runtime::Solleva(OggettoNonImpostato);
}

std::unique_lock<std::recursive_mutex> OggettoDelDocumento::Chiama(const char* operazione, Accesso accesso,
                                                                   std::vector<Argomento> argomenti) const {
    Controlla();
    std::unique_lock<std::recursive_mutex> blocco(r_->guardia_);
    r_->Registra({NomeOggetto(), operazione, accesso, std::move(argomenti)});
    return blocco;
}

// ---- Dimensione, Vista, GestoreSelezione ----

std::string Dimensione::NomeOggetto() const { return "quota " + nome_; }

double Dimensione::SystemValue() const {
    auto blocco = Chiama("SystemValue", Accesso::Lettura);
    return documento_->quote.at(nome_);
}

void Dimensione::SystemValue(double valore) const {
    auto blocco = Chiama("SystemValue", Accesso::Scrittura, {valore});
    documento_->quote[nome_] = valore;
}

std::string Vista::NomeOggetto() const { return "vista " + documento_->nome; }

void Vista::FrameState(int16_t stato) const {
    auto blocco = Chiama("FrameState", Accesso::Scrittura, {stato});
    documento_->frameState = stato;
}

std::string GestoreSelezione::NomeOggetto() const { return "gestore selezione " + documento_->nome; }

void GestoreSelezione::EnableContourSelection(bool attiva) const {
    auto blocco = Chiama("EnableContourSelection", Accesso::Scrittura, {attiva});
}

// ---- Documento: what is not about features or sketches ----

std::string Documento::NomeOggetto() const { return "documento " + documento_->nome; }

long Documento::GetType() const {
    auto blocco = Chiama("GetType", Accesso::Metodo);
    return documento_->tipo;
}

template <class Oggetto>
Oggetto Documento::Proprieta(const char* nome) const {
    auto blocco = Chiama(nome, Accesso::Lettura);
    return Oggetto(r_, documento_);
}

Vista Documento::ActiveView() const { return Proprieta<Vista>("ActiveView"); }
Estensione Documento::Extension() const { return Proprieta<Estensione>("Extension"); }
GestoreSelezione Documento::SelectionManager() const { return Proprieta<GestoreSelezione>("SelectionManager"); }
GestoreSchizzi Documento::SketchManager() const { return Proprieta<GestoreSchizzi>("SketchManager"); }
GestoreFeature Documento::FeatureManager() const { return Proprieta<GestoreFeature>("FeatureManager"); }

void Documento::ActivateSelectedFeature() const {
    auto blocco = Chiama("ActivateSelectedFeature", Accesso::Metodo);
    for (const Selezionato& s : documento_->selezione) documento_->attivati.push_back(s.nome);
}

Dimensione Documento::Parameter(const std::string& nome) const {
    auto blocco = Chiama("Parameter", Accesso::Metodo, {nome});
    if (!documento_->quote.count(nome)) return Dimensione();
    return Dimensione(r_, documento_, nome);
}

void Documento::EditRebuild() const {
    auto blocco = Chiama("EditRebuild", Accesso::Metodo);
    Ricostruisci(*documento_);
}

bool Documento::EditRebuild3() const {
    auto blocco = Chiama("EditRebuild3", Accesso::Metodo);
    Ricostruisci(*documento_);
    return true;
}

void Documento::ClearSelection2(bool tutto) const {
    auto blocco = Chiama("ClearSelection2", Accesso::Metodo, {tutto});
    documento_->selezione.clear();
}

void Documento::StartCall() const { auto blocco = Chiama("StartCall", Accesso::Metodo); }

void Documento::StartBox(double x1, double y1, double z1, double x2, double y2, double z2) const {
    auto blocco = Chiama("StartBox", Accesso::Metodo, {x1, y1, z1, x2, y2, z2});
}

void Documento::EndCall() const { auto blocco = Chiama("EndCall", Accesso::Metodo); }

void Documento::FinishCall() const { auto blocco = Chiama("FinishCall", Accesso::Metodo); }

void Documento::AfterDiscCall() const { auto blocco = Chiama("AfterDiscCall", Accesso::Metodo); }

void Documento::ShowNamedView2(const std::string& vista, long numero) const {
    auto blocco = Chiama("ShowNamedView2", Accesso::Metodo, {vista, numero});
}

// ---- Applicazione ----

std::unique_lock<std::recursive_mutex> Applicazione::Chiama(const char* operazione, Accesso accesso,
                                                            std::vector<Argomento> argomenti) const {
    if (!r_) runtime::Solleva(OggettoNonImpostato);
    std::unique_lock<std::recursive_mutex> blocco(r_->guardia_);
    r_->Registra({"SldWorks", operazione, accesso, std::move(argomenti)});
    return blocco;
}

Documento Applicazione::ActiveDoc() const {
    auto blocco = Chiama("ActiveDoc", Accesso::Lettura);
    if (!r_->attivo_) return Documento();
    return Documento(r_, r_->attivo_);
}

std::string Applicazione::GetUserPreferenceStringValue(long preferenza) const {
    auto blocco = Chiama("GetUserPreferenceStringValue", Accesso::Metodo, {preferenza});
    return preferenza == 8 ? r_->modelloParte_ : std::string();
}

Documento Applicazione::NewDocument(const std::string& modello, long formato, double larghezza,
                                    double altezza) const {
    auto blocco = Chiama("NewDocument", Accesso::Metodo, {modello, formato, larghezza, altezza});
    if (modello.empty() || modello != r_->modelloParte_) return Documento();
    int n = 1;
    auto usato = [&](const std::string& nome) {
        for (const auto& d : r_->documenti_)
            if (d->nome == nome) return true;
        return false;
    };
    while (usato("Parte" + std::to_string(n))) ++n;
    return Documento(r_, r_->NuovaParte("Parte" + std::to_string(n)));
}

void Applicazione::UserControl(bool valore) const { auto blocco = Chiama("UserControl", Accesso::Scrittura, {valore}); }

void Applicazione::CommandInProgress(bool valore) const {
    auto blocco = Chiama("CommandInProgress", Accesso::Scrittura, {valore});
}

Applicazione ApplicazioneInEsecuzione() { return os::OggettoAttivo<Applicazione>(ClasseApplicazione); }

Applicazione CreaApplicazione() { return os::CreaOggetto<Applicazione>(ClasseApplicazione); }

// ---- the recording ----

RegistrazioneSolidWorks::RegistrazioneSolidWorks() : Registrazione("SolidWorks") {}

std::shared_ptr<DocumentoRegistrato> RegistrazioneSolidWorks::NuovaParte(const std::string& nome) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    auto d = std::make_shared<DocumentoRegistrato>();
    d->nome = nome;
    d->tipo = TipoParte;
    const std::pair<const char*, const char*> iniziali[] = {
        {"Annotazioni", "DetailCabinet"},    {"Materiale <non specificato>", "MaterialFolder"},
        {"Piano frontale", "RefPlane"},      {"Piano superiore", "RefPlane"},
        {"Piano destro", "RefPlane"},        {"Origine", "OriginProfileFeature"}};
    for (const auto& [n, tipo] : iniziali) {
        auto f = std::make_shared<FeatureRegistrata>();
        f->nome = n;
        f->tipo = tipo;
        d->feature.push_back(f);
    }
    documenti_.push_back(d);
    attivo_ = d;
    return d;
}

std::shared_ptr<DocumentoRegistrato> RegistrazioneSolidWorks::ApriDocumento(const std::string& nome,
                                                                           std::vector<std::string> schizzi,
                                                                           Quote quote, Ricostruzione ricostruzione) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    auto d = NuovaParte(nome);
    for (const std::string& s : schizzi) {
        auto f = std::make_shared<FeatureRegistrata>();
        f->nome = s;
        f->tipo = "ProfileFeature";
        f->schizzo = std::make_shared<SchizzoRegistrato>();
        f->schizzo->piano = "Piano frontale";
        d->feature.push_back(f);
        SvuotaGruppo(Gruppo(*d, s));
    }
    d->quote = std::move(quote);
    d->ricostruzione = std::move(ricostruzione);
    return d;
}

std::shared_ptr<DocumentoRegistrato> RegistrazioneSolidWorks::ApriDisegno(const std::string& nome) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    auto d = std::make_shared<DocumentoRegistrato>();
    d->nome = nome;
    d->tipo = TipoDisegno;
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

std::vector<std::shared_ptr<DocumentoRegistrato>> RegistrazioneSolidWorks::Documenti() const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    return documenti_;
}

void RegistrazioneSolidWorks::ImpostaModelloParte(const std::string& modello) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    modelloParte_ = modello;
}

std::string RegistrazioneSolidWorks::ModelloParte() const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    return modelloParte_;
}

void RegistrazioneSolidWorks::SelezioniBooleane(bool booleane) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    selezioniBooleane_ = booleane;
}

Applicazione RegistrazioneSolidWorks::App() { return Applicazione(shared_from_this()); }

void RegistrazioneSolidWorks::RegistraInEsecuzione() { RegistraApplicazione(ClasseApplicazione, App()); }

void RegistrazioneSolidWorks::RevocaInEsecuzione() { RevocaApplicazione(ClasseApplicazione); }

std::string RegistrazioneSolidWorks::Gruppo(const DocumentoRegistrato& d, const std::string& schizzo) {
    return d.nome + "/" + schizzo;
}

std::string RegistrazioneSolidWorks::NomeLibero(DocumentoRegistrato& d, const std::string& prefisso, bool entita) {
    long& massimo = d.numerati[prefisso];
    auto conta = [&](const std::string& nome) {
        if (nome.size() <= prefisso.size() || nome.compare(0, prefisso.size(), prefisso) != 0) return;
        const std::string resto = nome.substr(prefisso.size());
        if (resto.size() > 9) return;
        for (char c : resto)
            if (!std::isdigit(static_cast<unsigned char>(c))) return;
        massimo = std::max(massimo, std::stol(resto));
    };
    for (const auto& f : d.feature) {
        if (!entita) conta(f->nome);
        else if (f->schizzo)
            for (const auto& e : f->schizzo->entita) conta(e->nome);
    }
    return prefisso + std::to_string(++massimo);
}

// ---- the state's look-ups ----

std::shared_ptr<FeatureRegistrata> DocumentoRegistrato::Feature(const std::string& n) const {
    for (const auto& f : feature)
        if (f->nome == n) return f;
    return nullptr;
}

std::shared_ptr<EntitaRegistrata> DocumentoRegistrato::Entita(const std::string& n) const {
    for (const auto& f : feature) {
        if (!f->schizzo) continue;
        for (const auto& e : f->schizzo->entita)
            if (e->nome == n) return e;
    }
    return nullptr;
}

std::shared_ptr<FeatureRegistrata> DocumentoRegistrato::SchizzoDi(const EntitaRegistrata& e) const {
    for (const auto& f : feature) {
        if (!f->schizzo) continue;
        for (const auto& x : f->schizzo->entita)
            if (x.get() == &e) return f;
    }
    return nullptr;
}

std::vector<std::string> DocumentoRegistrato::NomiFeature() const {
    std::vector<std::string> nomi;
    for (const auto& f : feature) nomi.push_back(f->nome);
    return nomi;
}

std::vector<std::string> DocumentoRegistrato::NomiSelezionati() const {
    std::vector<std::string> nomi;
    for (const auto& s : selezione) nomi.push_back(s.nome);
    return nomi;
}

} // namespace cad::solidworks
