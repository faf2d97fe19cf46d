/*
 * Implements the Inventor automation objects over a RegistrazioneInventor recording. Each handle
 * holds a shared pointer to the recording and logs every member call. It then reads or changes the
 * recording's documents, sketches and curves under the recording's recursive mutex. Points from
 * GeometriaTransitoria go into a CollezioneOggetti, whose list OggettoInModifica turns into a
 * spline. Every added or closed curve redraws its sketch's geometry group. The set-up calls
 * ApriParte, ModificaSchizzo2D and ModificaSchizzo3D are not logged, and they decide what
 * ActiveEditObject returns.
 */
#include "platform/cad/Inventor.h"

#include "platform/cad/Json.h"
#include "platform/os/RegistroOggetti.h"

namespace cad::inventor {

namespace {

// Passed to runtime::Solleva when a handle has no recording, that is, when it was made by default
// (Nothing).
constexpr int OggettoNonImpostato = 91;
// Centimetres of the model, millimetres of the record.
constexpr double MillimetriPerCentimetro = 10;

// A 2-D point logs two values, so the z of 0 that CreatePoint2d stores never shows in the log; a
// 3-D point logs three.
Argomento ComeArgomento(const Punto& p) {
    const Punto3& c = p.Coordinate();
    return p.TreD() ? Argomento(std::vector<double>{c.x, c.y, c.z}) : Argomento(std::vector<double>{c.x, c.y});
}

} // namespace

// Registra may throw a planned failure after logging. Callers change state only after Chiama, so a
// failed call leaves the model untouched.
void OggettoInventor::Chiama(const std::string& oggetto, const char* operazione, Accesso accesso,
                             std::vector<Argomento> argomenti) const {
    if (!r_) runtime::Solleva(OggettoNonImpostato);
    r_->Registra({oggetto, operazione, accesso, std::move(argomenti)});
}

// ---- transient objects ----

Punto GeometriaTransitoria::CreatePoint2d(double x, double y) const {
    Chiama("geometria", "CreatePoint2d", Accesso::Metodo, {x, y});
    return Punto(r_, {x, y, 0}, false);
}

Punto GeometriaTransitoria::CreatePoint(double x, double y, double z) const {
    Chiama("geometria", "CreatePoint", Accesso::Metodo, {x, y, z});
    return Punto(r_, {x, y, z}, true);
}

// Copies of one collection share the list, so a point added through any copy is seen by all.
// Chiama runs before the lock, and Registra takes the same recursive mutex.
void CollezioneOggetti::Add(const Punto& punto) const {
    Chiama("collezione", "Add", Accesso::Metodo, {ComeArgomento(punto)});
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    elementi_->push_back(punto);
}

long CollezioneOggetti::Count() const {
    Chiama("collezione", "Count", Accesso::Lettura);
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    return static_cast<long>(elementi_->size());
}

CollezioneOggetti OggettiTransitori::CreateObjectCollection() const {
    Chiama("oggetti", "CreateObjectCollection", Accesso::Metodo);
    return CollezioneOggetti(r_);
}

// ---- sketches ----

void SplineSchizzo::Closed(bool chiusa) const {
    // The object name is built only when c_ is set, so a default-made spline reaches the Nothing
    // check in Chiama. The whole sketch is then redrawn so its figure carries the new closing.
    Chiama(c_ ? "spline " + s_->Gruppo() + "/" + c_->nome : "", "Closed", Accesso::Scrittura, {chiusa});
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    c_->chiusa = chiusa;
    r_->Ridisegna(*s_);
}

// Builds the Chiamata itself so that a refused call is still logged as failed through Rifiuta.
// Rifiuta always throws, so the moved c is never reused. A part or a 3-D sketch is refused first;
// then a default-made point or any 3-D point gives an automation error.
void OggettoInModifica::AddLineByTwoPoints(const Punto& da, const Punto& a) const {
    if (!r_) runtime::Solleva(OggettoNonImpostato);
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    Chiamata c{nome_, "SketchLines.AddByTwoPoints", Accesso::Metodo, {ComeArgomento(da), ComeArgomento(a)}};
    if (!Schizzo2D()) r_->Rifiuta(std::move(c), runtime::ErrMembroNonSupportato,
                                  runtime::DescrizioneErrore(runtime::ErrMembroNonSupportato));
    if (!da || !a || da.TreD() || a.TreD()) r_->Rifiuta(std::move(c), ErroreAutomazione, "Automation error");
    r_->Registra(std::move(c));
    CurvaRegistrata linea;
    linea.punti = {da.Coordinate(), a.Coordinate()};
    r_->Aggiungi(*s_, std::move(linea));
}

// Shared by AddSpline and AddSpline3D; tre is the kind of sketch and of points the member needs.
// The lock is held to the end so that s_->curve.back() is the curve Aggiungi has just pushed.
SplineSchizzo OggettoInModifica::Spline(const char* operazione, bool tre, const CollezioneOggetti& punti) const {
    if (!r_) runtime::Solleva(OggettoNonImpostato);
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    const std::vector<Punto> elementi = punti.Elementi();
    Argomento::Riferimenti nomi;
    // Points are logged as references by position, such as "punto 1" and "punto 2", not as
    // coordinates.
    for (std::size_t i = 0; i < elementi.size(); ++i) nomi.push_back({"punto " + std::to_string(i + 1)});
    Chiamata c{nome_, operazione, Accesso::Metodo, {nomi}};
    // Refuses a part (s_ null) or a sketch of the other kind, for example AddSpline3D on a 2-D
    // sketch.
    if (!s_ || s_->tre != tre)
        r_->Rifiuta(std::move(c), runtime::ErrMembroNonSupportato,
                    runtime::DescrizioneErrore(runtime::ErrMembroNonSupportato));
    // An empty or default-made collection fails here, as does a single point.
    bool giusti = elementi.size() >= 2;
    for (const Punto& p : elementi) giusti = giusti && p.TreD() == tre;
    if (!giusti) r_->Rifiuta(std::move(c), ErroreAutomazione, "Automation error");
    r_->Registra(std::move(c));
    CurvaRegistrata spline;
    spline.tipo = CurvaRegistrata::Tipo::Spline;
    for (const Punto& p : elementi) spline.punti.push_back(p.Coordinate());
    r_->Aggiungi(*s_, std::move(spline));
    return SplineSchizzo(r_, s_, s_->curve.back());
}

SplineSchizzo OggettoInModifica::AddSpline(const CollezioneOggetti& punti) const {
    return Spline("SketchSplines.Add", false, punti);
}

SplineSchizzo OggettoInModifica::AddSpline3D(const CollezioneOggetti& punti) const {
    return Spline("SketchSplines3D.Add", true, punti);
}

// ---- the application ----

long Documenti::Count() const {
    Chiama("documenti", "Count", Accesso::Lettura);
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    return static_cast<long>(r_->documenti_.size());
}

Documenti Applicazione::Documents() const {
    Chiama("Inventor", "Documents", Accesso::Lettura);
    return Documenti(r_);
}

OggettoInModifica Applicazione::ActiveEditObject() const {
    Chiama("Inventor", "ActiveEditObject", Accesso::Lettura);
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    // Returns Nothing when no document is open, including after ChiudiDocumenti. It returns the
    // part, named after the last document and with no sketch, after ApriParte. Otherwise it
    // returns the edited sketch, such as "schizzo Parte1/Schizzo1".
    if (r_->documenti_.empty()) return OggettoInModifica();
    if (!r_->inModifica_) return OggettoInModifica(r_, "parte " + r_->documenti_.back(), nullptr);
    return OggettoInModifica(r_, "schizzo " + r_->inModifica_->Gruppo(), r_->inModifica_);
}

GeometriaTransitoria Applicazione::TransientGeometry() const {
    Chiama("Inventor", "TransientGeometry", Accesso::Lettura);
    return GeometriaTransitoria(r_);
}

OggettiTransitori Applicazione::TransientObjects() const {
    Chiama("Inventor", "TransientObjects", Accesso::Lettura);
    return OggettiTransitori(r_);
}

Applicazione ApplicazioneInEsecuzione() { return os::OggettoAttivo<Applicazione>(ClasseApplicazione); }

// ---- the recording ----

RegistrazioneInventor::RegistrazioneInventor() : Registrazione("Inventor") {}

void RegistrazioneInventor::ApriParte(const std::string& nome) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    documenti_.push_back(nome);
    // Clearing the edited sketch makes the new part itself the object being edited.
    inModifica_.reset();
}

