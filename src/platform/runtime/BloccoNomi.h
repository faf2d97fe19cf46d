#pragma once
// The lock that proves whether the run that made a folder's marked names
// (NomiNascosti.h) still runs. A process holds, in each folder where it has such
// names, a lock file of its token, ".rotavia-<token>.lock": empty, made with mode
// 0444, locked with flock from before its first name there exists until its last
// has taken its place or gone (ProvvisoriPropri.h). The kernel lets a flock go
// when its process ends, however it ends, in any pid namespace: a token whose
// empty lock file another process can lock has no run left, and its names are
// leftovers. Nothing here reads a process number or a file's time.
//
// The run locks its file exclusively through a descriptor open for writing; a
// clean-up tests it with a shared lock through one open for reading. Those are
// the pairs that a network file system's client that emulates flock with a lock
// of the whole file grants (an exclusive lock needs a descriptor open for
// writing there, which another user's clean-up cannot have on a read-only file).
//
// Only an empty regular file proves, judged by what every file system keeps
// (FAT shows no modes of its own, so the mode is not looked at). A lock file
// stops proving through the descriptor its run holds, never by a removal alone,
// which can be refused: bytes written into it (a file with anything in it proves
// nothing), before its name goes. Those bytes list the names of the token that
// the run left to the user, one a line (none, for a lock file let go): a
// clean-up that finds it unlocked names the names of its token, and removes
// none. Anything else at such a name (a user's file, a folder, a pipe, a link)
// is never removed either.
//
// The lock file is locked before it has its name where unnamed files exist
// (O_TMPFILE), so that it is never found unlocked; elsewhere it is made under its
// name, then locked, then checked to be still the file at that name: a clean-up
// that removed it in between (it holds its lock while it removes) leaves the run
// to try another token.
#include <string>
#include <string_view>

#include <sys/types.h>

namespace runtime {

// The mode a lock file is made with: readable by every user, so that a
// colleague's run in a shared folder can prove that this one has ended, whatever
// the umask says.
inline constexpr mode_t PermessiBlocco = 0444;

enum class EsitoBlocco {
    Preso,      // the lock file is there, locked
    NomePreso,  // its name is taken or was lost meanwhile: another token is tried
    Rifiutato,  // the file system refuses the lock, or the file cannot be made: none is left
};

// Makes the lock file of segno in cartella and locks it; with Preso its
// descriptor in *fd (close-on-exec) and its path in *percorso, both untouched
// otherwise.
EsitoBlocco PrendiBlocco(const std::string& cartella, std::string_view segno, int* fd, std::string* percorso);

// Adds righe (names, each ended by a line feed) to the lock file open as fd: from
// then on it proves nothing. False where not a byte could be added.
bool ScriviNelBlocco(int fd, std::string_view righe) noexcept;

// The lock file open as fd stops proving, and its name percorso goes where it is
// still that file's; for a signal's handler too (nothing for a descriptor below
// 0). The errno of an unlink that failed, else 0.
int TogliBlocco(int fd, const char* percorso) noexcept;

// TogliBlocco, then fd closed.
int LasciaBlocco(int fd, const char* percorso) noexcept;

// What a clean-up learns of another process's token from its lock file nome in
// the folder dirfd.
enum class StatoSegno {
    Finito,      // empty, and locked now by the clean-up (its descriptor in *fd): no run holds it
    Lasciato,    // no run holds it, and it proves nothing: what it lists in *elenco
    NonProvato,  // a run holds it, no regular file is there, or the file system refuses locks
};
StatoSegno ProvaBlocco(int dirfd, const std::string& cartella, const std::string& nome, int* fd, std::string* elenco);

// True while nome in the folder dirfd names the open file fd, and that file has
// not been removed.
bool AncoraSuo(int fd, int dirfd, const char* nome) noexcept;

} // namespace runtime
