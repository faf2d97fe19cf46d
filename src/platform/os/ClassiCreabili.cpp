#include "platform/os/ClassiCreabili.h"

#include <map>
#include <mutex>

#include "platform/runtime/Stringhe.h"

namespace os {
namespace {

// Keyed by the class name in capitals, so that look-ups ignore case.
struct Registro {
    std::mutex guardia;
    std::map<std::string, FabbricaOggetto> fabbriche;
};

Registro& IlRegistro() {
    static Registro r;
    return r;
}

} // namespace

void RegistraClasseCreabile(const std::string& classe, FabbricaOggetto fabbrica) {
    Registro& r = IlRegistro();
    std::lock_guard<std::mutex> blocco(r.guardia);
    r.fabbriche[runtime::Maiuscolo(classe)] = std::move(fabbrica);
}

void RevocaClasseCreabile(const std::string& classe) {
    Registro& r = IlRegistro();
    std::lock_guard<std::mutex> blocco(r.guardia);
    r.fabbriche.erase(runtime::Maiuscolo(classe));
}

std::any CreaOggettoQualsiasi(const std::string& classe) {
    FabbricaOggetto fabbrica;
    {
        Registro& r = IlRegistro();
        std::lock_guard<std::mutex> blocco(r.guardia);
        auto it = r.fabbriche.find(runtime::Maiuscolo(classe));
        if (it == r.fabbriche.end() || !it->second) runtime::Solleva(runtime::ErrOggettoAutomazione);
        fabbrica = it->second;
    }
    // Outside the lock: a factory may itself create or look up objects.
    return fabbrica();
}

} // namespace os
