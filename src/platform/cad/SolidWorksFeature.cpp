// The SolidWorks stand-in's feature tree: features and their definitions, curves
// through points, selection by name, bosses and cuts.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/cad/SolidWorks.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/UsciteInSospeso.h"

namespace cad::solidworks {

namespace {

// Type of a plain sketch feature; 3D sketches use "3DProfileFeature".
constexpr const char* TipoSchizzo = "ProfileFeature";
// Type given to each curve made by InsertCurveFile or by InsertCurveFileEnd, and the only type
// LoadPointsFromFile accepts.
constexpr const char* TipoCurva = "CurveInFile";

// The feature types a selection by name of that kind finds.
bool TipoSelezionabile(const std::string& tipoSelezione, const std::string& tipoFeature) {
    // An unknown selection type matches nothing, so SelectByID2 then selects nothing. Example:
    // "SKETCH" finds both 2D and 3D sketches, and "BODYFEATURE" finds Thicken, Extrusion and Cut.
    if (tipoSelezione == "SKETCH") return tipoFeature == TipoSchizzo || tipoFeature == "3DProfileFeature";
    if (tipoSelezione == "PLANE") return tipoFeature == "RefPlane";
    if (tipoSelezione == "REFERENCECURVES") return tipoFeature == TipoCurva;
    if (tipoSelezione == "REFSURFACE") return tipoFeature == "RefSurface";
    if (tipoSelezione == "BODYFEATURE") return tipoFeature == "Thicken" || tipoFeature == "Extrusion" || tipoFeature == "Cut";
    return false;
}

// Appends the curve at the end of the tree. The caller picks the name and the file, which is empty
// when the points came from the begin/point/end calls.
std::shared_ptr<FeatureRegistrata> NuovaCurva(DocumentoRegistrato& d, std::vector<Punto3> punti, std::string file,
                                               const std::string& nome) {
    auto f = std::make_shared<FeatureRegistrata>();
    f->nome = nome;
    f->tipo = TipoCurva;
    f->punti = std::move(punti);
    f->file = std::move(file);
    d.feature.push_back(f);
    return f;
}

} // namespace

// Each line holds X Y Z in millimetres, split on whitespace, and becomes one point in metres;
// blank lines are skipped. A non-numeric field, or a line without exactly three values, fails the
// whole file. punti is overwritten only on success. Example: "10 20 0" becomes (0.01, 0.02, 0).
bool LeggiFileCurva(const std::string& percorso, std::vector<Punto3>& punti) {
    // A curve file the running command has just written is read as it wrote it.
    std::ifstream in(runtime::PercorsoDaLeggere(percorso), std::ios::binary);
    if (!in) return false;
    std::vector<Punto3> letti;
    std::string riga;
    while (std::getline(in, riga)) {
        // Drops a trailing carriage return, so files with CRLF line ends parse the same.
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        std::istringstream campi(riga);
        std::vector<double> valori;
        for (std::string campo; campi >> campo;) {
            double v = 0;
            if (!runtime::LeggeComeNumero(campo, &v)) return false;
            valori.push_back(v);
        }
        if (valori.empty()) continue;
        if (valori.size() != 3) return false;
        letti.push_back({valori[0] / 1000, valori[1] / 1000, valori[2] / 1000});
    }
    // Reaching the end of the file sets fail but not bad, so only a real read error rejects the
    // points here.
    if (in.bad()) return false;
    punti = std::move(letti);
    return true;
}

// ---- Feature ----

std::string Feature::NomeOggetto() const { return "feature " + f_->nome; }

// Finds this feature's place by pointer identity. The last feature, or one no longer in the tree,
// has no next feature and gives an empty Feature.
Feature Feature::GetNextFeature() const {
    auto blocco = Chiama("GetNextFeature", Accesso::Metodo);
    const auto& tutte = documento_->feature;
    for (std::size_t i = 0; i + 1 < tutte.size(); ++i)
        if (tutte[i] == f_) return Feature(r_, documento_, tutte[i + 1]);
    return Feature();
}

std::string Feature::GetTypeName2() const {
    auto blocco = Chiama("GetTypeName2", Accesso::Metodo);
    return f_->tipo;
}

std::string Feature::Name() const {
    auto blocco = Chiama("Name", Accesso::Lettura);
    return f_->nome;
}

void Feature::Name(const std::string& nome) const {
    auto blocco = Chiama("Name", Accesso::Scrittura, {nome});
    // Copied because f_->nome is overwritten before the references to the old name are updated.
    const std::string vecchio = f_->nome;
    // A rename is ignored when the name is unchanged, empty or already used by a feature, which
    // keeps names unique. Otherwise every reference by name follows it: selections, the sketch
    // used by bosses and cuts, profile lists and, for sketches, the record group.
    if (nome == vecchio || nome.empty() || documento_->Feature(nome)) return;
    f_->nome = nome;
    for (Selezionato& s : documento_->selezione)
        if (s.nome == vecchio) s.nome = nome;
    for (const auto& f : documento_->feature) {
        if (f->schizzoUsato == vecchio) f->schizzoUsato = nome;
        std::replace(f->profili.begin(), f->profili.end(), vecchio, nome);
    }
    if (f_->schizzo)
        r_->RinominaGruppo(RegistrazioneSolidWorks::Gruppo(*documento_, vecchio),
                           RegistrazioneSolidWorks::Gruppo(*documento_, nome));
}

// Without aggiungi the selection is replaced. The result is always true, and selecting an already
// selected feature adds a second entry.
bool Feature::Select2(bool aggiungi, long marca) const {
    auto blocco = Chiama("Select2", Accesso::Metodo, {aggiungi, marca});
    if (!aggiungi) documento_->selezione.clear();
    documento_->selezione.push_back({f_->nome, marca});
    return true;
}

DefinizioneFeature Feature::GetDefinition() const {
    auto blocco = Chiama("GetDefinition", Accesso::Metodo);
    return DefinizioneFeature(r_, documento_, f_);
}

bool Feature::ModifyDefinition(const DefinizioneFeature& definizione, const Documento& documento,
                               const Argomento& componente) const {
    // An empty document or definition is logged as an empty argument instead of a name.
    const Argomento nomeDocumento = documento ? Argomento(documento.documento_->nome) : Argomento();
    const Argomento nomeDefinizione = definizione ? Argomento(definizione.f_->nome) : Argomento();
    auto blocco = Chiama("ModifyDefinition", Accesso::Metodo, {nomeDefinizione, nomeDocumento, componente});
    // Only a definition taken from this same feature is accepted. The points, file and thickness
    // edited in its copy reach the feature only here.
    if (!definizione || definizione.f_ != f_) return false;
    f_->punti = definizione.copia_->punti;
    f_->file = definizione.copia_->file;
    f_->spessore = definizione.copia_->spessore;
    return true;
}

// ---- DefinizioneFeature and Schizzo ----

DefinizioneFeature::DefinizioneFeature(std::shared_ptr<RegistrazioneSolidWorks> r,
                                       std::shared_ptr<DocumentoRegistrato> d, std::shared_ptr<FeatureRegistrata> f)
    : OggettoDelDocumento(std::move(r), std::move(d)), f_(std::move(f)),
      copia_(std::make_shared<Copia>(Copia{f_->punti, f_->file, f_->spessore})) {}

std::string DefinizioneFeature::NomeOggetto() const { return "definizione " + f_->nome; }

// Anything but a curve feature raises ErrMembroNonSupportato. An unreadable file, or one with
// fewer than two points, returns false and leaves the copy as it was. Loaded points stay in the
// copy until ModifyDefinition applies them.
bool DefinizioneFeature::LoadPointsFromFile(const std::string& percorso) const {
    auto blocco = Chiama("LoadPointsFromFile", Accesso::Metodo, {percorso});
    if (f_->tipo != TipoCurva) runtime::Solleva(runtime::ErrMembroNonSupportato);
    std::vector<Punto3> punti;
    if (!LeggiFileCurva(percorso, punti) || punti.size() < 2) return false;
    copia_->punti = std::move(punti);
    copia_->file = percorso;
    return true;
}

std::string Schizzo::NomeOggetto() const { return "schizzo " + f_->nome; }

Feature Schizzo::ComeFeature() const {
    // An empty sketch gives an empty Feature rather than one holding null pointers.
    if (!*this) return Feature();
    return Feature(r_, documento_, f_);
}

// ---- Documento: the feature tree and curves ----

Feature Documento::FirstFeature() const {
    auto blocco = Chiama("FirstFeature", Accesso::Metodo);
    if (documento_->feature.empty()) return Feature();
    return Feature(r_, documento_, documento_->feature.front());
}

Feature Documento::FeatureByName(const std::string& nome) const {
    auto blocco = Chiama("FeatureByName", Accesso::Metodo, {nome});
    auto f = documento_->Feature(nome);
    // An unknown name gives an empty Feature.
    if (!f) return Feature();
    return Feature(r_, documento_, f);
}

bool Documento::InsertCurveFile(const std::string& percorso) const {
    auto blocco = Chiama("InsertCurveFile", Accesso::Metodo, {percorso});
    std::vector<Punto3> punti;
    // A curve needs at least two points, so a shorter or unreadable file adds nothing. The new
    // feature keeps the path and gets a free name built from the prefix Curva.
    if (!LeggiFileCurva(percorso, punti) || punti.size() < 2) return false;
    NuovaCurva(*documento_, std::move(punti), percorso, RegistrazioneSolidWorks::NomeLibero(*documento_, "Curva", false));
    return true;
}

void Documento::InsertCurveFileBegin() const {
    auto blocco = Chiama("InsertCurveFileBegin", Accesso::Metodo);
    // Starts an empty point buffer, dropping any points left from an earlier Begin that was never
    // ended.
    documento_->curvaInCorso.emplace();
}

bool Documento::InsertCurveFilePoint(double x, double y, double z) const {
    auto blocco = Chiama("InsertCurveFilePoint", Accesso::Metodo, {x, y, z});
    // Points are refused until InsertCurveFileBegin has started a buffer.
    if (!documento_->curvaInCorso) return false;
    documento_->curvaInCorso->push_back({x, y, z});
    return true;
}

bool Documento::InsertCurveFileEnd() const {
    auto blocco = Chiama("InsertCurveFileEnd", Accesso::Metodo);
    if (!documento_->curvaInCorso) return false;
    std::vector<Punto3> punti = std::move(*documento_->curvaInCorso);
    // The buffer is cleared before the size check, so after a failed End more points need a new
    // Begin.
    documento_->curvaInCorso.reset();
    if (punti.size() < 2) return false;
    NuovaCurva(*documento_, std::move(punti), {}, RegistrazioneSolidWorks::NomeLibero(*documento_, "Curva", false));
    return true;
}

// ---- Estensione: selection by name ----

std::string Estensione::NomeOggetto() const { return "estensione " + documento_->nome; }

Argomento Estensione::SelectByID2(const std::string& nome, const std::string& tipo, double x, double y, double z,
                                  bool aggiungi, long marca, const Argomento& richiamo, long opzione) const {
    auto blocco = Chiama("SelectByID2", Accesso::Metodo, {nome, tipo, x, y, z, aggiungi, marca, richiamo, opzione});
    const auto f = documento_->Feature(nome);
    // A name is selected only when it exists and its feature type fits the requested type. Even on
    // a miss, the old selection is cleared when aggiungi is false. x, y, z, richiamo and opzione
    // are only logged.
    const bool trovato = f && TipoSelezionabile(tipo, f->tipo);
    if (!aggiungi) documento_->selezione.clear();
    if (trovato) documento_->selezione.push_back({nome, marca});
    // With selezioniBooleane_ the result is a bool; otherwise it is a 16-bit integer, 1 for found
    // and 0 for not found.
    if (r_->selezioniBooleane_) return Argomento(trovato);
    return Argomento(int16_t(trovato ? 1 : 0));
}

// ---- GestoreFeature: bosses and cuts ----

std::string GestoreFeature::NomeOggetto() const { return "gestore feature " + documento_->nome; }

// Shared by extrusions and cuts. The sketch is the first selected feature that has one, or else
// the sketch being edited; with neither, nothing is created. Example: with a plane and then
// Schizzo1 selected, Schizzo1 is used.
Feature GestoreFeature::Crea(const char* operazione, const char* tipo, const char* prefisso,
                             std::vector<Argomento> argomenti) const {
    auto blocco = Chiama(operazione, Accesso::Metodo, argomenti);
    DocumentoRegistrato& d = *documento_;
    std::shared_ptr<FeatureRegistrata> schizzo;
    for (const Selezionato& s : d.selezione) {
        auto f = d.Feature(s.nome);
        if (f && f->schizzo) {
            schizzo = f;
            break;
        }
    }
    if (!schizzo) schizzo = d.schizzoInModifica;
    if (!schizzo) return Feature();
    auto f = std::make_shared<FeatureRegistrata>();
    f->nome = RegistrazioneSolidWorks::NomeLibero(d, prefisso, false);
    f->tipo = tipo;
    f->schizzoUsato = schizzo->nome;
    // The parameters are stored as given; none of them changes what the recorded feature looks
    // like.
    f->argomenti = std::move(argomenti);
    d.feature.push_back(f);
    // Closes the edited sketch and clears the selection, so a second boss or cut needs its sketch
    // selected again.
    d.schizzoInModifica.reset();
    d.selezione.clear();
    return Feature(r_, documento_, f);
}

Feature GestoreFeature::FeatureExtrusion(bool p1, bool p2, bool p3, int16_t p4, int16_t p5, double p6, double p7,
                                         bool p8, bool p9, bool p10, bool p11, double p12, double p13, bool p14,
                                         bool p15, bool p16, bool p17, bool p18, bool p19, bool p20) const {
    // Both extrusion calls record type Extrusion with the prefix Estrusione. They differ only in
    // how many parameters are logged and stored.
    return Crea("FeatureExtrusion", "Extrusion", "Estrusione",
                {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17, p18, p19, p20});
}

Feature GestoreFeature::FeatureExtrusion2(bool p1, bool p2, bool p3, int16_t p4, int16_t p5, double p6, double p7,
                                          bool p8, bool p9, bool p10, bool p11, double p12, double p13, bool p14,
                                          bool p15, bool p16, bool p17, bool p18, bool p19, bool p20, int16_t p21,
                                          int16_t p22, bool p23) const {
    return Crea("FeatureExtrusion2", "Extrusion", "Estrusione",
                {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17, p18, p19, p20, p21,
                 p22, p23});
}

Feature GestoreFeature::FeatureCut(bool p1, bool p2, bool p3, int16_t p4, int16_t p5, double p6, double p7, bool p8,
                                   bool p9, bool p10, bool p11, double p12, double p13, bool p14, bool p15, bool p16,
                                   bool p17, bool p18, bool p19, bool p20) const {
    // Cuts take the same path as extrusions, recording type Cut with the prefix Taglio.
    return Crea("FeatureCut", "Cut", "Taglio",
                {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17, p18, p19, p20});
}

} // namespace cad::solidworks
