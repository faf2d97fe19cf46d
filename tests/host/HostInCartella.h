#pragma once
// The host program run as a user runs it, with its settings and its working
// folder inside a test's own folder.
#include <filesystem>
#include <string>

#include "support/Comando.h"

namespace prova {

inline Esito EseguiHost(const std::filesystem::path& cartella, const std::string& argomenti) {
    return EseguiComando("ROTAVIA_CONFIG_DIR=" + Argomento(cartella.string()) + " TMPDIR=" +
                         Argomento(cartella.string()) + " " + Argomento(ROTAVIA_HOST_EXE) + " " + argomenti +
                         " </dev/null");
}

} // namespace prova
