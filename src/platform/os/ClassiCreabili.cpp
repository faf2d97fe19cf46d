#include "platform/os/ClassiCreabili.h"

#include "platform/os/RegistroPerNome.h"

namespace os {

namespace {

dettaglio::RegistroPerNome<FabbricaOggetto>& IlRegistro() {
    static dettaglio::RegistroPerNome<FabbricaOggetto> r;
    return r;
}

} // namespace

void RegistraClasseCreabile(const std::string& classe, FabbricaOggetto fabbrica) {
    IlRegistro().Registra(classe, std::move(fabbrica));
}

void RevocaClasseCreabile(const std::string& classe) { IlRegistro().Revoca(classe); }

bool ClasseCreabilePresente(const std::string& classe) { return IlRegistro().Presente(classe); }

std::any CreaOggettoQualsiasi(const std::string& classe) {
    // The maker is called outside the registry's lock: it may look at the registry itself.
    const std::optional<FabbricaOggetto> fabbrica = IlRegistro().Trova(classe);
    if (!fabbrica || !*fabbrica) runtime::Solleva(runtime::ErrOggettoAutomazione);
    return (*fabbrica)();
}

} // namespace os
