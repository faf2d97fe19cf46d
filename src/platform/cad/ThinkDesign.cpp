/*
 * Records a scripted session against a CAD application: every method logs its call, or refuses it,
 * and updates one shared `Stato` owned by `RegistrazioneThinkDesign`. `Stato` keeps each object as
 * an `OggettoRegistrato`, with id n at index n - 1, and names them per kind, such as "curva 3".
 * Callers first fill value objects (points, directions, lengths). Curve factories turn these into
 * curves that are also drawn as figures, profiles chain curves, and the modeller extrudes and
 * combines them into solids whose faces and edges become numbered objects too. Identifiers, the
 * dictionary and unfolding then work on those ids. Everything is serialized by the recursive mutex
 * `guardia_`, and the `Registra*` functions publish the application and value classes through the
 * OS object registry.
 */
#include "platform/cad/ThinkDesign.h"

#include <cmath>

#include "platform/cad/Json.h"
#include "platform/cad/ThinkDesignGeometria.h"
#include "platform/os/ClassiCreabili.h"
#include "platform/os/RegistroOggetti.h"

namespace cad::thinkdesign {

using namespace dettaglio;

namespace {

// Error number raised by `Controlla` when a method is called on an object with no recording behind
// it.
constexpr int OggettoNonImpostato = 91;

// Gives the prefix of generated names; a kind missing from the switch falls back to "oggetto".
const char* NomeGenere(Genere g) {
    switch (g) {
    case Genere::Applicazione: return "applicazione";
    case Genere::Documenti: return "documenti";
    case Genere::Documento: return "documento";
    case Genere::Dizionario: return "dizionario";
    case Genere::Gestore: return "gestore";
    case Genere::Identificatore: return "identificatore";
    case Genere::Punto: return "punto";
    case Genere::Direzione: return "direzione";
    case Genere::Lunghezza: return "lunghezza";
    case Genere::Parametro: return "parametro";
    case Genere::Curva: return "curva";
    case Genere::Solido: return "solido";
    case Genere::Faccia: return "faccia";
    case Genere::Spigolo: return "spigolo";
    case Genere::Sviluppo: return "sviluppo";
    case Genere::ElementoNominato: return "elemento";
    case Genere::Risultato: return "risultato";
    }
    return "oggetto";
}

// Call arguments refer to objects by their generated name, so a logged call shows "punto 2" rather
// than coordinates.
Argomento Rif(const Oggetto& o) { return Argomento::Riferimento{o.Nome()}; }

template <class T>
Argomento Rifs(const std::vector<T>& v) {
    Argomento::Riferimenti r;
    for (const T& o : v) r.push_back({o.Nome()});
    return r;
}

} // namespace

// What a dictionary entry holds inside the recording: an object by its number, so
// that the recording holds no handle to itself.
using VoceInterna = std::variant<std::monostate, double, std::string, int>;

struct RegistrazioneThinkDesign::Stato {
    std::vector<OggettoRegistrato> oggetti;  // object n at index n - 1
    // One counter per kind, so numbering restarts per kind: the first curve is "curva 1" even if
    // it is object 20.
    std::map<Genere, int> contatori;
    // Ids of single objects. `app` and `gestore` are made in the constructor; `documenti` and
    // `dizionarioId` stay 0 until first asked for.
    int app = 0, documenti = 0, dizionarioId = 0, gestore = 0;
    // When false, `Dictionary` hands back an empty `Dizionario`.
    bool dizionario = true;
    std::map<std::string, VoceInterna> voci;
    // Keeps `IdDi` and the identifier walks stable: asking twice for the same entity yields the
    // same identifier object.
    std::map<int, int> identificatori;  // entity -> its identifier
    // Set only when the application is first created through the installed-class factory.
    bool avviata = false;
    // Called on every new solid before its faces and edges are numbered.
    Ritocco ritocco;

    // Uses `at`, so an id outside 1..size, including 0, throws `std::out_of_range` instead of
    // reading past the vector.
    OggettoRegistrato& Dati(int id) { return oggetti.at(static_cast<std::size_t>(id - 1)); }
    // Ids are size + 1, so they start at 1 and are never reused. Because `push_back` may
    // reallocate, a reference from `Dati` must not be held across a call to `Nuovo`. Example:
    // after two points and one curve, a new point gets id 4 and name "punto 3".
    int Nuovo(Genere g, std::string origine) {
        OggettoRegistrato o;
        o.id = static_cast<int>(oggetti.size()) + 1;
        o.genere = g;
        o.nome = std::string(NomeGenere(g)) + " " + std::to_string(++contatori[g]);
        o.origine = std::move(origine);
        oggetti.push_back(std::move(o));
        return oggetti.back().id;
    }
};

// ---- Oggetto ----

void Oggetto::Controlla() const {
    if (!r_) runtime::Solleva(OggettoNonImpostato);
}

Genere Oggetto::GenereOggetto() const {
    Controlla();
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    return r_->s_->Dati(id_).genere;
}

// Unlike `GenereOggetto`, an unset object gives an empty name instead of raising, so `Rif` and
// `Chiamante` can log calls that receive unset arguments before refusing them.
std::string Oggetto::Nome() const {
    if (!r_) return {};
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);
    return r_->s_->Dati(id_).nome;
}

