#pragma once
// The thinkdesign stand-in: the automation objects the product calls, over a
// recording (Registrazione.h) that keeps the calls, every object made with the
// call that made it, and a small solid modeller of its own.
//
// What it models, by role:
//   - the application of class "Td_appl.Application": found running, or created
//     (then it runs); "Visible", "Interactive", "Documents", "Dictionary";
//   - the document collection and the operation that yields the document; the
//     document's Boolean setting and its interfaces: settings (an integer and a
//     real), curve factory (interpolating curve, line, arc), profile builder,
//     solid modeller (extrusion; Boolean operation, 1 removes the second solid
//     from the first, 0 unites them), named items ("Rrul" and any other name,
//     applied to a solid), entity operation, final operation;
//   - value objects made by the caller through the creatable classes, as objects
//     of a type library are: point ("Set" x, y, z and a factor; X, Y, Z),
//     direction (x, y, z and a factor), length ("LengthSize" or its value setter),
//     parameter (a value);
//   - curves with an integer and a Boolean setting; solids with their modelling
//     operations (develop about a seam edge, roll back about an edge); edges with
//     their two end points;
//   - the dictionary with the entry "SmartIdManager", the smart-identifier
//     manager: the identifier of an entity, its sub-identifiers, its owner, the
//     entity of an identifier.
//
// Geometry, in millimetres; the factors given beside points (0.001) and
// directions (0.1) are recorded and play no part in it.
//   - Curves are polylines through their points: a line through its two ends, an
//     arc sampled at most every 5 degrees with its ends computed exactly from the
//     start and end angle, an interpolating curve through the points given.
//   - A profile chains its curves end to end (within 0.001 mm) into loops; it is
//     closed when every chain closes.
//   - An extrusion sweeps the profile along the direction by the length (both ways
//     by half of it when the first flag is set); the profile's own points stay
//     where they are, so a base at z = 0 keeps z = 0 exactly. With the second flag
//     it makes a wall of the given thickness along a single chain: on the right of
//     the chain's run (outwards for an arc turning counter-clockwise about the
//     direction), or centred on it when the first flag is set; an arc's wall
//     lies between two radii, any other chain's is offset along the normals at
//     its points (averaged where two segments meet). Without it, it
//     fills the closed loops (even-odd). A solid is a set of faces, each a loop of
//     edges in the order it runs them (every edge of a wall is run once forwards
//     and once backwards); an edge runs from its first point to its last.
//   - A wall swept along one arc is a tube: developing it about an edge parallel
//     to its axis (the seam) unrolls it flat with the seam on the line at the
//     seam's radius, angle 0, and the developed length along +y measured on the
//     outer radius; heights stay. Edges keep their identity.
//   - A Boolean operation makes a new solid: the edges of the first solid cut
//     where they run inside the second (a closed set: its boundary cuts too),
//     then the edges of the second solid that run inside the first (removing) or
//     outside it (uniting). A piece keeps the exact end points its edge had; a
//     cut point lies on the edge, within 1e-7 mm outside the cutting boundary
//     (a region keeps what lies that close to it). Each face lists the
//     pieces of an edge in the order it runs the edge; a face left without edges
//     is gone.
//   - Rolling back records the edge it was asked for; the geometry stays developed.
// Curves are drawn as they are made: in the group "y-z" when they lie in a plane
// x = c with c not 0 (the plane of a development), else in "x-y" (seen from +z).
//
// Identifiers: a solid's sub-identifiers are its faces, in order; a face's are
// its edges, in its run; a development's is the solid it developed. The owner of
// a solid is itself, of a face its solid, of an edge the first face that runs it,
// of a development its solid.
//
// A Nothing handle raises 91 on any member; taking an object as an interface it
// does not offer (Come) raises 13; a call the model refuses (Nothing or an
// object of the wrong kind where one is needed, an open profile to fill, a
// Boolean operation without two solids, ...) is logged as failed and raises the
// automation error.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/cad/Registrazione.h"

