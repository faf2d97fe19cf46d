#pragma once
// The registry of running automation objects: a program that runs an automation
// server (the host with its Application) registers the object under its class
// name; a client looks it up by that name, as "get the running object of class
// X" does. Class names compare without regard to case. The registry is one per
// process and may be used from any thread.
#include <any>
#include <string>
#include <typeinfo>

#include "platform/runtime/ErroreRuntime.h"

namespace os {

// Registers (or replaces) the running object of the given class.
void RegistraOggettoAttivo(const std::string& classe, std::any oggetto);
// Removes the registration; nothing happens when the class has none.
void RevocaOggettoAttivo(const std::string& classe);
bool OggettoAttivoPresente(const std::string& classe);
// The registered object; raises 429 ("ActiveX component can't create object")
// when no object of that class runs.
std::any OggettoAttivoQualsiasi(const std::string& classe);

// The registered object as T; 429 when none runs, 13 (type mismatch) when the
// object registered under that class is not a T.
template <class T>
T OggettoAttivo(const std::string& classe) {
    std::any oggetto = OggettoAttivoQualsiasi(classe);
    if (T* p = std::any_cast<T>(&oggetto)) return *p;
    runtime::Solleva(runtime::ErrTipoNonCorrispondente);
}

} // namespace os
