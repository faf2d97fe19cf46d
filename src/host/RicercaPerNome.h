#pragma once
// How the host finds what a user names on its command line: among the names
// each candidate answers to, an exact match first, then one that ignores letter
// case.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/Stringhe.h"

namespace host {

// The candidates one of whose names (given by nomiDi) is nome exactly or, when
// none is, ignoring case; in their order.
template <class T, class NomiDi>
std::vector<const T*> CorrispondentiPerNome(const std::vector<T>& candidati, const std::string& nome, NomiDi nomiDi) {
    auto cerca = [&](auto uguale) {
        std::vector<const T*> trovati;
        for (const T& c : candidati) {
            const std::vector<std::string> nomi = nomiDi(c);
            if (std::any_of(nomi.begin(), nomi.end(), uguale)) trovati.push_back(&c);
        }
        return trovati;
    };
    std::vector<const T*> trovati = cerca([&](const std::string& n) { return n == nome; });
    if (trovati.empty()) {
        const std::string minuscolo = runtime::Minuscolo(nome);
        trovati = cerca([&](const std::string& n) { return runtime::Minuscolo(n) == minuscolo; });
    }
    return trovati;
}

} // namespace host
