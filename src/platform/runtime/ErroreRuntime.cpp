#include "platform/runtime/ErroreRuntime.h"

#include <new>

namespace runtime {

std::string DescrizioneErrore(int numero) {
    switch (numero) {
    case ErrChiamataNonValida: return "Invalid procedure call or argument";
    case ErrOverflow: return "Overflow";
    case ErrMemoriaInsufficiente: return "Out of memory";
    case ErrInterno: return "Internal error";
    case ErrTroppiFile: return "Too many files";
    case ErrIndiceFuoriIntervallo: return "Subscript out of range";
    case ErrDivisionePerZero: return "Division by zero";
    case ErrTipoNonCorrispondente: return "Type mismatch";
    case ErrNomeFileNonValido: return "Bad file name or number";
    case ErrFileNonTrovato: return "File not found";
    case ErrFileGiaAperto: return "File already open";
    case ErrInputOltreFine: return "Input past end of file";
    case ErrAccessoPercorso: return "Path/File access error";
    case ErrPercorsoNonTrovato: return "Path not found";
    case ErrValoreProprietaNonValido: return "Invalid property value";
    case ErrOggettoAutomazione: return "ActiveX component can't create object";
    default: return "Application-defined or object-defined error";
    }
}

ErroreRuntime::ErroreRuntime(int numero, std::string descrizione, std::string origine,
                             std::string fileGuida, long contestoGuida)
    : std::runtime_error(descrizione.empty() ? DescrizioneErrore(numero) : descrizione),
      numero_(numero),
      descrizione_(descrizione.empty() ? DescrizioneErrore(numero) : std::move(descrizione)),
      origine_(std::move(origine)),
      fileGuida_(std::move(fileGuida)),
      contestoGuida_(contestoGuida) {}

StatoErrore StatoErrore::Da(const std::exception& e) {
    StatoErrore s;
    if (auto* r = dynamic_cast<const ErroreRuntime*>(&e)) {
        s.Number = r->Number();
        s.Description = r->Description();
        s.Source = r->Source();
    } else if (dynamic_cast<const std::bad_alloc*>(&e)) {
        s.Number = ErrMemoriaInsufficiente;
        s.Description = DescrizioneErrore(ErrMemoriaInsufficiente);
    } else {
        s.Number = ErrInterno;
        s.Description = DescrizioneErrore(ErrInterno);
    }
    return s;
}

void Solleva(int numero, const std::string& descrizione) {
    throw ErroreRuntime(numero, descrizione);
}

} // namespace runtime
