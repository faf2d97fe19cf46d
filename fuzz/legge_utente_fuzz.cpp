// libFuzzer target of the user law: an expression in x and a value of x, through
// the compiled form and through the text made ready at x. Both must give the same
// value (to the bit), the same code, the same RisultatoValutazione, and raise the
// same error. Each of the two starts from the random sequence a new process
// starts with, and both read one fixed clock: an expression that draws random
// numbers or reads the date and time, however its names are written (the
// evaluator reads a name with blanks inside it), is compared like any other.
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
#include "platform/os/Orologio.h"
#include "platform/runtime/Casuale.h"
#include "platform/ui/Utente.h"
#include "support/EsitoLeggeUtente.h"

// The boxes go nowhere here: the target is built without the dialog toolkit.
int ui::MsgBox(const std::string& testo, int, const std::string&, const std::string&, long) {
    return testo.empty() ? 0 : ui::vbOK;
}

namespace {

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

// The clock every input reads: 14:25:36.5 on Thursday 7 March 2024.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    os::Istante istante;
    istante.locale.tm_year = 124;
    istante.locale.tm_mon = 2;
    istante.locale.tm_mday = 7;
    istante.locale.tm_wday = 4;
    istante.locale.tm_yday = 66;
    istante.locale.tm_hour = 14;
    istante.locale.tm_min = 25;
    istante.locale.tm_sec = 36;
    istante.secondiDallaMezzanotte = 14 * 3600.0 + 25 * 60.0 + 36.5;
    os::ImpostaOrologio([istante] { return istante; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    if (dimensione == 0) return 0;
    const double x = Posizione(dati, dimensione);
    const std::string espressione(reinterpret_cast<const char*>(dati), dimensione);

    const ModLeggi::LeggeUtenteCompilata legge(espressione);
    runtime::ReimpostaCasuale();
    const prova::EsitoLeggeUtente testo = prova::DalTestoPreparato(espressione, x);
    runtime::ReimpostaCasuale();
    const prova::EsitoLeggeUtente compilata = prova::Misura([&](int32_t& codice) { return legge.Valuta(x, codice); });
    if (!prova::Uguali(testo, compilata)) std::abort();
    return 0;
}
