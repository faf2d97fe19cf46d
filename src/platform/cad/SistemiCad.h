#pragma once
// The CAD systems whose recording can be registered by name, as the host does on
// request (rotavia --cad NAME --cad-record FOLDER): the recording stands in for
// the installed program, so an export that looks for it or starts it finds it,
// and at the end the recording writes its record and drawings into a folder.
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/Registrazione.h"

namespace cad {

// The names a recording can be registered under ("SolidEdge"), in order.
std::vector<std::string> NomiSistemiCad();

// Registers a new recording of the named system (the name compared without
// regard to case) as the system does when installed: creatable by class name, and
// found running once created. Nothing for a name not among NomiSistemiCad.
std::shared_ptr<Registrazione> RegistraSistemaCad(const std::string& nome);
// Takes the registration of the named system away (nothing for an unknown name).
void RevocaSistemaCad(const std::string& nome);

} // namespace cad
