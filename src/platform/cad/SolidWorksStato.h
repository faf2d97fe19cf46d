#pragma once
// The state the SolidWorks stand-in keeps of its documents: what tests set up and
// inspect, and what the record (JSON) holds. The objects of SolidWorks.h work on
// it; each one names a part of it.
//
// A document holds its features in the order of its feature tree. A feature has a
// name, unique in the document, and a type name, as the feature tree shows them:
//   "RefPlane"              a reference plane ("Piano frontale", ...)
//   "ProfileFeature"        a sketch, with its entities
//   "CurveInFile"           a curve through points (from a file or point by point)
//   "Extrusion", "Cut"      a boss or a cut made from a sketch, with the arguments
//                           of the call that made it
//   others                  features nothing draws on ("Annotazioni", "Origine")
// Lengths are metres, as the automation interface gives them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cad/Registrazione.h"

namespace cad::solidworks {

// Full dimension name -> system value.
using Quote = std::map<std::string, double>;
// The rebuild of a document: every dimension's value in, the measured ones out.
using Ricostruzione = std::function<Quote(const Quote&)>;

struct Punto3 {
    double x = 0, y = 0, z = 0;
    friend bool operator==(const Punto3&, const Punto3&) = default;
};

// An entity of a sketch.
struct EntitaRegistrata {
    enum class Tipo { Linea, Arco, Cerchio, Spline, Punto };
    Tipo tipo = Tipo::Linea;
    std::string nome;  // "Linea1", "Arco2", ...: unique in the document
    // Linea: its two ends. Arco: centre, start, end, counter-clockwise from start
    // to end. Cerchio: centre and a point of the circle. Spline: its points in
    // order. Punto: the point.
    std::vector<Punto3> punti;
    std::vector<std::string> relazioni;  // "sgFIXED", ...
    std::string stileLinea;              // "" for the ordinary one, "CHAIN", ...
    // An equation curve: what it was made from, as given.
    struct Equazione {
        std::string x, y, z, inizio, fine;
        bool piana = false;
        double n1 = 0, n2 = 0, n3 = 0;
        bool b1 = false, b2 = false;
    };
    std::optional<Equazione> equazione;
    std::vector<std::string> estremi;    // the point entities standing for its ends
};

struct SchizzoRegistrato {
    std::string piano;  // the plane it was opened on; "" for none
    std::vector<std::shared_ptr<EntitaRegistrata>> entita;
};

struct FeatureRegistrata {
    std::string nome;
    std::string tipo;
    std::shared_ptr<SchizzoRegistrato> schizzo;  // a sketch: its entities
    std::vector<Punto3> punti;                   // a curve: its points
    std::string file;                            // a curve: the file its points came from last
    std::string schizzoUsato;                    // a boss or cut: the sketch it was made from
    std::vector<Argomento> argomenti;            // a boss or cut: the arguments of its call
    std::vector<std::string> profili;            // a surface: its sketches; a body: its surface
    double spessore = 0;                         // a body made from a surface: its size
};

// What a selection holds: a feature or an entity, by name, with the mark given.
struct Selezionato {
    std::string nome;
    long marca = 0;
    friend bool operator==(const Selezionato&, const Selezionato&) = default;
};

// A custom property of a part's configuration: its text as typed and as evaluated.
struct ProprietaRegistrata {
    std::string valore, valutato;
};

// A dimension shown in a sketch or on a drawing, between the two entities
// selected when it was made.
struct QuotaRegistrata {
    std::string nome;               // "D1", "D2", ... in the order made
    bool orizzontale = true;        // else vertical
    std::vector<std::string> tra;   // the two entities
    double valore = 0;              // measured, metres
    Punto3 posizione;               // of its text
    std::string testo;              // shown instead of the value; "" for the value
    std::string schizzo;            // the sketch open when it was made; "" for none
    bool interruttore1 = false, interruttore2 = false;
    std::vector<long> finitura;     // as given; empty when never finished
};

// The active view of a drawing: where it stands on the sheet and its scale.
struct VistaDisegnoRegistrata {
    std::string nome;
    double x0 = 0, y0 = 0;  // metres
    double scala = 1;
};

// A document of the recording, as tests set it up and inspect it.
struct DocumentoRegistrato {
    std::string nome;
    int tipo = 1;  // 1 part, 3 drawing
    std::vector<std::shared_ptr<FeatureRegistrata>> feature;
    Quote quote;
    Ricostruzione ricostruzione;        // none: a rebuild changes nothing
    std::vector<Selezionato> selezione; // in the order selected
    std::vector<std::string> attivati;  // the features activated, in order
    std::shared_ptr<FeatureRegistrata> schizzoInModifica;  // the sketch open for editing
    std::optional<std::vector<Punto3>> curvaInCorso;       // a curve being given point by point
    int16_t frameState = 0;
    int ricostruzioni = 0;
    std::map<std::string, long> numerati;  // the last number given to each kind of name
    std::map<std::string, ProprietaRegistrata> proprieta;  // the configuration's custom properties, by name
    std::vector<std::shared_ptr<QuotaRegistrata>> quoteVisualizzate;  // in the order made
    std::optional<VistaDisegnoRegistrata> vistaAttiva;            // a drawing's active view
    std::optional<std::vector<Punto3>> splineInCorso;              // a spline given point by point
    bool interruttoreSpline = false;

    // The feature of that name (exact), or null.
    std::shared_ptr<FeatureRegistrata> Feature(const std::string& nome) const;
    // The entity of that name in any sketch, or null.
    std::shared_ptr<EntitaRegistrata> Entita(const std::string& nome) const;
    // The sketch holding that entity, or null.
    std::shared_ptr<FeatureRegistrata> SchizzoDi(const EntitaRegistrata& e) const;
    std::vector<std::string> NomiFeature() const;
    std::vector<std::string> NomiSelezionati() const;
};

} // namespace cad::solidworks
