#pragma once
// What an add-in tells its host about the command running now, beside the boxes
// it shows: the errors that end a command (a computation that stopped early or
// ended through its error exit, the common error report), and the status it
// writes while it works. The host clears the record before a command and reads
// it after, so that its exit status follows the add-in's own outcome, never the
// wording of a message.
#include <functional>
#include <string>
#include <vector>

namespace os {

// An error that ended (or must end) the command: nothing of it is to be saved.
void SegnalaErroreTerminale(const std::string& descrizione);
const std::vector<std::string>& ErroriTerminali();
void AzzeraErroriTerminali();

// The status of a long run ("90 AV", "POST CN", "-"), for a host that shows
// progress; nothing happens without an observer.
void SegnalaStato(const std::string& stato);
void OsservaStato(std::function<void(const std::string&)> osservatore);
// True while an observer follows the status: a caller need not make its text else.
bool StatoOsservato();

} // namespace os
