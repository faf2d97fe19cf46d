// libFuzzer target of the user law: an expression in x and a value of x, through
// the compiled form and through the text made ready at x. Both must give the same
// value (to the bit), the same code, the same RisultatoValutazione, and raise the
// same error.
//
// Input: the first byte chooses how x is made: from a table of positions of a
// computation, from the next eight bytes as a double, or as a decimal from the
// next four; the rest is the expression.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "laws/Famiglie.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"
#include "support/EsitoLeggeUtente.h"

// The boxes go nowhere here: the target is built without the dialog toolkit.
int ui::MsgBox(const std::string& testo, int, const std::string&, const std::string&, long) {
    return testo.empty() ? 0 : ui::vbOK;
}

namespace {

// The clock and the random numbers give another value at every reading.
bool Variabile(const std::string& espressione) {
    const std::string maiuscola = runtime::Maiuscolo(espressione);
    for (const char* nome : {"RND", "TIMER", "YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"})
        if (maiuscola.find(nome) != std::string::npos) return true;
    return false;
}

double Posizione(const uint8_t*& dati, std::size_t& dimensione) {
    static const double posizioni[] = {0.0, 1.0, 0.5, -0.5, 1e-6, 2e-6, -1e-6, 0.25, 1.0 / 3599.0, 1799.0 / 3599.0,
                                       1.0 + 1e-6, 1.0 + 2e-6, 0x1p-22, 123456.789, 1.5e16, -2.5e-7, 7.5, 1e-300};
    const uint8_t modo = dati[0];
    ++dati;
    --dimensione;
    if (modo % 3 == 0) return posizioni[(modo / 3) % std::size(posizioni)];
    if (modo % 3 == 1 && dimensione >= 8) {
        double x = 0.0;
        std::memcpy(&x, dati, 8);
        dati += 8;
        dimensione -= 8;
        return x;
    }
    if (dimensione >= 4) {
        int32_t n = 0;
        std::memcpy(&n, dati, 4);
        dati += 4;
        dimensione -= 4;
        return n / std::pow(10.0, modo % 17);
    }
    return modo / 7.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    if (dimensione == 0) return 0;
    const double x = Posizione(dati, dimensione);
    const std::string espressione(reinterpret_cast<const char*>(dati), dimensione);
    if (Variabile(espressione)) return 0;

    const prova::EsitoLeggeUtente testo = prova::DalTestoPreparato(espressione, x);
    const ModLeggi::LeggeUtenteCompilata legge(espressione);
    const prova::EsitoLeggeUtente compilata = prova::Misura([&](int32_t& codice) { return legge.Valuta(x, codice); });
    if (!prova::Uguali(testo, compilata)) std::abort();
    return 0;
}
