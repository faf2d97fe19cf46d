#pragma once
// Starting other programs: always with an argument vector, never through a shell,
// so that no text coming from a setting or a file can change what is run.
#include <functional>
#include <string>
#include <vector>

namespace os {

// Starts argomenti[0] (looked up in PATH) with the rest as its arguments, without
// waiting for it to end. False when it cannot be started.
bool AvviaProgramma(const std::vector<std::string>& argomenti);
// The same, with cartella as the program's working folder ("" keeps this
// process's). False also when the folder cannot be entered.
bool AvviaProgrammaInCartella(const std::vector<std::string>& argomenti, const std::string& cartella);

// Opens a file, a folder, a web page or a mail link with the user's preferred
// program (xdg-open). A file or folder is passed as an absolute path. False when
// nothing could be started (a destination that would read as an option included).
bool ApriConProgrammaPredefinito(const std::string& destinazione);

// Tests replace the starter to see what would be started (the argument vector,
// whatever the working folder); an empty one restores the real one.
using Avviatore = std::function<bool(const std::vector<std::string>&)>;
void ImpostaAvviatore(Avviatore avviatore);

} // namespace os