namespace {

// One call on an object: logged once, either as carried out (Registra, which may
// raise a planned failure) or as refused (Rifiuta).
struct Chiamante {
    // Checks are made before `Registra`, so a refused call is never logged as carried out and
    // leaves the state untouched; `Rifiuta` does not return.
    const Oggetto& o;
    RegistrazioneThinkDesign& r;
    Chiamata c;
    Chiamante(const Oggetto& oggetto, RegistrazioneThinkDesign& reg, std::string op, std::vector<Argomento> args,
              Accesso accesso = Accesso::Metodo)
        : o(oggetto), r(reg), c{oggetto.Nome(), std::move(op), accesso, std::move(args)} {}
    void Registra() { r.Registra(c); }
    [[noreturn]] void Rifiuta() { r.Rifiuta(c, ErroreAutomazione, "Automation error"); }
    std::string Testo() const { return c.Testo(); }
};

// True only for a set object of this very recording and of kind `g`. An object from another
// recording is rejected because its id would index the wrong `Stato`.
bool Impostato(const std::shared_ptr<RegistrazioneThinkDesign>& r, const Oggetto& o,
               RegistrazioneThinkDesign::Stato& s, Genere g) {
    return o && o.Registrazione() == r && s.Dati(o.Id()).genere == g;
}

} // namespace

// Locks for the rest of the enclosing method. The mutex must be recursive because `Chiamante`'s
// constructor and `Rif` call `Nome`, which locks `guardia_` again. The `(void)s` keeps methods
// that never touch the state free of unused-variable warnings.
#define TD_INIZIO                                                  \
    Controlla();                                                   \
    std::lock_guard<std::recursive_mutex> blocco(r_->guardia_);    \
    RegistrazioneThinkDesign::Stato& s = *r_->s_;                  \
    (void)s

// ---- value objects ----

void Punto::Set(double x, double y, double z, double fattore) const {
    TD_INIZIO;
    Chiamante(*this, *r_, "Set", {x, y, z, fattore}).Registra();
    // Stores four values, but `Coordinate` reads only the first three.
    s.Dati(id_).valori = {x, y, z, fattore};
}

namespace {
// A missing slot reads as 0.0, so `X` of a point never `Set` returns 0.
double Coordinata(RegistrazioneThinkDesign::Stato& s, int id, std::size_t i) {
    const auto& v = s.Dati(id).valori;
    return i < v.size() ? v[i] : 0.0;
}
} // namespace

double Punto::X() const {
    TD_INIZIO;
    Chiamante(*this, *r_, "X", {}, Accesso::Lettura).Registra();
    return Coordinata(s, id_, 0);
}
double Punto::Y() const {
    TD_INIZIO;
    Chiamante(*this, *r_, "Y", {}, Accesso::Lettura).Registra();
    return Coordinata(s, id_, 1);
}
double Punto::Z() const {
    TD_INIZIO;
    Chiamante(*this, *r_, "Z", {}, Accesso::Lettura).Registra();
    return Coordinata(s, id_, 2);
}

void Direzione::Imposta(double x, double y, double z, double fattore) const {
    TD_INIZIO;
    Chiamante(*this, *r_, "Imposta", {x, y, z, fattore}).Registra();
    s.Dati(id_).valori = {x, y, z, fattore};
}

void Lunghezza::LengthSize(double valore) const {
    TD_INIZIO;
    Chiamante(*this, *r_, "LengthSize", {valore}, Accesso::Scrittura).Registra();
    s.Dati(id_).valori = {valore};
}

void Lunghezza::Valore(double valore) const {
    TD_INIZIO;
    Chiamante(*this, *r_, "Valore", {valore}).Registra();
    s.Dati(id_).valori = {valore};
}

void Parametro::Valore(double valore) const {
    TD_INIZIO;
    Chiamante(*this, *r_, "Valore", {valore}).Registra();
    s.Dati(id_).valori = {valore};
}

// ---- curves, edges, solids ----

void Curva::ImpostazioneIntera(long valore) const {
    TD_INIZIO;
    Chiamante(*this, *r_, "ImpostazioneIntera", {valore}, Accesso::Scrittura).Registra();
    // A curve's `valori` hold two slots, [0] for the integer setting and [1] for the boolean, and
    // each setter keeps the other. A fresh curve given `ImpostazioneBooleana(true)` ends up with
    // {0, 1}.
    s.Dati(id_).valori = {static_cast<double>(valore), Coordinata(s, id_, 1)};
}

void Curva::ImpostazioneBooleana(bool valore) const {
    TD_INIZIO;
    Chiamante(*this, *r_, "ImpostazioneBooleana", {valore}, Accesso::Scrittura).Registra();
    s.Dati(id_).valori = {Coordinata(s, id_, 0), valore ? 1.0 : 0.0};
}

// Refuses an edge with no points. Each call creates two new point objects holding x, y, z, so
// calling it twice leaves four.
void Spigolo::Estremi(Punto& inizio, Punto& fine) const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "Estremi", {});
    // Copied rather than referenced because `estremo` calls `s.Nuovo`, which can reallocate
    // `oggetti` under a reference.
    const std::vector<Punto3> punti = s.Dati(id_).punti;
    if (punti.empty()) chiamata.Rifiuta();
    chiamata.Registra();
    auto estremo = [&](const Punto3& p) {
        const int id = s.Nuovo(Genere::Punto, chiamata.Testo());
        s.Dati(id).valori = {p.x, p.y, p.z};
        return Punto(r_, id);
    };
    inizio = estremo(punti.front());
    fine = estremo(punti.back());
}

