#pragma once
// The run-time error of the system: a number as the original runtime numbers
// its errors, a description, and where known the source and help reference.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace runtime {

// Error numbers the system relies on.
enum NumeroErrore : int {
    ErrChiamataNonValida = 5,      // invalid procedure call or argument
    ErrOverflow = 6,
    ErrMemoriaInsufficiente = 7,
    ErrIndiceFuoriIntervallo = 9,  // subscript out of range
    ErrDivisionePerZero = 11,
    ErrTipoNonCorrispondente = 13, // type mismatch
    ErrInterno = 51,
    ErrNomeFileNonValido = 52,     // bad file name or number
    ErrFileNonTrovato = 53,
    ErrFileGiaAperto = 55,
    ErrFileGiaEsistente = 58,
    ErrInputOltreFine = 62,
    ErrTroppiFile = 67,        // input past end of file
    ErrAccessoPercorso = 75,       // path/file access error
    ErrPercorsoNonTrovato = 76,
    ErrValoreProprietaNonValido = 380,
    ErrOggettoAutomazione = 429,   // cannot create or find the automation object
    ErrMembroNonSupportato = 438,  // object doesn't support this property or method
    ErrDefinitoApplicazione = 1004 // application-defined or object-defined error
};

// The runtime's own description of an error number ("Overflow", ...);
// "Application-defined or object-defined error" for numbers it does not know.
std::string DescrizioneErrore(int numero);

class ErroreRuntime : public std::runtime_error {
public:
    explicit ErroreRuntime(int numero, std::string descrizione = {}, std::string origine = {},
                           std::string fileGuida = {}, long contestoGuida = 0);

    int Number() const noexcept { return numero_; }
    const std::string& Description() const noexcept { return descrizione_; }
    const std::string& Source() const noexcept { return origine_; }
    const std::string& HelpFile() const noexcept { return fileGuida_; }
    long HelpContext() const noexcept { return contestoGuida_; }

private:
    int numero_;
    std::string descrizione_;
    std::string origine_;
    std::string fileGuida_;
    long contestoGuida_;
};

// The error state an error trap catches and hands on (to the common error report):
// the number and the description of the error, where known its source and help.
struct StatoErrore {
    int32_t Number = 0;
    std::string Description;
    std::string Source;
    std::string HelpFile;
    long HelpContext = 0;
    // Any exception caught by a trap: an ErroreRuntime keeps its number; an
    // allocation failure is 7 ("Out of memory"); anything else is 51 ("Internal error").
    static StatoErrore Da(const std::exception& e);
};

// Throws ErroreRuntime(numero) with the runtime's description unless one is given.
[[noreturn]] void Solleva(int numero, const std::string& descrizione = {});

} // namespace runtime
