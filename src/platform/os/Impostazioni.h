#pragma once
// Per-user settings (the equivalent of GetSetting/SaveSetting): an INI file per
// application under $XDG_CONFIG_HOME/Rotavia/ (default ~/.config/Rotavia/),
// "<application>.ini", with sections of "key=value" lines.
// A damaged or unreadable file gives the defaults; the first problem with it is
// reported once on standard error, naming the file.
#include <string>
#include <vector>

namespace os {

// The folder of the settings files; ROTAVIA_CONFIG_DIR overrides it (tests).
std::string CartellaImpostazioni();
// Makes the folder of the settings files, with its parents (mode 0700), when it
// is missing; false when it cannot be made.
bool CreaCartellaImpostazioni();

std::string LeggiImpostazione(const std::string& applicazione, const std::string& sezione,
                              const std::string& chiave, const std::string& predefinito = {});
// The value read as a whole number; a missing or damaged value gives the default.
long LeggiImpostazioneNumero(const std::string& applicazione, const std::string& sezione,
                             const std::string& chiave, long predefinito);
// Writes the value; returns false (after a message on standard error) when the
// file cannot be written.
bool SalvaImpostazione(const std::string& applicazione, const std::string& sezione,
                       const std::string& chiave, const std::string& valore);
bool CancellaImpostazione(const std::string& applicazione, const std::string& sezione,
                          const std::string& chiave = {});
// Sections of an application's file, in file order.
std::vector<std::string> SezioniImpostazioni(const std::string& applicazione);
// Keys of a section in file order.
std::vector<std::string> ChiaviImpostazioni(const std::string& applicazione, const std::string& sezione);

} // namespace os