Oggetto OperazioniSolido::Sviluppa(const Spigolo& seam, const std::vector<Oggetto>& entita, long opzione1,
                                   long opzione2, bool scelta) const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "Sviluppa", {Rif(seam), Rifs(entita), opzione1, opzione2, scelta});
    OggettoRegistrato& solido = s.Dati(id_);
    // Refused unless the solid has a wall, is not yet unfolded, and `seam` is a set edge of this
    // recording.
    if (!solido.parete || solido.sviluppato || !Impostato(r_, seam, s, Genere::Spigolo)) chiamata.Rifiuta();
    bool suo = false;
    // The seam must also be one of this solid's own edges.
    for (const SpigoloSolido& sp : solido.geometria.spigoli) suo = suo || sp.oggetto == seam.Id();
    if (!suo) chiamata.Rifiuta();
    chiamata.Registra();
    // After unfolding, every edge of the solid receives its updated points, so `Estremi` reports
    // the unfolded positions. `solido` is not used after `s.Nuovo` below, which may move it.
    solido.regione = dettaglio::Sviluppa(*solido.parete, solido.geometria);
    solido.sviluppato = true;
    for (const SpigoloSolido& sp : solido.geometria.spigoli) s.Dati(sp.oggetto).punti = sp.punti;
    const int id = s.Nuovo(Genere::Sviluppo, chiamata.Testo());
    // The development remembers the unfolded solid in `parti`; `Proprietario` and
    // `SottoIdentificatori` follow this link back.
    s.Dati(id).parti = {id_};
    return Oggetto(r_, id);
}

Oggetto OperazioniSolido::Riavvolgi(const Spigolo& spigolo, const std::vector<Oggetto>& entita, long opzione) const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "Riavvolgi", {Rif(spigolo), Rifs(entita), opzione});
    OggettoRegistrato& solido = s.Dati(id_);
    bool suo = false;
    if (Impostato(r_, spigolo, s, Genere::Spigolo))
        for (const SpigoloSolido& sp : solido.geometria.spigoli) suo = suo || sp.oggetto == spigolo.Id();
    // Rewrapping needs an unfolded solid and one of its own edges. Each accepted edge id is
    // appended, repeats included, and `ScriviStato` later writes it out by name.
    if (!suo || !solido.sviluppato) chiamata.Rifiuta();
    chiamata.Registra();
    solido.riavvolgimenti.push_back(spigolo.Id());
    return Oggetto(r_, s.Nuovo(Genere::Risultato, chiamata.Testo()));
}

// ---- the document's interfaces ----

void ImpostazioniDocumento::Intero(long valore) const {
    TD_INIZIO;
    Chiamante(*this, *r_, "Intero", {valore}, Accesso::Scrittura).Registra();
}

void ImpostazioniDocumento::Reale(double valore) const {
    TD_INIZIO;
    Chiamante(*this, *r_, "Reale", {valore}, Accesso::Scrittura).Registra();
}

namespace {

// The point's coordinates; nullopt for Nothing, another recording's or an unset point.
std::optional<Punto3> Coordinate(const std::shared_ptr<RegistrazioneThinkDesign>& r, RegistrazioneThinkDesign::Stato& s,
                                 const Oggetto& o, Genere g) {
    if (!Impostato(r, o, s, g)) return std::nullopt;
    const auto& v = s.Dati(o.Id()).valori;
    if (v.size() < 3) return std::nullopt;
    return Punto3{v[0], v[1], v[2]};
}

// Curves are drawn in the plane they lie in: a plane x = c (c not 0) seen as y-z,
// anything else seen from +z.
void Disegna(RegistrazioneThinkDesign& r, const OggettoRegistrato& curva) {
    const auto& p = curva.punti;
    // The y-z view is chosen only when every x matches the first within 1e-9 and that x is not 0.
    // A curve lying in x = 0 is therefore drawn from +z. `p` must not be empty, since `front` is
    // read.
    bool inX = std::abs(p.front().x) > 1e-9;
    for (const Punto3& q : p) inX = inX && std::abs(q.x - p.front().x) <= 1e-9;
    Figura f;
    f.nome = curva.nome;
    auto piano = [&](const Punto3& q) { return inX ? Figura::Punto2{q.y, q.z} : Figura::Punto2{q.x, q.y}; };
    const Arco* a = curva.arco.get();
    // A true arc or circle is drawn only in the x-y view and when its stored unit axes are exactly
    // +x and +y; any other arc is drawn through its sampled points.
    const bool arcoPiano = a && !inX && a->prima == Punto3{1, 0, 0} && a->seconda == Punto3{0, 1, 0};
    if (arcoPiano) {
        f.tipo = curva.chiusa ? Figura::Tipo::Cerchio : Figura::Tipo::Arco;
        f.punti = {{a->centro.x, a->centro.y}};
        f.raggio = a->raggio;
        f.inizio = a->inizio;
        f.fine = a->fine;
    } else {
        f.tipo = curva.forma == "linea" ? Figura::Tipo::Linea
                 : curva.forma == "interpolante" ? Figura::Tipo::Spline
                                                 : Figura::Tipo::Polilinea;
        for (const Punto3& q : p) f.punti.push_back(piano(q));
        // A straight line is never drawn closed, even if flagged so.
        f.chiusa = curva.chiusa && f.tipo != Figura::Tipo::Linea;
    }
    r.AggiungiFigura(inX ? GruppoYZ : GruppoXY, std::move(f));
}

bool Chiusa(const std::vector<Punto3>& p) {
    // Needs at least three points whose ends lie within 0.001. A two-point line whose ends
    // coincide therefore does not count as closed.
    return p.size() >= 3 && Lunghezza3(p.front() - p.back()) <= 0.001;
}

} // namespace

