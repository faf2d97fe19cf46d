#pragma once
// The Inventor stand-in: the automation objects the sketch export calls, over a
// recording (Registrazione.h) that keeps the calls and what each sketch holds.
//
// What it models: the application of class "Inventor.Application", only ever
// found running (it is never started); the count of its open documents; the
// object being edited, which is a 2-D sketch, a 3-D sketch or something else
// (the part itself); the factory of transient points (2-D and 3-D) and the
// factory of object collections; in a 2-D sketch its lines, added between two
// points, and its splines, added through a collection of points; in a 3-D sketch
// its 3-D splines; a spline's Boolean closing property. A handle made by default
// is Nothing: every member then raises 91. A member the object does not have (the
// lines of a 3-D sketch, the splines of a part) raises 438.
//
// Lengths are centimetres. The record keeps millimetres: one geometry group per
// sketch ("Parte1/Schizzo1"), a 3-D sketch drawn by its x and y.
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/Registrazione.h"

namespace cad::inventor {

inline constexpr const char* ClasseApplicazione = "Inventor.Application";

struct Punto3 {
    double x = 0, y = 0, z = 0;
    friend bool operator==(const Punto3&, const Punto3&) = default;
};

// A curve of a sketch, centimetres.
struct CurvaRegistrata {
    enum class Tipo { Linea, Spline };
    Tipo tipo = Tipo::Linea;
    std::string nome;           // "Linea1", "Spline2", ... in the sketch
    std::vector<Punto3> punti;  // a line: its two ends; a spline: its points in order
    bool chiusa = false;
};

struct SchizzoRegistrato {
    std::string documento, nome;
    bool tre = false;  // a 3-D sketch
    std::vector<std::shared_ptr<CurvaRegistrata>> curve;
    std::string Gruppo() const { return documento + "/" + nome; }
};

class RegistrazioneInventor;

class OggettoInventor {
public:
    explicit operator bool() const { return r_ != nullptr; }

protected:
    OggettoInventor() = default;
    explicit OggettoInventor(std::shared_ptr<RegistrazioneInventor> r) : r_(std::move(r)) {}
    // Raises 91 on Nothing, then logs the call (which may raise a planned failure).
    void Chiama(const std::string& oggetto, const char* operazione, Accesso accesso,
                std::vector<Argomento> argomenti = {}) const;
    std::shared_ptr<RegistrazioneInventor> r_;
};

// A transient point of the geometry factory.
class Punto : public OggettoInventor {
public:
    Punto() = default;
    const Punto3& Coordinate() const { return p_; }
    bool TreD() const { return tre_; }

private:
    friend class GeometriaTransitoria;
    Punto(std::shared_ptr<RegistrazioneInventor> r, Punto3 p, bool tre)
        : OggettoInventor(std::move(r)), p_(p), tre_(tre) {}
    Punto3 p_;
    bool tre_ = false;
};

class GeometriaTransitoria : public OggettoInventor {
public:
    GeometriaTransitoria() = default;
    Punto CreatePoint2d(double x, double y) const;
    Punto CreatePoint(double x, double y, double z) const;

private:
    friend class Applicazione;
    using OggettoInventor::OggettoInventor;
};

class CollezioneOggetti : public OggettoInventor {
public:
    CollezioneOggetti() = default;
    void Add(const Punto& punto) const;
    long Count() const;
    std::vector<Punto> Elementi() const { return elementi_ ? *elementi_ : std::vector<Punto>{}; }

private:
    friend class OggettiTransitori;
    explicit CollezioneOggetti(std::shared_ptr<RegistrazioneInventor> r)
        : OggettoInventor(std::move(r)), elementi_(std::make_shared<std::vector<Punto>>()) {}
    std::shared_ptr<std::vector<Punto>> elementi_;
};

class OggettiTransitori : public OggettoInventor {
public:
    OggettiTransitori() = default;
    CollezioneOggetti CreateObjectCollection() const;

private:
    friend class Applicazione;
    using OggettoInventor::OggettoInventor;
};

// A spline of a sketch (2-D or 3-D).
class SplineSchizzo : public OggettoInventor {
public:
    SplineSchizzo() = default;
    void Closed(bool chiusa) const;
    std::shared_ptr<CurvaRegistrata> Registrata() const { return c_; }

private:
    friend class OggettoInModifica;
    SplineSchizzo(std::shared_ptr<RegistrazioneInventor> r, std::shared_ptr<SchizzoRegistrato> s,
                  std::shared_ptr<CurvaRegistrata> c)
        : OggettoInventor(std::move(r)), s_(std::move(s)), c_(std::move(c)) {}
    std::shared_ptr<SchizzoRegistrato> s_;
    std::shared_ptr<CurvaRegistrata> c_;
};

// The object being edited: a 2-D sketch, a 3-D sketch or the part. The members
// are those of a sketch's collections of curves, each named as it is reached
// ("SketchSplines.Add").
class OggettoInModifica : public OggettoInventor {
public:
    OggettoInModifica() = default;
    // What it is (no call).
    bool Schizzo2D() const { return s_ && !s_->tre; }
    bool Schizzo3D() const { return s_ && s_->tre; }
    // 2-D sketch: a line between two 2-D points.
    void AddLineByTwoPoints(const Punto& da, const Punto& a) const;
    // 2-D sketch: a spline through the collection's 2-D points; 3-D sketch: the
    // same through 3-D points. An automation error for fewer than two points or
    // points of the other kind.
    SplineSchizzo AddSpline(const CollezioneOggetti& punti) const;
    SplineSchizzo AddSpline3D(const CollezioneOggetti& punti) const;

private:
    friend class Applicazione;
    OggettoInModifica(std::shared_ptr<RegistrazioneInventor> r, std::string nome,
                      std::shared_ptr<SchizzoRegistrato> s)
        : OggettoInventor(std::move(r)), nome_(std::move(nome)), s_(std::move(s)) {}
    SplineSchizzo Spline(const char* operazione, bool tre, const CollezioneOggetti& punti) const;
    std::string nome_;
    std::shared_ptr<SchizzoRegistrato> s_;
};

class Documenti : public OggettoInventor {
public:
    Documenti() = default;
    long Count() const;

private:
    friend class Applicazione;
    using OggettoInventor::OggettoInventor;
};

class Applicazione : public OggettoInventor {
public:
    Applicazione() = default;
    explicit Applicazione(std::shared_ptr<RegistrazioneInventor> r) : OggettoInventor(std::move(r)) {}
    Documenti Documents() const;
    // Nothing when no document is open.
    OggettoInModifica ActiveEditObject() const;
    GeometriaTransitoria TransientGeometry() const;
    OggettiTransitori TransientObjects() const;
};

// The running "Inventor.Application"; 429 when none runs (it is never started).
Applicazione ApplicazioneInEsecuzione();

class RegistrazioneInventor : public Registrazione, public std::enable_shared_from_this<RegistrazioneInventor> {
public:
    RegistrazioneInventor();

