#pragma once
// Values the add-in shell sets when it connects (or on a command) and that lower
// subsystems read: kept here so that no subsystem below the shell depends on it.
#include <cstdint>

namespace ValoriShell {

// The screen size in pixels, stored at connection.
extern int32_t LarghezzaSchermoPx;
extern int32_t AltezzaSchermoPx;
// The state of the ribbon check box "Applica fasi", read by the phase diagram.
extern bool ApplicaFasi;
// The ME10 archive option: the menu shows "Salva su ME10" when it is on.
extern bool ModoArchivioME10;

// Back to the values the module holds when the library is loaded (for tests).
void AzzeraValoriShell();

} // namespace ValoriShell