Curva FabbricaCurve::CurvaInterpolante(const std::vector<Punto>& punti, long opzione, const Direzione& inizio,
                                       const Direzione& fine) const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "CurvaInterpolante", {Rifs(punti), opzione, Rif(inizio), Rif(fine)});
    std::vector<Punto3> coordinate;
    for (const Punto& p : punti) {
        const auto c = Coordinate(r_, s, p, Genere::Punto);
        // Refused if any point is unset, foreign, or holds fewer than three values.
        if (!c) chiamata.Rifiuta();
        coordinate.push_back(*c);
    }
    if (coordinate.size() < 2) chiamata.Rifiuta();
    chiamata.Registra();
    const int id = s.Nuovo(Genere::Curva, chiamata.Testo());
    OggettoRegistrato& curva = s.Dati(id);
    curva.forma = "interpolante";
    curva.punti = coordinate;
    curva.chiusa = Chiusa(coordinate);
    Disegna(*r_, curva);
    return Curva(r_, id);
}

Curva FabbricaCurve::Linea(const Punto& da, const Punto& a) const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "Linea", {Rif(da), Rif(a)});
    const auto p = Coordinate(r_, s, da, Genere::Punto), q = Coordinate(r_, s, a, Genere::Punto);
    // Refused when the two ends are exactly equal.
    if (!p || !q || *p == *q) chiamata.Rifiuta();
    chiamata.Registra();
    const int id = s.Nuovo(Genere::Curva, chiamata.Testo());
    OggettoRegistrato& curva = s.Dati(id);
    curva.forma = "linea";
    curva.punti = {*p, *q};
    Disegna(*r_, curva);
    return Curva(r_, id);
}

Curva FabbricaCurve::Arco(const Punto& centro, const Direzione& prima, const Direzione& seconda, double raggio,
                          double inizio, double fine) const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "Arco", {Rif(centro), Rif(prima), Rif(seconda), raggio, inizio, fine});
    const auto c = Coordinate(r_, s, centro, Genere::Punto);
    const auto d1 = Coordinate(r_, s, prima, Genere::Direzione), d2 = Coordinate(r_, s, seconda, Genere::Direzione);
    // The radius must be positive (NaN fails `!(raggio > 0)`), the angles must differ, both
    // directions must be non-zero, and their cross product must not be zero, so parallel axes are
    // rejected.
    if (!c || !d1 || !d2 || !(raggio > 0) || inizio == fine || !(Lunghezza3(*d1) > 0) || !(Lunghezza3(*d2) > 0) ||
        Lunghezza3(Vettoriale(*d1, *d2)) == 0)
        chiamata.Rifiuta();
    chiamata.Registra();
    auto arco = std::make_shared<dettaglio::Arco>();
    arco->centro = *c;
    // Axes are normalised, so `Disegna` recognises (5, 0, 0) and (0, 2, 0) as the +x/+y arc.
    arco->prima = Unitario(*d1);
    arco->seconda = Unitario(*d2);
    arco->raggio = raggio;
    arco->inizio = inizio;
    arco->fine = fine;
    const int id = s.Nuovo(Genere::Curva, chiamata.Testo());
    OggettoRegistrato& curva = s.Dati(id);
    curva.forma = "arco";
    curva.punti = arco->Punti(raggio);
    // A span of at least 360 closes the curve: 0 to 360 becomes a circle, 0 to 90 stays an arc.
    curva.chiusa = std::abs(fine - inizio) >= 360;
    curva.arco = arco;
    curva.centro = *c;
    curva.raggio = raggio;
    Disegna(*r_, curva);
    return Curva(r_, id);
}

Curva CostruttoreProfili::Profilo(const std::vector<Curva>& curve, long opzione) const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "Profilo", {Rifs(curve), opzione});
    // Refused for no curves, any curve not set in this recording, or curves that `Concatena`
    // cannot chain.
    if (curve.empty()) chiamata.Rifiuta();
    std::vector<std::vector<Punto3>> linee;
    std::vector<int> parti;
    for (const Curva& c : curve) {
        if (!Impostato(r_, c, s, Genere::Curva)) chiamata.Rifiuta();
        linee.push_back(s.Dati(c.Id()).punti);
        parti.push_back(c.Id());
    }
    const std::vector<Catena> catene = Concatena(linee);
    if (catene.empty()) chiamata.Rifiuta();
    chiamata.Registra();
    const int id = s.Nuovo(Genere::Curva, chiamata.Testo());
    OggettoRegistrato& profilo = s.Dati(id);
    profilo.forma = "profilo";
    profilo.parti = parti;
    // The profile counts as closed only when every chain is closed. `punti` takes the first chain
    // and `anelli` keeps all of them for `Estrusione`.
    profilo.chiusa = true;
    for (const Catena& k : catene) {
        profilo.anelli.push_back(k.punti);
        profilo.chiusa = profilo.chiusa && k.chiusa;
    }
    profilo.punti = catene.front().punti;
    // A profile made of one curve keeps that curve's arc, so `Estrudi` can use the exact circle.
    if (curve.size() == 1) profilo.arco = s.Dati(curve.front().Id()).arco;
    return Curva(r_, id);
}

