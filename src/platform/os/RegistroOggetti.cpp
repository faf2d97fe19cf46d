/*
 * Backs the registry's free functions with one process-wide name table of std::any, made on first
 * use; every call takes the table's lock.
 */
#include "platform/os/RegistroOggetti.h"

#include "platform/os/RegistroPerNome.h"

namespace os {

namespace {

dettaglio::RegistroPerNome<std::any>& IlRegistro() {
    static dettaglio::RegistroPerNome<std::any> r;
    return r;
}

} // namespace

void RegistraOggettoAttivo(const std::string& classe, std::any oggetto) {
    IlRegistro().Registra(classe, std::move(oggetto));
}

void RevocaOggettoAttivo(const std::string& classe) { IlRegistro().Revoca(classe); }

bool OggettoAttivoPresente(const std::string& classe) { return IlRegistro().Presente(classe); }

std::any OggettoAttivoQualsiasi(const std::string& classe) {
    std::optional<std::any> oggetto = IlRegistro().Trova(classe);
    // Without an entry this raises 429; the copy found is moved out rather than copied again.
    if (!oggetto) runtime::Solleva(runtime::ErrOggettoAutomazione);
    return *std::move(oggetto);
}

} // namespace os
