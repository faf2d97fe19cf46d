#pragma once
// One evaluation of a user law as its caller sees it: the value, the evaluator's
// code, the error raised, and what RisultatoValutazione holds afterwards; and
// the same through the text made ready at x, which the compiled form must match.
#include <bit>
#include <cstdint>
#include <string>

#include "laws/Famiglie.h"
#include "numeric/Evaluator.h"
#include "platform/runtime/ErroreRuntime.h"

namespace prova {

struct EsitoLeggeUtente {
    double valore = 0.0;
    int32_t codice = 0;
    int sollevato = 0;  // the number of the error raised, 0 for none
    double risultato = 0.0;
};

// Equal to the bit.
inline bool Uguali(const EsitoLeggeUtente& a, const EsitoLeggeUtente& b) {
    return std::bit_cast<uint64_t>(a.valore) == std::bit_cast<uint64_t>(b.valore) && a.codice == b.codice &&
           a.sollevato == b.sollevato && std::bit_cast<uint64_t>(a.risultato) == std::bit_cast<uint64_t>(b.risultato);
}

// valuta(codice) evaluates and gives the value, its code in codice.
template <typename Valuta>
EsitoLeggeUtente Misura(Valuta valuta) {
    EsitoLeggeUtente e;
    RisultatoValutazione = -7.25;
    try {
        e.valore = valuta(e.codice);
    } catch (const runtime::ErroreRuntime& errore) {
        e.sollevato = errore.Number();
    }
    e.risultato = RisultatoValutazione;
    return e;
}

// The evaluator on the expression made ready at x.
inline EsitoLeggeUtente DalTestoPreparato(const std::string& espressione, double x) {
    return Misura([&](int32_t& codice) {
        Evaluator ev;
        try {
            const double v = ev.Evaluate(ModLeggi::PreparaLeggeUtente(espressione, x), true);
            codice = ev.Error();
            return v;
        } catch (...) {
            codice = ev.Error();
            throw;
        }
    });
}

} // namespace prova
