#pragma once
// The earlier files that runs which have ended left beside their names: moved
// aside by a commit on a file system without links or exchanges (".prev"), where a
// kill before the new file's rename left the name empty, or kept by a rollback
// that could not put them back (".kept", named in its error). Such a copy comes
// back only while its name is empty, the newest one, under the lock of its folder
// (BloccoCartelleUscita.h); once the name holds a file that a later commit gave
// it, every copy of that name goes.
#include <ctime>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace runtime {

// The copies of one folder, read once, by the hidden names' prefix of the name
// they belong to. For a commit: one reading of each folder, whatever the number
// of its names.
class CopieMesseDaParte {
public:
    // The copies in cartella from processes that no longer run (none where the
    // folder cannot be read).
    explicit CopieMesseDaParte(const std::string& cartella);

    // When nothing stands at destinazione (a name of the folder read), puts back
    // its newest copy, without ever replacing a file that stands there by then,
    // and says so on standard error in one line; where the file system cannot
    // rename without replacing, leaves it and says that. True when it put one back.
    bool Rimetti(const std::string& destinazione);
    // Removes every copy of destinazione left: its name holds a later file.
    void TogliSuperate(const std::string& destinazione);

private:
    struct Copia {
        std::string percorso;
        struct timespec cambio{};  // when it was moved aside (its change time)
        uid_t utente = 0;
    };
    std::string cartella_;
    std::unordered_map<std::string, std::vector<Copia>> perPrefisso_;
};

} // namespace runtime
