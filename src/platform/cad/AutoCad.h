#pragma once
// The AutoCAD stand-in: the automation objects the plate-cam export calls, over
// a recording (Registrazione.h) that keeps the calls, the sessions made and what
// each drawing's model space holds.
//
// What it models: the application class "AutoCAD.Application", of which every
// creation makes a new session (nothing is found running); the session's Boolean
// property that shows it; its drawing collection and the addition of a new
// drawing; the drawing's model space; a spline through fit points with a start
// and an end tangent; the offset of a spline by a signed distance, which gives
// the new curves; and the closing call, which fits the view and keeps the drawing.
// A handle made by default is Nothing: every member then raises 91.
//
// Lengths are the drawing's units (the workbook's millimetres). The geometry of
// the record is one group per drawing ("Sessione1/Disegno1"): the splines through
// their fit points, and each offset through the fit points moved square to the
// spline's run by the distance (a positive distance to the left of the run).
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/Registrazione.h"

namespace cad::autocad {

inline constexpr const char* ClasseApplicazione = "AutoCAD.Application";

// A spline of a model space, as tests inspect it.
struct SplineRegistrata {
    std::string nome;                    // "Spline1", "Spline2", ... in the drawing
    std::vector<double> puntiAdattamento;  // x, y, z of each fit point
    std::vector<double> tangenteIniziale, tangenteFinale;  // empty for an offset
    std::string origine;                 // an offset: the spline it was made from
    double distanza = 0;                 // an offset: the signed distance
};

struct DisegnoRegistrato {
    std::string sessione, nome;  // "Sessione1", "Disegno1"
    std::vector<std::shared_ptr<SplineRegistrata>> entita;  // in the order made
    std::string Gruppo() const { return sessione + "/" + nome; }
};

struct SessioneRegistrata {
    std::string nome;  // "Sessione1", "Sessione2", ... in the order created
    bool visibile = false;
    int chiusure = 0;  // closing calls made
    std::vector<std::shared_ptr<DisegnoRegistrato>> disegni;
};

class RegistrazioneAutoCad;

class OggettoAutoCad {
public:
    explicit operator bool() const { return r_ != nullptr; }

protected:
    OggettoAutoCad() = default;
    OggettoAutoCad(std::shared_ptr<RegistrazioneAutoCad> r, std::shared_ptr<SessioneRegistrata> s,
                   std::shared_ptr<DisegnoRegistrato> d = {})
        : r_(std::move(r)), sessione_(std::move(s)), disegno_(std::move(d)) {}
    // Raises 91 on Nothing, then logs the call (which may raise a planned failure).
    void Chiama(const std::string& oggetto, const char* operazione, Accesso accesso,
                std::vector<Argomento> argomenti = {}) const;
    std::shared_ptr<RegistrazioneAutoCad> r_;
    std::shared_ptr<SessioneRegistrata> sessione_;
    std::shared_ptr<DisegnoRegistrato> disegno_;
};

class Spline : public OggettoAutoCad {
public:
    Spline() = default;
    // The curves at that signed distance, added to the model space (one spline
    // here).
    std::vector<Spline> Offset(double distanza) const;
    std::shared_ptr<SplineRegistrata> Registrata() const { return s_; }

private:
    friend class SpazioModello;
    Spline(std::shared_ptr<RegistrazioneAutoCad> r, std::shared_ptr<SessioneRegistrata> s,
           std::shared_ptr<DisegnoRegistrato> d, std::shared_ptr<SplineRegistrata> e)
        : OggettoAutoCad(std::move(r), std::move(s), std::move(d)), s_(std::move(e)) {}
    std::shared_ptr<SplineRegistrata> s_;
};

class SpazioModello : public OggettoAutoCad {
public:
    SpazioModello() = default;
    // A spline through the fit points (x, y, z each) with the two tangents (three
    // values each). Refused with an automation error for fewer than two points,
    // values that are not whole points, or tangents that are not three values.
    Spline AddSpline(const std::vector<double>& punti, const std::vector<double>& tangenteIniziale,
                     const std::vector<double>& tangenteFinale) const;

private:
    friend class Disegno;
    using OggettoAutoCad::OggettoAutoCad;
};

class Disegno : public OggettoAutoCad {
public:
    Disegno() = default;
    SpazioModello ModelSpace() const;

private:
    friend class Documenti;
    using OggettoAutoCad::OggettoAutoCad;
};

class Documenti : public OggettoAutoCad {
public:
    Documenti() = default;
    // A new drawing; the template argument is optional (Nothing: the default one).
    Disegno Add(const Argomento& modello = {}) const;

private:
    friend class Applicazione;
    using OggettoAutoCad::OggettoAutoCad;
};

class Applicazione : public OggettoAutoCad {
public:
    Applicazione() = default;
    void Visible(bool visibile) const;
    Documenti Documents() const;
    // The closing call: the view fitted to what was drawn; the drawing stays.
    void ZoomExtents() const;

private:
    friend class RegistrazioneAutoCad;
    using OggettoAutoCad::OggettoAutoCad;
};

// Creating "AutoCAD.Application": a new session of the registered recording;
// 429 when none is registered.
Applicazione CreaApplicazione();

class RegistrazioneAutoCad : public Registrazione, public std::enable_shared_from_this<RegistrazioneAutoCad> {
public:
    RegistrazioneAutoCad();

    std::vector<std::shared_ptr<SessioneRegistrata>> Sessioni() const;

    // Makes the class creatable: every creation gives a new session. Revoca takes
    // it away.
    void RegistraInstallata();
    static void Revoca();

protected:
    void ScriviStato(ScrittoreJson& j) const override;

private:
    friend class OggettoAutoCad;
    friend class Applicazione;
    friend class Documenti;
    friend class SpazioModello;
    friend class Spline;
    Applicazione NuovaSessione();
    std::shared_ptr<SplineRegistrata> Aggiungi(DisegnoRegistrato& d, SplineRegistrata s,
                                               std::vector<Figura::Punto2> tracciato);

    std::vector<std::shared_ptr<SessioneRegistrata>> sessioni_;
};

} // namespace cad::autocad
