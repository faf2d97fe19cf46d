#pragma once
// Runs of one user that share a working folder, made exclusive: a run holds an
// advisory lock on the folder while it writes and reads its fixed-name files
// there, so that two runs at once never mix them. The lock belongs to an open
// file of the process (the hidden file NomeFileBlocco in the folder): it dies
// with its holder, so a run that crashed never blocks the next one. The holder
// writes in that file who it is ("pid 123: rotavia compute a.xlsx") and, on the
// next line, its pid namespace, and clears both before it lets the lock go. A run
// that waits names the holder from there: one of its own pid namespace only while
// that pid is alive (a killed holder leaves its lines), as is one of a file that
// gives no namespace (an earlier version's); one of another namespace (a
// container) as its line says, since its pid cannot be tested here ("pid 1 in
// another pid namespace: ...").
#include <ostream>
#include <string>
#include <sys/types.h>
#include <utility>

namespace os {

inline constexpr const char* NomeFileBlocco = ".rotavia-lock";

class BloccoCartella {
public:
    // Takes the lock on cartella, waiting for the run that holds it; while it
    // waits it says so once on avvisi, naming that run when it is known. A
    // process that holds the lock already takes it again at once (one lock for
    // the nested runs of one process; one folder is one lock whatever its
    // spelling). Raises 75 naming the folder when the lock cannot be taken (the
    // folder missing or not writable), and naming the lock file too when that is
    // the trouble (a link or a folder in its place, a file of another user).
    explicit BloccoCartella(const std::string& cartella, std::ostream& avvisi);
    ~BloccoCartella();
    BloccoCartella(const BloccoCartella&) = delete;
    BloccoCartella& operator=(const BloccoCartella&) = delete;

private:
    std::pair<dev_t, ino_t> chiave_{};
};

} // namespace os
