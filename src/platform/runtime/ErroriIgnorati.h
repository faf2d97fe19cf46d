#pragma once
// Stretches of code that ignore every run-time error, statement by statement:
// a statement that fails is skipped and the next one runs, so every value keeps
// what the last successful statement left in it. A condition whose evaluation
// fails counts as met, as the runtime takes the branch it was about to test.
//
// Only run-time errors are ignored. Anything else (a script error of the
// scripted user, an allocation failure) passes through.
//
//   runtime::ErroriIgnorati ignora;
//   ignora([&] { r = foglio.Range("B9").Value().Numero(); });
//   if (ignora.Se([&] { return r > 0; })) { ... }
//   if (ignora.Err().Number != 0) { ... }
#include <utility>

#include "platform/runtime/ErroreRuntime.h"

namespace runtime {

class ErroriIgnorati {
public:
    // Runs one statement; true when it completed, false when it raised.
    template <class Istruzione>
    bool operator()(Istruzione&& istruzione) {
        try {
            std::forward<Istruzione>(istruzione)();
            return true;
        } catch (const ErroreRuntime& e) {
            ricorda(e);
            return false;
        }
    }

    // Evaluates a condition; one that raises counts as met.
    template <class Condizione>
    bool Se(Condizione&& condizione) {
        try {
            return static_cast<bool>(std::forward<Condizione>(condizione)());
        } catch (const ErroreRuntime& e) {
            ricorda(e);
            return true;
        }
    }

    // The last error ignored (Number 0 when none since the last Clear).
    const StatoErrore& Err() const noexcept { return ultimo_; }
    void Clear() { ultimo_ = {}; }

private:
    void ricorda(const ErroreRuntime& e) { ultimo_ = StatoErrore::Da(e); }

    StatoErrore ultimo_;
};

} // namespace runtime
