#pragma once
// The lock that proves whether the run that made a folder's marked names
// (NomiNascosti.h) still runs. A process holds, in each folder where it has such
// names, a lock file of its token, ".rotavia-<token>.lock", locked with flock:
// from before its first name there exists until its last has taken its place or
// gone (ProvvisoriPropri.h). The kernel lets a flock go when its process ends,
// however it ends, in any pid namespace, and a network file system carries it
// between machines: a token whose lock file can be locked by another process has
// no run left, and its names are leftovers. Nothing here reads a process number
// or a file's time.
//
// The lock file is locked before it has its name where unnamed files exist
// (O_TMPFILE), so that it is never found unlocked; elsewhere it is made under its
// name, then locked, then checked to be still the file at that name: a clean-up
// that removed it in between (it holds the lock while it removes) leaves the run
// to try another token.
#include <string>
#include <string_view>

namespace runtime {

enum class EsitoBlocco {
    Preso,      // the lock file is there, locked
    NomePreso,  // its name is taken or was lost meanwhile: another token is tried
    Rifiutato,  // the file system refuses the lock, or the file cannot be made: none is left
};

// Makes the lock file of segno in cartella and locks it; with Preso its
// descriptor in *fd (close-on-exec).
EsitoBlocco PrendiBlocco(const std::string& cartella, std::string_view segno, int* fd);

// What a clean-up learns of another process's token from its lock file nome in
// the folder dirfd.
enum class StatoSegno {
    Finito,      // locked now by the clean-up (its descriptor in *fd): no run holds it
    Vivo,        // a run holds it
    NonProvato,  // no such lock file (or not a regular file), or the file system refuses locks
};
StatoSegno ProvaBlocco(int dirfd, const std::string& cartella, const std::string& nome, int* fd);

} // namespace runtime