namespace cad::thinkdesign {

inline constexpr const char* ClasseApplicazione = "Td_appl.Application";
// The value classes, created by the caller, named by their interfaces.
inline constexpr const char* ClassePunto = "{283075AD-B177-11D3-BE8E-0060B0EB1D67}";
inline constexpr const char* ClasseDirezione = "{283075AF-B177-11D3-BE8E-0060B0EB1D67}";
inline constexpr const char* ClasseLunghezza = "{1761DDB3-360E-11D4-BDF9-00500400405B}";
inline constexpr const char* ClasseParametro = "{1761DDB5-360E-11D4-BDF9-00500400405B}";

// The name of the system in the record.
inline constexpr const char* NomeSistema = "thinkdesign";
// The groups of the drawing.
inline constexpr const char* GruppoXY = "x-y";
inline constexpr const char* GruppoYZ = "y-z";

enum class Genere {
    Applicazione, Documenti, Documento, Dizionario, Gestore, Identificatore,
    Punto, Direzione, Lunghezza, Parametro,
    Curva, Solido, Faccia, Spigolo, Sviluppo, ElementoNominato, Risultato
};

struct Punto3 {
    double x = 0, y = 0, z = 0;
    friend bool operator==(const Punto3&, const Punto3&) = default;
};

class RegistrazioneThinkDesign;

// Any object of the model; Nothing when made by default.
class Oggetto {
public:
    Oggetto() = default;
    Oggetto(std::shared_ptr<RegistrazioneThinkDesign> r, int id) : r_(std::move(r)), id_(id) {}
    explicit operator bool() const { return r_ != nullptr; }
    friend bool operator==(const Oggetto& a, const Oggetto& b) { return a.r_ == b.r_ && a.id_ == b.id_; }

    Genere GenereOggetto() const;  // 91 on Nothing
    // As the log names it ("punto 3"); "" for Nothing.
    std::string Nome() const;
    int Id() const { return id_; }
    const std::shared_ptr<RegistrazioneThinkDesign>& Registrazione() const { return r_; }

protected:
    void Controlla() const;
    std::shared_ptr<RegistrazioneThinkDesign> r_;
    int id_ = 0;
};

// The object taken as the interface T (what `Set x = obj` does): Nothing stays
// Nothing; an object that does not offer T raises 13.
template <class T>
T Come(const Oggetto& o);

class Documento;
class Dizionario;
class Identificatore;

class Punto : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Punto;
    using Oggetto::Oggetto;
    void Set(double x, double y, double z, double fattore) const;
    double X() const;
    double Y() const;
    double Z() const;
};

class Direzione : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Direzione;
    using Oggetto::Oggetto;
    void Imposta(double x, double y, double z, double fattore) const;
};

class Lunghezza : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Lunghezza;
    using Oggetto::Oggetto;
    void LengthSize(double valore) const;
    void Valore(double valore) const;
};

class Parametro : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Parametro;
    using Oggetto::Oggetto;
    void Valore(double valore) const;
};

// A curve or a profile.
class Curva : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Curva;
    using Oggetto::Oggetto;
    void ImpostazioneIntera(long valore) const;
    void ImpostazioneBooleana(bool valore) const;
};

class Spigolo : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Spigolo;
    using Oggetto::Oggetto;
    // The start and the end point, as new point objects.
    void Estremi(Punto& inizio, Punto& fine) const;
};

class Solido : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Solido;
    using Oggetto::Oggetto;
};

// The modelling operations of a solid (an interface of the solid).
class OperazioniSolido : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Solido;
    using Oggetto::Oggetto;
    // Develops the tube about the seam; gives the development.
    Oggetto Sviluppa(const Spigolo& seam, const std::vector<Oggetto>& entita, long opzione1, long opzione2,
                     bool scelta) const;
    // Rolls the developed solid back about an edge of it; gives a result.
    Oggetto Riavvolgi(const Spigolo& spigolo, const std::vector<Oggetto>& entita, long opzione) const;
};

class ElementoNominato : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::ElementoNominato;
    using Oggetto::Oggetto;
};

// The interfaces of a document.
class ImpostazioniDocumento : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Documento;
    using Oggetto::Oggetto;
    void Intero(long valore) const;
    void Reale(double valore) const;
};

