#pragma once
// The hidden names that this program gives files beside an output's name,
// ".<name>.<process>-<random><ending>", as the runtime's own pieces read them
// back: the temporary files, the leftovers of killed runs, and the earlier files
// set aside for a rollback (FileProvvisorio.h, TogliAvanziDellaCartella).
#include <ctime>
#include <string>
#include <string_view>

namespace runtime {

// The last part of a path.
std::string NomeDi(const std::string& percorso);
// ".<name>." of the hidden names beside destinazione. A name too long to be
// kept whole in them is cut, never in the middle of a character, and carries a
// hash of the whole name after the cut ("~" and 16 hexadecimal digits), so that
// its hidden names still tell it from every other name.
std::string PrefissoAvanzo(const std::string& destinazione);
// The process that left a hidden name, from its "<process>-<random>" part; 0
// for an earlier version's names (a random number alone); -1 for a part that is
// none of this program's.
long ProcessoDiAvanzo(std::string_view numero);
// True when the process that left a hidden name, last changed at cambio (its
// change time), no longer runs: none runs with its number, or one that ended and
// waits to be collected, or one that began after the file last changed (the
// number given again). 0, an earlier version's: always.
bool ProcessoFinito(long processo, const struct timespec& cambio);

} // namespace runtime
