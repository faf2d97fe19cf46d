// libFuzzer target for the expression evaluator: any text, silent or not, must
// end with a value and a code, or with the two failures the evaluator hands to its
// caller (an overflow of the outermost sum, a text beyond 32767 characters).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "numeric/Evaluator.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/ui/Utente.h"

// The boxes of a non-silent evaluation go nowhere here: the target is built
// without the dialog toolkit.
int ui::MsgBox(const std::string& testo, int, const std::string&, const std::string&, long) {
    return testo.empty() ? 0 : ui::vbOK;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    if (dimensione == 0) return 0;
    const bool silenzioso = dati[0] & 1;
    const std::string testo(reinterpret_cast<const char*>(dati) + 1, dimensione - 1);
    Evaluator ev;
    try {
        const double valore = ev.Evaluate(testo, silenzioso);
        const int codice = ev.Error();
        if (codice != 0 && codice != 2 && codice != 4 && codice != 8 && codice != 16) std::abort();
        if (ev.Assigned() != (codice == 0)) std::abort();
        if (RisultatoValutazione != valore && !(valore != valore)) std::abort();
    } catch (const runtime::ErroreRuntime& e) {
        if (e.Number() != runtime::ErrOverflow) std::abort();
    }
    return 0;
}
