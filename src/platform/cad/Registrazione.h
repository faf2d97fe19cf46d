#pragma once
// The recording base of the CAD stand-ins. No CAD system runs on this system:
// each one the product drives is stood in for by an object model of its own
// (SolidWorks.h, ...) whose objects keep what they are asked to do in a
// recording. A recording
//   - keeps an ordered call log: the object called, the operation (a method, or a
//     property read or written) and its arguments;
//   - fails a chosen call on demand (the n-th call of an operation, or every one),
//     raising the error a CAD system would give, so that tests reach the error
//     paths of the callers;
//   - keeps the geometry the model drew, in named groups (a sketch, a sheet of a
//     drawing): lines, polylines, splines, arcs, circles, points;
//   - writes its record as readable JSON (system, call log, the model's own state,
//     geometry) and each group of its geometry as SVG, in millimetres.
//
// How a stand-in plugs in:
//   1. derive its recording from Registrazione: the state of the model (documents,
//      features, dimensions, ...) lives there, and ScriviStato writes it into the
//      record;
//   2. give its object model handle classes holding a shared_ptr to the recording
//      and the identity of the object they stand for; a handle made by default is
//      Nothing, and every member then raises 91, as a call on no object does;
//   3. have every member call Registra first (which logs the call and raises a
//      planned failure), then do what the model does;
//   4. make its application reachable as a running program does: RegistraApplicazione
//      puts it in the running-object registry (looked up by class name) and in the
//      registry of creatable classes (creating by class name gives the same running
//      instance); RegistraApplicazioneInstallata makes it creatable only, as an
//      installed program that does not run yet: the look-up fails until a creation
//      starts it. The product registers none: on this system a CAD look-up or
//      creation fails with 429 unless a test (or the host, on request) registered
//      a recording.
// A model reached through dispatch identifiers (late binding by number) logs each
// call with its identifier.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/ErroreRuntime.h"

namespace cad {

class ScrittoreJson;

// A value in a call: Nothing, a Boolean, an integer, a double, a text, an
// array of doubles, or an object of the model (or a list of them) named as the
// model names it.
class Argomento {
public:
    struct Nulla {
        friend bool operator==(Nulla, Nulla) { return true; }
    };
    // An object of the model by its name; the empty name is Nothing.
    struct Riferimento {
        std::string nome;
        friend bool operator==(const Riferimento&, const Riferimento&) = default;
    };
    using Riferimenti = std::vector<Riferimento>;
    using Contenuto =
        std::variant<Nulla, bool, int64_t, double, std::string, std::vector<double>, Riferimento, Riferimenti>;

    Argomento() = default;  // Nothing
    Argomento(bool v) : v_(v) {}
    Argomento(int16_t v) : v_(int64_t(v)) {}
    Argomento(int v) : v_(int64_t(v)) {}
    Argomento(long v) : v_(int64_t(v)) {}
    Argomento(double v) : v_(v) {}
    Argomento(std::string v) : v_(std::move(v)) {}
    Argomento(const char* v) : v_(std::string(v)) {}
    Argomento(std::vector<double> v) : v_(std::move(v)) {}
    Argomento(Riferimento r) : v_(std::move(r)) {}
    Argomento(Riferimenti r) : v_(std::move(r)) {}

    const Contenuto& Valore() const { return v_; }
    // As the log shows it: Nothing, True, False, 12, 0.5 (the general number
    // form), "text" in quotes, [1, 2, 3]; an object by its bare name (Nothing for
    // none), a list of objects as [punto 1, Nothing]; an array of more than
    // MostratiInRiga values shows its first ones and its size: [1, 2, ..., 3 values].
    std::string Testo() const;
    static constexpr std::size_t MostratiInRiga = 8;
    void ScriviJson(ScrittoreJson& j) const;

    friend bool operator==(const Argomento&, const Argomento&) = default;

private:
    Contenuto v_;
};

enum class Accesso { Metodo, Lettura, Scrittura };

struct Chiamata {
    std::string oggetto;     // the object as the model names it ("documento Parte1")
    std::string operazione;  // the member ("SelectByID2", "SystemValue")
    Accesso accesso = Accesso::Metodo;
    std::vector<Argomento> argomenti;  // a property written: the value
    bool fallita = false;    // raised a failure (planned, or refused by the model)
    long dispatch = 0;       // the dispatch identifier it went through; 0 for a call by name

