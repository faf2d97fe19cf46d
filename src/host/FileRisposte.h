#pragma once
// The user's script file (`--answers FILE`) as the host reads it.
#include <cstddef>
#include <string>

#include "platform/ui/Utente.h"

namespace host {

// The largest script the host reads: far beyond any session typed or recorded
// by hand, and small enough that a wrong file is refused at once.
inline constexpr std::size_t DimensioneMassimaRisposte = 1024 * 1024;

// Reads the script into the user's queues. Only a regular file of at most
// DimensioneMassimaRisposte bytes is read (a device, a pipe or a folder never);
// ui::ErroreScript otherwise, naming the file. A UTF-8 byte order mark at its
// start is skipped.
void CaricaRisposte(ui::UtenteScriptato& utente, const std::string& percorso);

} // namespace host