class FabbricaCurve : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Documento;
    using Oggetto::Oggetto;
    // Through the points in order; the directions may be Nothing or unset.
    Curva CurvaInterpolante(const std::vector<Punto>& punti, long opzione, const Direzione& inizio,
                            const Direzione& fine) const;
    Curva Linea(const Punto& da, const Punto& a) const;
    // Centre, first and second in-plane direction, radius, start and end angle (degrees).
    Curva Arco(const Punto& centro, const Direzione& prima, const Direzione& seconda, double raggio, double inizio,
               double fine) const;
};

class CostruttoreProfili : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Documento;
    using Oggetto::Oggetto;
    Curva Profilo(const std::vector<Curva>& curve, long opzione) const;
};

class Modellatore : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Documento;
    using Oggetto::Oggetto;
    Solido Estrusione(const Curva& profilo, const Parametro& parametro, const Lunghezza& lunghezza, bool simmetrica,
                      bool parete, bool terza, const Lunghezza& spessore, const Direzione& direzione) const;
    Solido Booleana(long codice, const std::vector<Solido>& solidi) const;
};

class ElementiNominati : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Documento;
    using Oggetto::Oggetto;
    ElementoNominato Elemento(const std::string& nome) const;
    Oggetto Applica(const ElementoNominato& elemento, const std::string& testo, const Solido& solido) const;
};

class OperazioneEntita : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Documento;
    using Oggetto::Oggetto;
    Oggetto Esegui(const Oggetto& entita, const Oggetto& altro) const;
};

class OperazioneFinale : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Documento;
    using Oggetto::Oggetto;
    void Esegui() const;
};

class Documento : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Documento;
    using Oggetto::Oggetto;
    void Attivo(bool valore) const;
};

class Documenti : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Documenti;
    using Oggetto::Oggetto;
    Documento Nuovo() const;
};

// What a dictionary entry holds: Empty, a number, a text or an object.
class Voce {
public:
    Voce() = default;
    Voce(double v) : v_(v) {}
    Voce(std::string v) : v_(std::move(v)) {}
    Voce(const char* v) : v_(std::string(v)) {}
    Voce(Oggetto o) : v_(std::move(o)) {}
    bool IsObject() const { return std::holds_alternative<Oggetto>(v_); }
    bool IsEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    // The object; 13 when the entry holds none.
    Oggetto ComeOggetto() const;
    using Contenuto = std::variant<std::monostate, double, std::string, Oggetto>;
    const Contenuto& Valore() const { return v_; }

private:
    Contenuto v_;
};

class Dizionario : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Dizionario;
    using Oggetto::Oggetto;
    // The entry of that name; Empty when there is none.
    Voce Item(const std::string& nome) const;
};

class Identificatore : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Identificatore;
    using Oggetto::Oggetto;
    std::vector<Identificatore> SottoIdentificatori() const;
    Identificatore Proprietario() const;
};

class GestoreIdentificatori : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Gestore;
    using Oggetto::Oggetto;
    Identificatore IdDi(const Oggetto& entita) const;
    Oggetto EntitaDi(const Identificatore& id) const;
};

class Applicazione : public Oggetto {
public:
    static constexpr Genere Tipo = Genere::Applicazione;
    using Oggetto::Oggetto;
    void Visible(bool valore) const;
    void Interactive(bool valore) const;
    Documenti Documents() const;
    // Nothing when the application keeps no dictionary.
    Dizionario Dictionary() const;
};

// The running application; 429 when none runs.
Applicazione ApplicazioneInEsecuzione();
// A new application from its class (a registered recording's, which then runs); 429 when none.
Applicazione CreaApplicazione();
// New value objects of the running recording's type library; 429 when none is registered.
Punto NuovoPunto();
Direzione NuovaDirezione();
Lunghezza NuovaLunghezza();
Parametro NuovoParametro();

// ---- the recording, as tests set it up and inspect it ----

// An edge of a solid: its points from start to end, and its object once made.
struct SpigoloSolido {
    std::vector<Punto3> punti;
    int oggetto = 0;
};
// A face runs a loop of edges: each edge by its index, backwards when inverso.
struct LatoFaccia {
    std::size_t spigolo = 0;
    bool inverso = false;
};
struct FacciaSolido {
    std::string nome;
    std::vector<LatoFaccia> giro;
    int oggetto = 0;
};
struct GeometriaSolido {
    std::vector<SpigoloSolido> spigoli;
    std::vector<FacciaSolido> facce;
};

