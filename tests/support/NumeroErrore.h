#pragma once
// The number of the runtime error a call raises, 0 when it raises none.
#include <functional>

#include "platform/runtime/ErroreRuntime.h"

namespace prova {

inline int NumeroErrore(const std::function<void()>& chiamata) {
    try {
        chiamata();
    } catch (const runtime::ErroreRuntime& e) {
        return e.Number();
    }
    return 0;
}

// A call that must raise the runtime error numero.
struct Fallimento {
    const char* nome;
    std::function<void()> chiamata;
    int numero;
};

} // namespace prova