namespace {

// A new solid: the test's touch first, then its faces and edges as objects.
Solido NuovoSolido(const std::shared_ptr<RegistrazioneThinkDesign>& r, RegistrazioneThinkDesign::Stato& s,
                   const std::string& origine, const std::string& forma, Estruso e,
                   const RegistrazioneThinkDesign::Ritocco& ritocco) {
    // Object order is fixed: the solid first, then every edge, then every face.
    const int id = s.Nuovo(Genere::Solido, origine);
    {
        OggettoRegistrato& solido = s.Dati(id);
        solido.forma = forma;
        solido.regione = e.regione;
        solido.parete = e.parete;
        if (ritocco) ritocco(solido, e.geometria);
    }
    for (SpigoloSolido& sp : e.geometria.spigoli) {
        sp.oggetto = s.Nuovo(Genere::Spigolo, origine);
        s.Dati(sp.oggetto).punti = sp.punti;
    }
    for (FacciaSolido& f : e.geometria.facce) {
        f.oggetto = s.Nuovo(Genere::Faccia, origine);
        s.Dati(f.oggetto).proprietario = id;
        for (const LatoFaccia& lato : f.giro) {
            OggettoRegistrato& spigolo = s.Dati(e.geometria.spigoli.at(lato.spigolo).oggetto);
            // An edge is owned by the first face whose loop lists it. Later faces sharing the edge
            // do not change its owner.
            if (spigolo.proprietario == 0) spigolo.proprietario = f.oggetto;
        }
    }
    // The geometry is moved into the solid only after its edges and faces carry object ids, which
    // `SottoIdentificatori` and `Sviluppa` look up.
    s.Dati(id).geometria = std::move(e.geometria);
    return Solido(r, id);
}

} // namespace

Solido Modellatore::Estrusione(const Curva& profilo, const Parametro& parametro, const Lunghezza& lunghezza,
                               bool simmetrica, bool parete, bool terza, const Lunghezza& spessore,
                               const Direzione& direzione) const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "Estrusione",
                       {Rif(profilo), Rif(parametro), Rif(lunghezza), simmetrica, parete, terza, Rif(spessore),
                        Rif(direzione)});
    const auto d = Coordinate(r_, s, direzione, Genere::Direzione);
    // Refused unless the profile is a set curve, the length a set length, and the direction a set
    // direction with three values.
    if (!Impostato(r_, profilo, s, Genere::Curva) || !Impostato(r_, lunghezza, s, Genere::Lunghezza) || !d)
        chiamata.Rifiuta();
    const auto& l = s.Dati(lunghezza.Id()).valori;
    double t = 0;
    if (parete) {
        // A wall extrusion also needs a set thickness length that holds a value; its first value
        // becomes `t`, otherwise `t` stays 0.
        if (!Impostato(r_, spessore, s, Genere::Lunghezza) || s.Dati(spessore.Id()).valori.empty()) chiamata.Rifiuta();
        t = s.Dati(spessore.Id()).valori.front();
    }
    if (l.empty()) chiamata.Rifiuta();
    const OggettoRegistrato& p = s.Dati(profilo.Id());
    std::vector<Catena> catene;
    // Loops of a built profile have their closedness recomputed with `Chiusa`; a plain curve keeps
    // its own `chiusa` flag.
    if (p.forma == "profilo")
        for (const auto& a : p.anelli) catene.push_back({a, Chiusa(a)});
    else catene.push_back({p.punti, p.chiusa});
    std::optional<Estruso> e = Estrudi(catene, p.arco.get(), *d, l.front(), simmetrica, parete, t);
    if (!e) chiamata.Rifiuta();
    chiamata.Registra();
    return NuovoSolido(r_, s, chiamata.Testo(), parete ? "parete" : "pieno", std::move(*e), s.ritocco);
}

Solido Modellatore::Booleana(long codice, const std::vector<Solido>& solidi) const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "Booleana", {codice, Rifs(solidi)});
    // Accepts only code 0 (result named "unione") or 1 ("differenza"), and exactly two solids of
    // this recording.
    if ((codice != 0 && codice != 1) || solidi.size() != 2 || !Impostato(r_, solidi[0], s, Genere::Solido) ||
        !Impostato(r_, solidi[1], s, Genere::Solido))
        chiamata.Rifiuta();
    chiamata.Registra();
    const OggettoRegistrato& a = s.Dati(solidi[0].Id());
    const OggettoRegistrato& b = s.Dati(solidi[1].Id());
    Estruso e = Combina(static_cast<int>(codice), a.geometria, a.regione, b.geometria, b.regione);
    // The result counts as unfolded if either input was, so `Sviluppa` refuses it afterwards.
    const bool sviluppato = a.sviluppato || b.sviluppato;
    Solido nuovo =
        NuovoSolido(r_, s, chiamata.Testo(), codice == 1 ? "differenza" : "unione", std::move(e), s.ritocco);
    s.Dati(nuovo.Id()).sviluppato = sviluppato;
    return nuovo;
}