namespace dettaglio {
struct Regione;
struct Parete;
struct Arco;
} // namespace dettaglio

// Every object the model made, with the call that made it.
struct OggettoRegistrato {
    int id = 0;
    Genere genere = Genere::Applicazione;
    std::string nome;
    std::string origine;          // the call that made it, as the log shows it
    std::vector<double> valori;   // point, direction: x, y, z, factor; length, parameter: the value; empty: unset
    std::string forma;            // curve: "linea", "arco", "interpolante", "profilo"; solid: "parete",
                                  // "pieno", "differenza", "unione"
    std::vector<Punto3> punti;    // curve, edge: its points in order
    std::vector<std::vector<Punto3>> anelli;  // profile: its chains, each from start to end
    bool chiusa = false;          // curve, profile: closed
    std::vector<int> parti;       // profile: its curves; identifier: its entity; development: its solid
    int proprietario = 0;         // face: its solid; edge: the first face that runs it
    std::shared_ptr<const dettaglio::Arco> arco;  // an arc curve: centre, plane, radius, angles
    Punto3 centro;                // arc: its centre
    double raggio = 0;            // arc: its radius
    // solid
    GeometriaSolido geometria;
    bool sviluppato = false;
    std::vector<int> riavvolgimenti;  // the edges it was rolled back about
    std::shared_ptr<const dettaglio::Regione> regione;
    std::shared_ptr<const dettaglio::Parete> parete;  // a tube that can be developed
};

class RegistrazioneThinkDesign : public Registrazione, public std::enable_shared_from_this<RegistrazioneThinkDesign> {
public:
    RegistrazioneThinkDesign();
    ~RegistrazioneThinkDesign() override;

    Applicazione App();
    // Registers the application as running (found by the look-up and by
    // creation) and the value classes.
    void RegistraInEsecuzione();
    // Registers the classes only, as an installed program that does not run:
    // the look-up fails until a creation starts it (then it is found running).
    void RegistraInstallata();
    // Takes every registration of the classes away.
    static void Revoca();
    bool Avviata() const;  // started by a creation

    // The dictionary: taken away, an entry set or removed.
    void TogliDizionario();
    void ImpostaVoce(const std::string& nome, Voce voce);
    void TogliVoce(const std::string& nome);
    GestoreIdentificatori Gestore();

    // Called on every solid as it is made, before its faces and edges become
    // objects: a test may give it a geometry (an identifier tree) of its own.
    using Ritocco = std::function<void(const OggettoRegistrato& solido, GeometriaSolido& geometria)>;
    void RitoccaSolidi(Ritocco ritocco);

    std::vector<OggettoRegistrato> Oggetti() const;
    // The object of that name; 5 when there is none.
    OggettoRegistrato Trova(const std::string& nome) const;

    // The model's state (used inside the stand-in).
    struct Stato;

protected:
    void ScriviStato(ScrittoreJson& j) const override;

private:
    friend class Oggetto;
    friend class Punto;
    friend class Direzione;
    friend class Lunghezza;
    friend class Parametro;
    friend class Curva;
    friend class Spigolo;
    friend class OperazioniSolido;
    friend class ImpostazioniDocumento;
    friend class FabbricaCurve;
    friend class CostruttoreProfili;
    friend class Modellatore;
    friend class ElementiNominati;
    friend class OperazioneEntita;
    friend class OperazioneFinale;
    friend class Documento;
    friend class Documenti;
    friend class Dizionario;
    friend class Identificatore;
    friend class GestoreIdentificatori;
    friend class Applicazione;
    friend Punto NuovoPunto();
    friend Direzione NuovaDirezione();
    friend Lunghezza NuovaLunghezza();
    friend Parametro NuovoParametro();
    friend Applicazione CreaApplicazione();
    void RegistraClassiValore();
    std::unique_ptr<Stato> s_;
};

template <class T>
T Come(const Oggetto& o) {
    if (!o) return T();
    if (o.GenereOggetto() != T::Tipo) runtime::Solleva(13);
    return T(o.Registrazione(), o.Id());
}

} // namespace cad::thinkdesign