std::shared_ptr<SchizzoRegistrato> RegistrazioneInventor::Modifica(const std::string& nome, bool tre) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    // Example: ModificaSchizzo2D("Schizzo1") with nothing open opens "Parte1" and gives the group
    // "Parte1/Schizzo1".
    if (documenti_.empty()) documenti_.push_back("Parte1");
    auto s = std::make_shared<SchizzoRegistrato>();
    s->documento = documenti_.back();
    s->nome = nome;
    s->tre = tre;
    schizzi_.push_back(s);
    inModifica_ = s;
    // Empties the sketch's group, creating it if needed. A reused name starts with no figures,
    // while the older SchizzoRegistrato stays in schizzi_.
    SvuotaGruppo(s->Gruppo());
    return s;
}

std::shared_ptr<SchizzoRegistrato> RegistrazioneInventor::ModificaSchizzo2D(const std::string& nome) {
    return Modifica(nome, false);
}

std::shared_ptr<SchizzoRegistrato> RegistrazioneInventor::ModificaSchizzo3D(const std::string& nome) {
    return Modifica(nome, true);
}

void RegistrazioneInventor::ChiudiDocumenti() {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    // Sketches stay in schizzi_ and in the record; Documents().Count() then gives 0.
    documenti_.clear();
    inModifica_.reset();
}

