#pragma once
// The SolidWorks stand-in: a part's configuration and its custom properties, as
// an export reads a text the designer keeps in the part (a drawing number, ...).
// The part's properties are DocumentoRegistrato::proprieta; tests set them up.
#include <string>

#include "platform/cad/SolidWorks.h"

namespace cad::solidworks {

class ProprietaPersonalizzate : public OggettoDelDocumento {
public:
    ProprietaPersonalizzate() = default;
    // The property's text as typed and as evaluated; false, and both texts empty,
    // when the configuration has no property of that name (compared without regard
    // to case).
    bool Get2(const std::string& nome, std::string& valore, std::string& valutato) const;

private:
    std::string NomeOggetto() const override;
    friend class Configurazione;
    using OggettoDelDocumento::OggettoDelDocumento;
};

class Configurazione : public OggettoDelDocumento {
public:
    Configurazione() = default;
    ProprietaPersonalizzate CustomPropertyManager() const;

private:
    std::string NomeOggetto() const override;
    friend class GestoreConfigurazioni;
    using OggettoDelDocumento::OggettoDelDocumento;
};

// A document has one configuration, the active one ("Predefinito").
class GestoreConfigurazioni : public OggettoDelDocumento {
public:
    GestoreConfigurazioni() = default;
    Configurazione ActiveConfiguration() const;

private:
    std::string NomeOggetto() const override;
    friend class Documento;
    using OggettoDelDocumento::OggettoDelDocumento;
};

} // namespace cad::solidworks
