#pragma once
// SIGINT, SIGTERM and SIGHUP (a closed terminal, a dropped remote login) end the
// host at once, by the signal itself (a shell sees 128 + its number), after the
// hidden files the command was writing are removed and one line on standard
// error says what the command leaves behind. Until its files and workbook take their names nothing of it is
// saved: what it wrote waits in unnamed files or under hidden names of its own,
// and every file is as it was. While they take their names a signal waits, and
// acts once they all have them, or all are back; the line then says which.
#include <csignal>
#include <string_view>

namespace host {

// What the line says until something is saved.
inline constexpr std::string_view NullaSalvato = "nothing saved, every file as it was";

// Installs the handlers; a signal that the host was started ignoring (a job in
// the background of a script) stays ignored.
void GestisciInterruzioni();

// What the line says from now on after "rotavia: interrupted: ", in the place of
// "nothing saved, every file as it was" (what has been saved by then).
void DiInterruzione(std::string_view detto);

// While one lives, those signals wait; one that came meanwhile acts when
// the last ends.
class InterruzioniRinviate {
public:
    InterruzioniRinviate();
    ~InterruzioniRinviate();
    InterruzioniRinviate(const InterruzioniRinviate&) = delete;
    InterruzioniRinviate& operator=(const InterruzioniRinviate&) = delete;

private:
    sigset_t precedente_;
};

} // namespace host
