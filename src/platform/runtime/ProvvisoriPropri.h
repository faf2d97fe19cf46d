#pragma once
// This process's marked names (NomiNascosti.h) while they exist, and the lock
// of its names that it holds in each folder where it has one (BloccoNomi.h):
// taken before the first name there is made, let go (the lock file removed) as
// soon as the last has taken its place or gone, so that a later run can tell
// the leftovers of a run that has ended from the files of one that still runs.
// A name holds either a new file of the process (what it is writing: a process
// ended by a signal removes it before it goes, so that no later run has to find
// it) or an earlier file kept for a rollback (which a signal leaves).
//
// A child made by fork is a process of its own: it draws its own token, and
// holds neither its parent's names nor its locks.
#include <csignal>
#include <string>
#include <string_view>

namespace runtime {

// The signals that end a run with its line (an interrupt, a termination, a
// closed terminal): held back while the lists below change, so that a handler
// never finds them half changed.
void SegnaliDiFine(sigset_t* segnali);

// The token of this process's names, drawn once (a folder where its lock file's
// name is taken gives them another: SegnoPerLaCartella).
std::string SegnoDelProcesso();
// The token that this process's names in cartella carry, its lock there taken
// first where it is not held yet. Where the file system refuses the lock, or the
// lock file cannot be made, the names carry a token all the same, and their run
// can then never be proven to have ended.
std::string SegnoPerLaCartella(const std::string& cartella);
// True for a token of this process: its own clean-up never looks at its names.
bool SegnoProprio(std::string_view segno);

// percorso, a marked name of this process, now holds a new file of this
// process, to be removed if a signal ends it.
void RegistraProvvisorio(const std::string& percorso);
// percorso, a marked name of this process, now holds an earlier file kept for a
// rollback (a second link, a copy, a file moved aside, or one exchanged with the
// new file at its name), which a signal leaves.
void RegistraRiserva(const std::string& percorso);
// percorso no longer holds one: removed, renamed into its place, or kept for the
// user (no longer the process's to remove). The lock of its folder goes with the
// last name there.
void DimenticaProvvisorio(const std::string& percorso);
// After a name in cartella that could not be made: the lock there goes when the
// folder holds no name of this process.
void LasciaSeSenzaNomi(const std::string& cartella);
// Removes every new file registered, then the lock file of each folder that no
// longer holds a name of this process; for a signal handler (it only unlinks).
void TogliProvvisoriPropri() noexcept;

} // namespace runtime