ElementoNominato ElementiNominati::Elemento(const std::string& nome) const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "Elemento", {nome});
    chiamata.Registra();
    // Every call makes a new named element, even when the name repeats.
    return ElementoNominato(r_, s.Nuovo(Genere::ElementoNominato, chiamata.Testo()));
}

Oggetto ElementiNominati::Applica(const ElementoNominato& elemento, const std::string& testo,
                                  const Solido& solido) const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "Applica", {Rif(elemento), testo, Rif(solido)});
    if (!Impostato(r_, elemento, s, Genere::ElementoNominato) || !Impostato(r_, solido, s, Genere::Solido))
        chiamata.Rifiuta();
    chiamata.Registra();
    return Oggetto(r_, s.Nuovo(Genere::Risultato, chiamata.Testo()));
}

Oggetto OperazioneEntita::Esegui(const Oggetto& entita, const Oggetto& altro) const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "OperazioneEntita", {Rif(entita), Rif(altro)});
    // Only the first entity must belong to this recording.
    if (!entita || entita.Registrazione() != r_) chiamata.Rifiuta();
    chiamata.Registra();
    return Oggetto(r_, s.Nuovo(Genere::Risultato, chiamata.Testo()));
}

void OperazioneFinale::Esegui() const {
    TD_INIZIO;
    Chiamante(*this, *r_, "OperazioneFinale", {}).Registra();
}

void Documento::Attivo(bool valore) const {
    TD_INIZIO;
    Chiamante(*this, *r_, "Attivo", {valore}, Accesso::Scrittura).Registra();
}

Documento Documenti::Nuovo() const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "Nuovo", {});
    chiamata.Registra();
    // Every call makes a new document object.
    return Documento(r_, s.Nuovo(Genere::Documento, chiamata.Testo()));
}

// ---- dictionary and identifiers ----

Oggetto Voce::ComeOggetto() const {
    if (const Oggetto* o = std::get_if<Oggetto>(&v_)) return *o;
    // Raises when the entry holds a number, text or nothing instead of an object.
    runtime::Solleva(runtime::ErrTipoNonCorrispondente);
}

Voce Dizionario::Item(const std::string& nome) const {
    TD_INIZIO;
    Chiamante(*this, *r_, "Item", {nome}, Accesso::Lettura).Registra();
    const auto trovata = s.voci.find(nome);
    // A missing name gives an empty `Voce` rather than raising.
    if (trovata == s.voci.end()) return Voce();
    const VoceInterna& v = trovata->second;
    if (const double* d = std::get_if<double>(&v)) return Voce(*d);
    if (const std::string* t = std::get_if<std::string>(&v)) return Voce(*t);
    // Stored ids come back as objects of this recording: the "SmartIdManager" entry set by the
    // constructor returns the identifier manager.
    if (const int* id = std::get_if<int>(&v)) return Voce(Oggetto(r_, *id));
    return Voce();
}

namespace {

Identificatore IdentificatoreDi(const std::shared_ptr<RegistrazioneThinkDesign>& r, RegistrazioneThinkDesign::Stato& s,
                                int entita, const std::string& origine) {
    // `operator[]` inserts 0 for an unseen entity. The first request creates an identifier
    // pointing back through `parti`, and later requests reuse it.
    int& id = s.identificatori[entita];
    if (id == 0) {
        id = s.Nuovo(Genere::Identificatore, origine);
        s.Dati(id).parti = {entita};
    }
    return Identificatore(r, id);
}

} // namespace

std::vector<Identificatore> Identificatore::SottoIdentificatori() const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "SottoIdentificatori", {});
    chiamata.Registra();
    const int entita = s.Dati(id_).parti.front();
    const OggettoRegistrato& e = s.Dati(entita);
    std::vector<int> sotto;
    // A solid yields its faces.
    if (e.genere == Genere::Solido)
        for (const FacciaSolido& f : e.geometria.facce) sotto.push_back(f.oggetto);
    // A face yields the edges of its loop, found in its owning solid.
    if (e.genere == Genere::Faccia) {
        const OggettoRegistrato& solido = s.Dati(e.proprietario);
        for (const FacciaSolido& f : solido.geometria.facce)
            if (f.oggetto == entita)
                for (const LatoFaccia& l : f.giro) sotto.push_back(solido.geometria.spigoli.at(l.spigolo).oggetto);
    }
    // A development yields the unfolded solid; any other kind yields an empty list.
    if (e.genere == Genere::Sviluppo) sotto = e.parti;
    std::vector<Identificatore> ids;
    for (int id : sotto) ids.push_back(IdentificatoreDi(r_, s, id, chiamata.Testo()));
    return ids;
}

Identificatore Identificatore::Proprietario() const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "Proprietario", {});
    const int entita = s.Dati(id_).parti.front();
    const OggettoRegistrato& e = s.Dati(entita);
    int proprietario = 0;
    // A solid owns itself, a face belongs to its solid, an edge to the first face that lists it,
    // and a development to the unfolded solid.
    switch (e.genere) {
    case Genere::Solido: proprietario = entita; break;
    case Genere::Faccia:
    case Genere::Spigolo: proprietario = e.proprietario; break;
    case Genere::Sviluppo: proprietario = e.parti.front(); break;
    default: break;
    }
    // No owner, for example for a point or an edge no face lists, refuses the call.
    if (proprietario == 0) chiamata.Rifiuta();
    chiamata.Registra();
    return IdentificatoreDi(r_, s, proprietario, chiamata.Testo());
}

