// Which subsystems the commands reach: one line per entry of a subsystem that
// is built, for instance
//     e.CalcolaCamma = ModPrincipale::CalcolaCamma;
// Entries without a line keep their placeholder.
#include "shell/EntrateComandi.h"

namespace EntrateComandi {

void CollegaSottosistemi() {
    Tabella& e = Entrate();
    e = Tabella{};
}

} // namespace EntrateComandi
