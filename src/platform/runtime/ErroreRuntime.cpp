/*
 * Turns run-time error numbers into descriptions and errors into a state that can be handed on.
 * DescrizioneErrore gives each known number its text and a generic one otherwise; ErroreRuntime
 * falls back to that text when no description is given; StatoErrore::Da copies an ErroreRuntime's
 * fields or maps any other exception to a fixed number; Solleva throws an ErroreRuntime.
 */
#include "platform/runtime/ErroreRuntime.h"

#include <new>

namespace runtime {

// Numbers without a case, 1004 among them, get the default text.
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
    case ErrFileGiaEsistente: return "File already exists";
    case ErrInputOltreFine: return "Input past end of file";
    case ErrAccessoPercorso: return "Path/File access error";
    case ErrPercorsoNonTrovato: return "Path not found";
    case ErrValoreProprietaNonValido: return "Invalid property value";
    case ErrOggettoAutomazione: return "ActiveX component can't create object";
    case 28: return "Out of stack space";
    case 91: return "Object variable or With block variable not set";
    case 326: return "Resource with identifier not found";
    case 340: return "Control array element does not exist";
    case 343: return "Object not an array";
    case 360: return "Object already loaded";
    case 362: return "Can't unload controls created at design time";
    case 400: return "Form already displayed; can't show modally";
    case 401: return "Can't show non-modal form when modal form is displayed";
    case 438: return "Object doesn't support this property or method";
    default: return "Application-defined or object-defined error";
    }
}

// The base is built before the members, so the base reads descrizione before the member moves it
// out. An empty description takes the runtime's text in both: ErroreRuntime(6) gives "Overflow" as
// both what() and Description().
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
    // ErroreRuntime is tested first because it is itself a std::runtime_error. For the other two
    // branches, Source and HelpFile stay empty and HelpContext stays 0.
    if (auto* r = dynamic_cast<const ErroreRuntime*>(&e)) {
        s.Number = r->Number();
        s.Description = r->Description();
        s.Source = r->Source();
        s.HelpFile = r->HelpFile();
        s.HelpContext = r->HelpContext();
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
    // An empty descrizione lets the constructor fill it in: Solleva(11) throws "Division by zero".
    throw ErroreRuntime(numero, descrizione);
}

} // namespace runtime
