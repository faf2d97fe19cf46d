// Splitting a parameter text into a fixed number of fields.
#include <string>
#include <vector>

#include "laws/Famiglie.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"

namespace ModLeggi {

std::vector<std::string> DividiCampi(const std::string& testo, std::string_view separatore, int numeroCampi) {
    std::vector<std::string> campi;
    campi.reserve(static_cast<std::size_t>(numeroCampi));
    long inizio = 1;
    for (int i = 1; i < numeroCampi; ++i) {
        const long trovato = runtime::Posizione(testo, separatore, inizio);
        // A missing separator leaves a negative length to cut.
        if (trovato == 0) runtime::Solleva(runtime::ErrChiamataNonValida);
        campi.push_back(runtime::Medio(testo, inizio, trovato - inizio));
        inizio = trovato + static_cast<long>(runtime::Lunghezza(separatore));
    }
    campi.push_back(runtime::Medio(testo, inizio));
    return campi;
}

} // namespace ModLeggi
