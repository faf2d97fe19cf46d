#pragma once
// The SolidWorks stand-in: the automation objects the product calls, late-bound
// as it calls them, over a recording (Registrazione.h) that keeps the calls and
// the state of the documents.
//
// What it models: the application of class "SldWorks.Application" (created by
// class name; with no recording registered, 429), its active document, the
// document's active view (FrameState), its extension (SelectByID2), the
// activation of the selected feature, the dimensions reached by their full name
// ("name@Schizzo") with their system value (metres, radians), the rebuild
// (EditRebuild3) and the clearing of the selection (ClearSelection2).
//
// A document holds the names of its sketches and its dimensions. Its rebuild is
// a function that a test gives: from the values of every dimension (the driving
// ones as last written) it gives the values of the measured ones, which the
// rebuild stores. A missing document or dimension is Nothing: the first member
// called on it raises 91.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/Registrazione.h"

namespace cad::solidworks {

inline constexpr const char* ClasseApplicazione = "SldWorks.Application";

// Full dimension name -> system value.
using Quote = std::map<std::string, double>;
// The rebuild of a document: every dimension's value in, the measured ones out.
using Ricostruzione = std::function<Quote(const Quote&)>;

// A document of the recording, as tests set it up and inspect it.
struct DocumentoRegistrato {
    std::string nome;
    std::vector<std::string> schizzi;   // the names of its sketch features
    Quote quote;
    Ricostruzione ricostruzione;        // none: a rebuild changes nothing
    std::vector<std::string> selezione; // the names selected, in order
    std::vector<std::string> attivati;  // the features activated, in order
    int16_t frameState = 0;
    int ricostruzioni = 0;
};

class RegistrazioneSolidWorks;

// What every object of a document holds: the recording and the document; Nothing
// when made by default.
class OggettoDelDocumento {
public:
    explicit operator bool() const { return documento_ != nullptr; }

protected:
    OggettoDelDocumento() = default;
    OggettoDelDocumento(std::shared_ptr<RegistrazioneSolidWorks> r, std::shared_ptr<DocumentoRegistrato> d)
        : r_(std::move(r)), documento_(std::move(d)) {}
    // Raises 91 on Nothing: the error comes before any call reaches the CAD system.
    void Controlla() const;
    std::shared_ptr<RegistrazioneSolidWorks> r_;
    std::shared_ptr<DocumentoRegistrato> documento_;
};

class Dimensione : public OggettoDelDocumento {
public:
    Dimensione() = default;
    double SystemValue() const;
    void SystemValue(double valore) const;

private:
    friend class Documento;
    Dimensione(std::shared_ptr<RegistrazioneSolidWorks> r, std::shared_ptr<DocumentoRegistrato> d, std::string nome)
        : OggettoDelDocumento(std::move(r), std::move(d)), nome_(std::move(nome)) {}
    std::string nome_;
};

class Vista : public OggettoDelDocumento {
public:
    Vista() = default;
    void FrameState(int16_t stato) const;

private:
    friend class Documento;
    Vista(std::shared_ptr<RegistrazioneSolidWorks> r, std::shared_ptr<DocumentoRegistrato> d)
        : OggettoDelDocumento(std::move(r), std::move(d)) {}
};

class Estensione : public OggettoDelDocumento {
public:
    Estensione() = default;
    // Selects the feature of that name and type ("SKETCH": a sketch); True when
    // there is one. Append False clears the selection first.
    bool SelectByID2(const std::string& nome, const std::string& tipo, double x, double y, double z, bool aggiungi,
                     long marca, const Argomento& richiamo, long opzione) const;

private:
    friend class Documento;
    Estensione(std::shared_ptr<RegistrazioneSolidWorks> r, std::shared_ptr<DocumentoRegistrato> d)
        : OggettoDelDocumento(std::move(r), std::move(d)) {}
};

class Documento : public OggettoDelDocumento {
public:
    Documento() = default;
    Vista ActiveView() const;
    Estensione Extension() const;
    void ActivateSelectedFeature() const;
    // The dimension of that full name; Nothing when the document has none.
    Dimensione Parameter(const std::string& nome) const;
    bool EditRebuild3() const;
    void ClearSelection2(bool tutto) const;

private:
    friend class Applicazione;
    Documento(std::shared_ptr<RegistrazioneSolidWorks> r, std::shared_ptr<DocumentoRegistrato> d)
        : OggettoDelDocumento(std::move(r), std::move(d)) {}
    std::string Nome() const { return "documento " + documento_->nome; }
};

class Applicazione {
public:
    Applicazione() = default;  // Nothing
    explicit Applicazione(std::shared_ptr<RegistrazioneSolidWorks> r) : r_(std::move(r)) {}
    explicit operator bool() const { return r_ != nullptr; }
    // Nothing when no document is open.
    Documento ActiveDoc() const;

private:
    std::shared_ptr<RegistrazioneSolidWorks> r_;
};

// Creating the automation object "SldWorks.Application": the registered
// recording's application; 429 when none is registered.
Applicazione CreaApplicazione();

class RegistrazioneSolidWorks : public Registrazione, public std::enable_shared_from_this<RegistrazioneSolidWorks> {
public:
    RegistrazioneSolidWorks();

    // Opens a document, which becomes the active one.
    std::shared_ptr<DocumentoRegistrato> ApriDocumento(const std::string& nome, std::vector<std::string> schizzi,
                                                       Quote quote, Ricostruzione ricostruzione = {});
    // No document active any more.
    void ChiudiDocumenti();
    std::shared_ptr<DocumentoRegistrato> DocumentoAttivo() const;

    Applicazione App();
    // Registers the application as the running "SldWorks.Application" (found by
    // the look-up and by creation); RevocaInEsecuzione takes it away.
    void RegistraInEsecuzione();
    static void RevocaInEsecuzione();

protected:
    void ScriviStato(ScrittoreJson& j) const override;

private:
    friend class Applicazione;
    friend class Documento;
    friend class Dimensione;
    friend class Vista;
    friend class Estensione;
    std::vector<std::shared_ptr<DocumentoRegistrato>> documenti_;
    std::shared_ptr<DocumentoRegistrato> attivo_;
};

} // namespace cad::solidworks
