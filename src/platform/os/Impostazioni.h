#pragma once
// Per-user settings (the equivalent of GetSetting/SaveSetting): an INI file per
// application under $XDG_CONFIG_HOME/Rotavia/ (default ~/.config/Rotavia/, the
// home folder taken from the password database when $HOME is unset),
// "<application>.ini", with sections of "key=value" lines.
//
// The settings name the libraries the host loads, so only the user's own are
// used: a settings folder or file that is a symbolic link, is not a folder or a
// regular file, or belongs to another user is neither read nor written.
// A file that cannot be read whole (unreadable, binary content) gives the
// defaults and is never rewritten: a write to it is refused, so that the
// entries it holds are not lost. A rewrite keeps comments, blank lines and lines
// it does not understand. The first problem with a folder or file is reported
// once on standard error, naming it; every refused write is reported.
#include <string>
#include <vector>

namespace os {

// The folder of the settings files; ROTAVIA_CONFIG_DIR overrides it (tests);
// "" when no home folder is known at all (nothing is then read or saved).
std::string CartellaImpostazioni();

std::string LeggiImpostazione(const std::string& applicazione, const std::string& sezione,
                              const std::string& chiave, const std::string& predefinito = {});
// The value read as a whole number; a missing or damaged value gives the default.
long LeggiImpostazioneNumero(const std::string& applicazione, const std::string& sezione,
                             const std::string& chiave, long predefinito);
// Writes the value; returns false (after a message on standard error naming the
// folder or file) when it cannot be written or must not be rewritten.
bool SalvaImpostazione(const std::string& applicazione, const std::string& sezione,
                       const std::string& chiave, const std::string& valore);
bool CancellaImpostazione(const std::string& applicazione, const std::string& sezione,
                          const std::string& chiave = {});
// Sections of an application's file, in file order.
std::vector<std::string> SezioniImpostazioni(const std::string& applicazione);
// Keys of a section in file order.
std::vector<std::string> ChiaviImpostazioni(const std::string& applicazione, const std::string& sezione);

} // namespace os
