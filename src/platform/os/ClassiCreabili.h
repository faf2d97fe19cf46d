#pragma once
// The classes a client may create by name, as "create a new object of class X"
// does: a program that serves a class registers a factory under the class name;
// each creation asks the factory for a new object. Class names compare without
// regard to case. One registry per process, usable from any thread.
#include <any>
#include <functional>
#include <string>

#include "platform/runtime/ErroreRuntime.h"

namespace os {

using FabbricaOggetto = std::function<std::any()>;

// Registers (or replaces) the factory of the class.
void RegistraClasseCreabile(const std::string& classe, FabbricaOggetto fabbrica);
// Removes the class; nothing happens when it is not registered.
void RevocaClasseCreabile(const std::string& classe);
// A new object of the class; raises 429 ("ActiveX component can't create
// object") when no factory serves it. What the factory raises passes through.
std::any CreaOggettoQualsiasi(const std::string& classe);

// A new object of the class as T; 429 when none is served, 13 (type mismatch)
// when the factory makes something else.
template <class T>
T CreaOggetto(const std::string& classe) {
    std::any oggetto = CreaOggettoQualsiasi(classe);
    if (T* p = std::any_cast<T>(&oggetto)) return *p;
    runtime::Solleva(runtime::ErrTipoNonCorrispondente);
}

} // namespace os
