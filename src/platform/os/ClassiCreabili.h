#pragma once
// The registry of creatable classes: "create a new object of class X", as a client
// asks the system for an automation object by its class name (a running
// application that serves one instance hands over that instance). A server, or a
// test standing in for one, registers a maker under the class name; creating
// calls it. Class names compare without regard to case. The registry is one per
// process and may be used from any thread.
//
// A class nobody registered raises 429 ("ActiveX component can't create object"):
// what a client on this system gets for a program that is not installed.
#include <any>
#include <functional>
#include <string>

#include "platform/runtime/ErroreRuntime.h"

namespace os {

using FabbricaOggetto = std::function<std::any()>;

// Registers (or replaces) the maker of a class.
void RegistraClasseCreabile(const std::string& classe, FabbricaOggetto fabbrica);
// Removes the registration; nothing happens when the class has none.
void RevocaClasseCreabile(const std::string& classe);
bool ClasseCreabilePresente(const std::string& classe);
// A new object of the class (what its maker gives); 429 when no maker is
// registered. What the maker raises passes through.
std::any CreaOggettoQualsiasi(const std::string& classe);

// The same as T; 13 (type mismatch) when the maker gives something else.
template <class T>
T CreaOggetto(const std::string& classe) {
    std::any oggetto = CreaOggettoQualsiasi(classe);
    if (T* p = std::any_cast<T>(&oggetto)) return *p;
    runtime::Solleva(runtime::ErrTipoNonCorrispondente);
}

} // namespace os
