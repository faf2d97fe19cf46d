#pragma once
// The hidden files of this process that hold only what it is writing (new files
// not yet in their places), so that a process ended by a signal can remove them
// before it goes: no later run has to find them. A file that holds what stood at
// a name (a copy kept for a rollback) is never among them.
#include <csignal>
#include <string>

namespace runtime {

// The signals that end a run with its line (an interrupt, a termination, a
// closed terminal): held back while the list below changes, so that a handler
// never finds it half changed.
void SegnaliDiFine(sigset_t* segnali);

// percorso holds a new file of this process, to be removed if a signal ends it.
void RegistraProvvisorio(const std::string& percorso);
// percorso no longer holds one (removed, renamed into its place, or exchanged
// with an earlier file).
void DimenticaProvvisorio(const std::string& percorso);
// Removes every file registered; for a signal handler (it only unlinks).
void TogliProvvisoriPropri() noexcept;

} // namespace runtime
