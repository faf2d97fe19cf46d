#include "platform/os/RegistroOggetti.h"

#include <map>
#include <mutex>

#include "platform/runtime/Stringhe.h"

namespace os {

namespace {

// Keyed by the class name in capitals, so that look-ups ignore case.
struct Registro {
    std::mutex guardia;
    std::map<std::string, std::any> oggetti;
};

Registro& IlRegistro() {
    static Registro r;
    return r;
}

} // namespace

void RegistraOggettoAttivo(const std::string& classe, std::any oggetto) {
    Registro& r = IlRegistro();
    std::lock_guard<std::mutex> blocco(r.guardia);
    r.oggetti[runtime::Maiuscolo(classe)] = std::move(oggetto);
}

void RevocaOggettoAttivo(const std::string& classe) {
    Registro& r = IlRegistro();
    std::lock_guard<std::mutex> blocco(r.guardia);
    r.oggetti.erase(runtime::Maiuscolo(classe));
}

bool OggettoAttivoPresente(const std::string& classe) {
    Registro& r = IlRegistro();
    std::lock_guard<std::mutex> blocco(r.guardia);
    return r.oggetti.count(runtime::Maiuscolo(classe)) != 0;
}

std::any OggettoAttivoQualsiasi(const std::string& classe) {
    Registro& r = IlRegistro();
    std::lock_guard<std::mutex> blocco(r.guardia);
    auto it = r.oggetti.find(runtime::Maiuscolo(classe));
    if (it == r.oggetti.end()) runtime::Solleva(runtime::ErrOggettoAutomazione);
    return it->second;
}

} // namespace os