    // One line: "oggetto.Operazione(a, b)", "oggetto.Proprieta" for a read,
    // "oggetto.Proprieta = v" for a write; a dispatch identifier follows the
    // member's name ("app.Documenti#21"); a failed call ends with " !".
    std::string Testo() const;
};

// One drawn element, in the model's length unit (millimetres in the record).
struct Figura {
    enum class Tipo { Linea, Polilinea, Spline, Arco, Cerchio, Punto };
    struct Punto2 {
        double x = 0, y = 0;
        friend bool operator==(const Punto2&, const Punto2&) = default;
    };
    Tipo tipo = Tipo::Linea;
    std::vector<Punto2> punti;  // Linea: two; Polilinea, Spline: the points in order;
                                // Arco, Cerchio: the centre; Punto: one
    bool chiusa = false;        // Polilinea, Spline
    double raggio = 0;          // Arco, Cerchio
    double inizio = 0, fine = 0;  // Arco: start and end angle, degrees, counter-clockwise
    std::string nome;           // the name the model gave it, if any
};

// The error a CAD call gives when it fails: its number and description as the
// automation layer hands them on.
inline constexpr int ErroreAutomazione = -2147467259;  // E_FAIL: "Automation error"

class Registrazione {
public:
    // sistema: the CAD system's name ("SolidWorks"), the record's title.
    explicit Registrazione(std::string sistema);
    virtual ~Registrazione();
    Registrazione(const Registrazione&) = delete;
    Registrazione& operator=(const Registrazione&) = delete;

    const std::string& Sistema() const { return sistema_; }

    // --- the call log ---
    // Logs a call; when a planned failure matches it, logs it as failed and
    // raises that failure.
    void Registra(Chiamata c);
    // Logs a call that the model cannot carry out (a member the object does not
    // have, an argument it cannot take) as failed, and raises the error given.
    [[noreturn]] void Rifiuta(Chiamata c, int numero, const std::string& descrizione = {});
    std::vector<Chiamata> Chiamate() const;
    // The calls as lines (Chiamata::Testo), in order.
    std::vector<std::string> Registro() const;
    void SvuotaRegistro();

    // --- failures on demand ---
    // The occorrenza-th call (from 1, counted from now) of the operation fails
    // with the error given; 0 makes every such call fail. An empty oggetto
    // matches any object.
    void FallisciChiamata(const std::string& operazione, int occorrenza = 1, int numero = ErroreAutomazione,
                          const std::string& descrizione = "Automation error", const std::string& oggetto = {});
    void AnnullaFallimenti();

    // --- geometry ---
    void AggiungiFigura(const std::string& gruppo, Figura f);
    // The groups in the order they were first drawn into.
    std::vector<std::string> Gruppi() const;
    std::vector<Figura> Figure(const std::string& gruppo) const;
    // Removes what a group holds (the group itself stays, empty; a group not
    // drawn into yet is made, empty).
    void SvuotaGruppo(const std::string& gruppo);
    // The group takes another name (what it stands for was renamed); a group that
    // bore the new name goes. Nothing happens without a group of the old name.
    void RinominaGruppo(const std::string& da, const std::string& a);

    // --- the record ---
    std::string Json() const;
    void ScriviJson(const std::string& percorso) const;
    // One group as SVG: y upwards, 1 unit = 1 mm, the drawing's extent plus a margin.
    void ScriviSvg(const std::string& gruppo, const std::string& percorso) const;
    // The record as <sistema>.json in the folder, and every group as
    // <sistema>-<gruppo>.svg (characters other than letters, digits, "-" and "_"
    // of the group's name become "_"). Files are written whole and then put in
    // place: a link standing at a name is replaced, never followed.
    void ScriviInCartella(const std::string& cartella) const;

protected:
    // The model's own state in the record, as one JSON value (an object); the
    // base writes null. Called with the recording locked.
    virtual void ScriviStato(ScrittoreJson& j) const;
    // Held while the log, the failures or the geometry change; a model may take it
    // around changes of its own state.
    mutable std::recursive_mutex guardia_;

private:
    struct Guasto {
        std::string oggetto, operazione;
        int occorrenza;
        int numero;
        std::string descrizione;
        int visti = 0;
    };
    struct Gruppo {
        std::string nome;
        std::vector<Figura> figure;
    };
    Gruppo& GruppoDi(const std::string& nome);

    std::string sistema_;
    std::vector<Chiamata> chiamate_;
    std::vector<Guasto> guasti_;
    std::vector<Gruppo> gruppi_;
};

// Makes an application object reachable under its class name, as a running
// application is: found by the look-up of the running object and given by
// creation from the class name. RevocaApplicazione takes both away.
void RegistraApplicazione(const std::string& classe, const std::any& applicazione);
// Makes an application creatable under its class name without running it: the
// look-up of the running object fails (429) until the first creation, which calls
// avvio (the program starts) and from then on the application is also found
// running. Every creation gives the same instance.
void RegistraApplicazioneInstallata(const std::string& classe, const std::any& applicazione,
                                    std::function<void()> avvio = {});
void RevocaApplicazione(const std::string& classe);

} // namespace cad
