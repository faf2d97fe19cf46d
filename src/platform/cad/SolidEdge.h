#pragma once
// The Solid Edge stand-in: the automation objects the displacement-diagram export
// calls, reached as the product reaches them, by dispatch identifier, over a
// recording (Registrazione.h) that keeps every call with its identifier and the
// curves drawn on each sheet.
//
// What it models: the application of class "SolidEdge.Application" (looked up
// running, or created, which starts it), its document collection and the
// addition of a document of a given kind, the Boolean property that shows the
// application, the active document, a drawing's active sheet, the sheet's curve
// collection and the addition of one curve through points held in a buffer of
// x, y pairs in metres. A drawing ("SolidEdge.DraftDocument") has one sheet; a
// document of another kind has none, and asking it for its active sheet raises 438,
// as a member the object lacks does. A handle made by default is Nothing: every
// member then raises 91.
//
// The curves drawn are the recording's geometry, one group per sheet
// ("Disegno1/Foglio1"), in millimetres.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/Registrazione.h"

namespace cad::solidedge {

inline constexpr const char* ClasseApplicazione = "SolidEdge.Application";
inline constexpr const char* TipoDisegno = "SolidEdge.DraftDocument";
// A kind of document that is not a drawing.
inline constexpr const char* TipoParte = "SolidEdge.PartDocument";

// The dispatch identifiers of the members the product calls.
namespace dispatch {
inline constexpr long DocumentoAttivo = 2;
inline constexpr long AggiungiDocumento = 4;
inline constexpr long Documenti = 21;
inline constexpr long Visibile = 59;
inline constexpr long AggiungiPerPunti = 100;
inline constexpr long Curve = 4107;
inline constexpr long FoglioAttivo = 4198;
} // namespace dispatch

// A document of the recording, as tests set it up and inspect it.
struct DocumentoRegistrato {
    std::string nome;    // "Disegno1", "Documento2"
    std::string tipo;    // the kind it was added as
    std::string foglio;  // a drawing's sheet ("Foglio1"); empty for other kinds
    bool Disegno() const { return !foglio.empty(); }
    // The geometry group of its sheet.
    std::string Gruppo() const { return nome + "/" + foglio; }
};

class RegistrazioneSolidEdge;

// What every object holds: the recording and, below the application, its document.
class OggettoSolidEdge {
public:
    explicit operator bool() const { return r_ != nullptr; }

protected:
    OggettoSolidEdge() = default;
    OggettoSolidEdge(std::shared_ptr<RegistrazioneSolidEdge> r, std::shared_ptr<DocumentoRegistrato> d = {})
        : r_(std::move(r)), documento_(std::move(d)) {}
    // Raises 91 on Nothing: the error comes before any call reaches Solid Edge.
    void Controlla() const;
    std::shared_ptr<RegistrazioneSolidEdge> r_;
    std::shared_ptr<DocumentoRegistrato> documento_;
};

class CollezioneCurve : public OggettoSolidEdge {
public:
    CollezioneCurve() = default;
    // One curve through the first conteggio points of the buffer (x at 2i, y at
    // 2i + 1, metres). Fewer than two points draw nothing; a negative count, or
    // more points than the buffer holds, is refused with an automation error.
    void AggiungiPerPunti(int32_t conteggio, const std::vector<double>& punti) const;

private:
    friend class Foglio;
    using OggettoSolidEdge::OggettoSolidEdge;
};

class Foglio : public OggettoSolidEdge {
public:
    Foglio() = default;
    CollezioneCurve Curve() const;

private:
    friend class Documento;
    using OggettoSolidEdge::OggettoSolidEdge;
};

class Documento : public OggettoSolidEdge {
public:
    Documento() = default;
    // The drawing's active sheet; 438 for a document that is not a drawing.
    Foglio FoglioAttivo() const;

private:
    friend class CollezioneDocumenti;
    friend class Applicazione;
    using OggettoSolidEdge::OggettoSolidEdge;
};

class CollezioneDocumenti : public OggettoSolidEdge {
public:
    CollezioneDocumenti() = default;
    // A new document of that kind, which becomes the active one; an automation
    // error for a kind the model does not know.
    Documento Aggiungi(const std::string& tipo) const;

private:
    friend class Applicazione;
    using OggettoSolidEdge::OggettoSolidEdge;
};

class Applicazione : public OggettoSolidEdge {
public:
    Applicazione() = default;
    explicit Applicazione(std::shared_ptr<RegistrazioneSolidEdge> r) : OggettoSolidEdge(std::move(r)) {}
    CollezioneDocumenti Documenti() const;
    void Visibile(bool visibile) const;
    // Nothing when no document is open.
    Documento DocumentoAttivo() const;
};

// The running "SolidEdge.Application"; 429 when none runs.
Applicazione ApplicazioneInEsecuzione();
// Creating "SolidEdge.Application": the registered recording's application (which
// starts it when it was only installed); 429 when none is registered.
Applicazione CreaApplicazione();

class RegistrazioneSolidEdge : public Registrazione, public std::enable_shared_from_this<RegistrazioneSolidEdge> {
public:
    RegistrazioneSolidEdge();

    // Opens a document of that kind, which becomes the active one (set-up, not logged).
    std::shared_ptr<DocumentoRegistrato> ApriDocumento(const std::string& tipo);
    // No document active any more.
    void ChiudiDocumenti();
    std::shared_ptr<DocumentoRegistrato> DocumentoAttivo() const;
    std::vector<std::shared_ptr<DocumentoRegistrato>> Documenti() const;
    // Started by a creation, and shown.
    bool Avviata() const;
    bool Visibile() const;

    Applicazione App();
    // Registers the application as running (found by the look-up and by creation).
    void RegistraInEsecuzione();
    // Registers it as installed and not running: only a creation finds it, and
    // starts it.
    void RegistraInstallata();
    static void Revoca();

protected:
    void ScriviStato(ScrittoreJson& j) const override;

private:
    friend class Applicazione;
    friend class CollezioneDocumenti;
    friend class Documento;
    friend class Foglio;
    friend class CollezioneCurve;
    std::shared_ptr<DocumentoRegistrato> Nuovo(const std::string& tipo);

    std::vector<std::shared_ptr<DocumentoRegistrato>> documenti_;
    std::shared_ptr<DocumentoRegistrato> attivo_;
    bool avviata_ = false;
    bool visibile_ = false;
};

} // namespace cad::solidedge