Identificatore GestoreIdentificatori::IdDi(const Oggetto& entita) const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "IdDi", {Rif(entita)});
    if (!entita || entita.Registrazione() != r_) chiamata.Rifiuta();
    chiamata.Registra();
    // Any kind of object of this recording may be given an identifier.
    return IdentificatoreDi(r_, s, entita.Id(), chiamata.Testo());
}

Oggetto GestoreIdentificatori::EntitaDi(const Identificatore& id) const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "EntitaDi", {Rif(id)});
    if (!Impostato(r_, id, s, Genere::Identificatore)) chiamata.Rifiuta();
    chiamata.Registra();
    return Oggetto(r_, s.Dati(id.Id()).parti.front());
}

// ---- the application ----

void Applicazione::Visible(bool valore) const {
    TD_INIZIO;
    Chiamante(*this, *r_, "Visible", {valore}, Accesso::Scrittura).Registra();
}

void Applicazione::Interactive(bool valore) const {
    TD_INIZIO;
    Chiamante(*this, *r_, "Interactive", {valore}, Accesso::Scrittura).Registra();
}

Documenti Applicazione::Documents() const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "Documents", {}, Accesso::Lettura);
    chiamata.Registra();
    // Created once on the first call; later calls return the same object.
    if (s.documenti == 0) s.documenti = s.Nuovo(Genere::Documenti, chiamata.Testo());
    return Documenti(r_, s.documenti);
}

Dizionario Applicazione::Dictionary() const {
    TD_INIZIO;
    Chiamante chiamata(*this, *r_, "Dictionary", {}, Accesso::Lettura);
    chiamata.Registra();
    // After `TogliDizionario` the call is still logged but yields an empty dictionary.
    if (!s.dizionario) return Dizionario();
    if (s.dizionarioId == 0) s.dizionarioId = s.Nuovo(Genere::Dizionario, chiamata.Testo());
    return Dizionario(r_, s.dizionarioId);
}

#undef TD_INIZIO

// Each of these goes through the OS registry, so it works only after one of the `Registra*`
// functions below has published the classes.
Applicazione ApplicazioneInEsecuzione() { return os::OggettoAttivo<Applicazione>(ClasseApplicazione); }
Applicazione CreaApplicazione() { return os::CreaOggetto<Applicazione>(ClasseApplicazione); }
Punto NuovoPunto() { return os::CreaOggetto<Punto>(ClassePunto); }
Direzione NuovaDirezione() { return os::CreaOggetto<Direzione>(ClasseDirezione); }
Lunghezza NuovaLunghezza() { return os::CreaOggetto<Lunghezza>(ClasseLunghezza); }
Parametro NuovoParametro() { return os::CreaOggetto<Parametro>(ClasseParametro); }

// ---- the recording ----

RegistrazioneThinkDesign::RegistrazioneThinkDesign() : Registrazione(NomeSistema), s_(std::make_unique<Stato>()) {
    // On a fresh state the application is always object 1 and the identifier manager object 2. The
    // manager is also stored as a dictionary entry by id.
    s_->app = s_->Nuovo(Genere::Applicazione, ClasseApplicazione);
    s_->gestore = s_->Nuovo(Genere::Gestore, "SmartIdManager");
    s_->voci["SmartIdManager"] = s_->gestore;
}

RegistrazioneThinkDesign::~RegistrazioneThinkDesign() = default;

// `shared_from_this` requires that the recording is owned by a `shared_ptr`.
Applicazione RegistrazioneThinkDesign::App() { return Applicazione(shared_from_this(), s_->app); }

namespace {

template <class T>
void RegistraClasseValore(const std::weak_ptr<RegistrazioneThinkDesign>& debole, const char* classe, Genere g,
                          int (*nuovo)(RegistrazioneThinkDesign&, Genere, const std::string&)) {
    // The factory holds only a weak pointer, so the registry does not keep the recording alive,
    // and raises 429 once the recording is gone. The new object's origin reads
    // CreateObject("class").
    os::RegistraClasseCreabile(classe, [debole, classe, g, nuovo]() -> std::any {
        auto r = debole.lock();
        if (!r) runtime::Solleva(429);
        return T(r, nuovo(*r, g, std::string("CreateObject(\"") + classe + "\")"));
    });
}

} // namespace

void RegistrazioneThinkDesign::RegistraClassiValore() {
    const std::weak_ptr<RegistrazioneThinkDesign> debole = weak_from_this();
    // Takes the lock itself because the factory is called from outside any object method.
    auto nuovo = [](RegistrazioneThinkDesign& r, Genere g, const std::string& origine) {
        std::lock_guard<std::recursive_mutex> blocco(r.guardia_);
        return r.s_->Nuovo(g, origine);
    };
    RegistraClasseValore<Punto>(debole, ClassePunto, Genere::Punto, nuovo);
    RegistraClasseValore<Direzione>(debole, ClasseDirezione, Genere::Direzione, nuovo);
    RegistraClasseValore<Lunghezza>(debole, ClasseLunghezza, Genere::Lunghezza, nuovo);
    RegistraClasseValore<Parametro>(debole, ClasseParametro, Genere::Parametro, nuovo);
}