    // Opens a part, which is then being edited itself (set-up, not logged).
    void ApriParte(const std::string& nome);
    // Opens a sketch of the last part opened (a part "Parte1" is opened when none
    // is) and edits it.
    std::shared_ptr<SchizzoRegistrato> ModificaSchizzo2D(const std::string& nome);
    std::shared_ptr<SchizzoRegistrato> ModificaSchizzo3D(const std::string& nome);
    void ChiudiDocumenti();
    std::vector<std::shared_ptr<SchizzoRegistrato>> Schizzi() const;

    Applicazione App();
    void RegistraInEsecuzione();
    static void Revoca();

protected:
    void ScriviStato(ScrittoreJson& j) const override;

private:
    friend class OggettoInventor;
    friend class Applicazione;
    friend class OggettoInModifica;
    friend class SplineSchizzo;
    friend class CollezioneOggetti;
    friend class Documenti;
    std::shared_ptr<SchizzoRegistrato> Modifica(const std::string& nome, bool tre);
    void Aggiungi(SchizzoRegistrato& s, CurvaRegistrata c);
    void Ridisegna(const SchizzoRegistrato& s);

    std::vector<std::string> documenti_;
    std::vector<std::shared_ptr<SchizzoRegistrato>> schizzi_;
    std::shared_ptr<SchizzoRegistrato> inModifica_;  // null: the part itself
};

} // namespace cad::inventor