std::vector<std::shared_ptr<SchizzoRegistrato>> RegistrazioneInventor::Schizzi() const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    return schizzi_;
}

void RegistrazioneInventor::Aggiungi(SchizzoRegistrato& s, CurvaRegistrata c) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    long n = 1;
    // Numbers a curve by the curves of the same type already in the sketch. With Linea1, Spline1
    // and Linea2 present, a new spline gets n = 2 and is named Spline2.
    for (const auto& altra : s.curve) n += altra->tipo == c.tipo;
    c.nome = (c.tipo == CurvaRegistrata::Tipo::Linea ? "Linea" : "Spline") + std::to_string(n);
    s.curve.push_back(std::make_shared<CurvaRegistrata>(std::move(c)));
    Ridisegna(s);
}

// Rebuilds the whole group, so repeated calls never duplicate figures. Centimetres become
// millimetres and z is dropped: (1.5, 2, 3) is drawn at (15, 20).
void RegistrazioneInventor::Ridisegna(const SchizzoRegistrato& s) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    SvuotaGruppo(s.Gruppo());
    for (const auto& c : s.curve) {
        Figura f;
        f.tipo = c->tipo == CurvaRegistrata::Tipo::Linea ? Figura::Tipo::Linea : Figura::Tipo::Spline;
        for (const Punto3& p : c->punti) f.punti.push_back({p.x * MillimetriPerCentimetro, p.y * MillimetriPerCentimetro});
        f.chiusa = c->chiusa;
        f.nome = c->nome;
        AggiungiFigura(s.Gruppo(), std::move(f));
    }
}

// shared_from_this needs the recording to be owned by a std::shared_ptr.
Applicazione RegistrazioneInventor::App() { return Applicazione(shared_from_this()); }

void RegistrazioneInventor::RegistraInEsecuzione() { RegistraApplicazione(ClasseApplicazione, App()); }

void RegistrazioneInventor::Revoca() { RevocaApplicazione(ClasseApplicazione); }

// Takes no lock of its own, because Registrazione::Json calls it while holding guardia_. Points
// keep their centimetres and their z here.
void RegistrazioneInventor::ScriviStato(ScrittoreJson& j) const {
    j.InizioOggetto();
    j.Chiave("documenti");
    j.InizioLista(true);
    for (const auto& d : documenti_) j.Testo(d);
    j.FineLista();
    j.Chiave("in modifica");
    if (inModifica_) j.Testo(inModifica_->Gruppo());
    else j.Nullo();
    j.Chiave("schizzi");
    j.InizioLista();
    for (const auto& s : schizzi_) {
        j.InizioOggetto();
        j.Chiave("nome");
        j.Testo(s->Gruppo());
        j.Chiave("3D");
        j.Booleano(s->tre);
        j.Chiave("curve");
        j.InizioLista();
        for (const auto& c : s->curve) {
            j.InizioOggetto();
            j.Chiave("nome");
            j.Testo(c->nome);
            j.Chiave("chiusa");
            j.Booleano(c->chiusa);
            j.Chiave("punti");
            j.InizioLista();
            for (const Punto3& p : c->punti) {
                j.InizioLista(true);
                j.Numero(p.x);
                j.Numero(p.y);
                j.Numero(p.z);
                j.FineLista();
            }
            j.FineLista();
            j.FineOggetto();
        }
        j.FineLista();
        j.FineOggetto();
    }
    j.FineLista();
    j.FineOggetto();
}

} // namespace cad::inventor
