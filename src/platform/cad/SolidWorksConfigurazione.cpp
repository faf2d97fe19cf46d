/*
 * Walks from a document to its configuration manager, then to the one active configuration, then
 * to that configuration's custom properties. Each step logs the call through Chiama and passes the
 * same r_ and documento_ on to the next object. Every object names itself after the document plus
 * the one fixed configuration name. Get2 reads the document's own property map, so whichever
 * configuration is asked for, the properties are the same.
 */
#include "platform/cad/SolidWorksConfigurazione.h"

#include "platform/runtime/Stringhe.h"

namespace cad::solidworks {

namespace {
// The only configuration name any of these objects reports.
constexpr const char* NomeConfigurazione = "Predefinito";
}

GestoreConfigurazioni Documento::ConfigurationManager() const {
    auto blocco = Chiama("ConfigurationManager", Accesso::Lettura);
    return GestoreConfigurazioni(r_, documento_);
}

std::string GestoreConfigurazioni::NomeOggetto() const { return "configurazioni " + documento_->nome; }

Configurazione GestoreConfigurazioni::ActiveConfiguration() const {
    auto blocco = Chiama("ActiveConfiguration", Accesso::Lettura);
    return Configurazione(r_, documento_);
}

std::string Configurazione::NomeOggetto() const {
    return "configurazione " + documento_->nome + "/" + NomeConfigurazione;
}

ProprietaPersonalizzate Configurazione::CustomPropertyManager() const {
    auto blocco = Chiama("CustomPropertyManager", Accesso::Lettura);
    return ProprietaPersonalizzate(r_, documento_);
}

std::string ProprietaPersonalizzate::NomeOggetto() const {
    return "proprieta " + documento_->nome + "/" + NomeConfigurazione;
}

// Both outputs are cleared first, so a miss leaves them empty. The scan stops at the first key
// that matches nome without regard to case. If several keys differ only in case, the map's
// iteration order decides which one wins.
bool ProprietaPersonalizzate::Get2(const std::string& nome, std::string& valore, std::string& valutato) const {
    auto blocco = Chiama("Get2", Accesso::Metodo, {nome});
    valore.clear();
    valutato.clear();
    for (const auto& [chiave, proprieta] : documento_->proprieta) {
        if (!runtime::UgualeSenzaMaiuscole(chiave, nome)) continue;
        valore = proprieta.valore;
        valutato = proprieta.valutato;
        return true;
    }
    return false;
}

} // namespace cad::solidworks