void RegistrazioneThinkDesign::RegistraInEsecuzione() {
    // The application is published as already running, as opposed to `RegistraInstallata`.
    RegistraApplicazione(ClasseApplicazione, App());
    RegistraClassiValore();
}

void RegistrazioneThinkDesign::RegistraInstallata() {
    // Any running entry is dropped first so that the first creation below finds none.
    os::RevocaOggettoAttivo(ClasseApplicazione);
    const std::weak_ptr<RegistrazioneThinkDesign> debole = weak_from_this();
    os::RegistraClasseCreabile(ClasseApplicazione, [debole]() -> std::any {
        auto r = debole.lock();
        if (!r) runtime::Solleva(429);
        // The first creation starts the program; later ones find it running.
        if (!os::OggettoAttivoPresente(ClasseApplicazione)) {
            {
                std::lock_guard<std::recursive_mutex> blocco(r->guardia_);
                r->s_->avviata = true;
            }
            // The lock is released before publishing, so the registry call runs without `guardia_`
            // held.
            os::RegistraOggettoAttivo(ClasseApplicazione, r->App());
        }
        return r->App();
    });
    RegistraClassiValore();
}

void RegistrazioneThinkDesign::Revoca() {
    RevocaApplicazione(ClasseApplicazione);
    // Withdraws the application and all four value classes registered by `RegistraClassiValore`.
    for (const char* classe : {ClassePunto, ClasseDirezione, ClasseLunghezza, ClasseParametro})
        os::RevocaClasseCreabile(classe);
}

bool RegistrazioneThinkDesign::Avviata() const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    return s_->avviata;
}

void RegistrazioneThinkDesign::TogliDizionario() {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    s_->dizionario = false;
}

void RegistrazioneThinkDesign::ImpostaVoce(const std::string& nome, Voce voce) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    VoceInterna v;
    if (const double* d = std::get_if<double>(&voce.Valore())) v = *d;
    if (const std::string* t = std::get_if<std::string>(&voce.Valore())) v = *t;
    if (const Oggetto* o = std::get_if<Oggetto>(&voce.Valore())) {
        // Objects are stored by id, so an object from another recording raises 5.
        if (o->Registrazione().get() != this) runtime::Solleva(5);
        v = o->Id();
    }
    // A `Voce` that holds none of the three types stores an empty entry, which `Item` reads back
    // as an empty `Voce`.
    s_->voci[nome] = v;
}

void RegistrazioneThinkDesign::TogliVoce(const std::string& nome) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    s_->voci.erase(nome);
}

GestoreIdentificatori RegistrazioneThinkDesign::Gestore() { return GestoreIdentificatori(shared_from_this(), s_->gestore); }

void RegistrazioneThinkDesign::RitoccaSolidi(Ritocco ritocco) {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    s_->ritocco = std::move(ritocco);
}

std::vector<OggettoRegistrato> RegistrazioneThinkDesign::Oggetti() const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    // Returns a copy taken under the lock, so callers can read it while the recording goes on.
    return s_->oggetti;
}

OggettoRegistrato RegistrazioneThinkDesign::Trova(const std::string& nome) const {
    std::lock_guard<std::recursive_mutex> blocco(guardia_);
    // Returns the first object with that name, and raises 5 when there is none.
    for (const OggettoRegistrato& o : s_->oggetti)
        if (o.nome == nome) return o;
    runtime::Solleva(5);
}

void RegistrazioneThinkDesign::ScriviStato(ScrittoreJson& j) const {
    j.InizioOggetto();
    j.Chiave("avviata");
    j.Booleano(s_->avviata);
    j.Chiave("dizionario");
    j.Booleano(s_->dizionario);
    j.Chiave("oggetti");
    j.InizioLista();
    for (const OggettoRegistrato& o : s_->oggetti) {
        j.InizioOggetto();
        j.Chiave("nome");
        j.Testo(o.nome);
        j.Chiave("origine");
        j.Testo(o.origine);
        // Fields are written only when they apply: values when present, shape when set, point
        // count and closedness for curves and edges.
        if (!o.valori.empty()) {
            j.Chiave("valori");
            j.InizioLista();
            for (double v : o.valori) j.Numero(v);
            j.FineLista();
        }
        if (!o.forma.empty()) {
            j.Chiave("forma");
            j.Testo(o.forma);
        }
        if (o.genere == Genere::Curva || o.genere == Genere::Spigolo) {
            j.Chiave("punti");
            j.Intero(static_cast<int64_t>(o.punti.size()));
            j.Chiave("chiusa");
            j.Booleano(o.chiusa);
        }
        // Solids add face and edge counts, the unfolded flag, and their rewrap edges by name.
        if (o.genere == Genere::Solido) {
            j.Chiave("facce");
            j.Intero(static_cast<int64_t>(o.geometria.facce.size()));
            j.Chiave("spigoli");
            j.Intero(static_cast<int64_t>(o.geometria.spigoli.size()));
            j.Chiave("sviluppato");
            j.Booleano(o.sviluppato);
            j.Chiave("riavvolgimenti");
            j.InizioLista();
            // Ids are 1-based, so id n is read at index n - 1.
            for (int id : o.riavvolgimenti) j.Testo(s_->oggetti.at(static_cast<std::size_t>(id - 1)).nome);
            j.FineLista();
        }
        j.FineOggetto();
    }
    j.FineLista();
    j.FineOggetto();
}

} // namespace cad::thinkdesign
