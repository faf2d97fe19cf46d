/*
 * Storage for the values the shell sets; AzzeraValoriShell puts each back to its zero or false.
 */
#include "services/ValoriShell.h"

namespace ValoriShell {

int32_t LarghezzaSchermoPx = 0;
int32_t AltezzaSchermoPx = 0;
bool ApplicaFasi = false;
bool ModoArchivioME10 = false;

void AzzeraValoriShell() {
    LarghezzaSchermoPx = 0;
    AltezzaSchermoPx = 0;
    ApplicaFasi = false;
    ModoArchivioME10 = false;
}

} // namespace ValoriShell
