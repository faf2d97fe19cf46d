#pragma once
// Work done in a child process, as another user where the test runs as root, and
// what it wrote on standard error.
#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/Segnale.h"

namespace prova {

struct EsitoDelFiglio {
    int stato = -1;      // as waitpid gives it
    std::string errore;  // its standard error
};

// The child that cannot become the other user ends with status 2 (for the test
// to skip); otherwise with the status of _exit(0) after the work.
inline EsitoDelFiglio NelFiglio(bool altroUtente, const std::function<void()>& lavoro) {
    Segnale detto;
    const pid_t figlio = fork();
    if (figlio == 0) {
        if (altroUtente && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        dup2(detto.fd[1], 2);
        lavoro();
        _exit(0);
    }
    ::close(detto.fd[1]);
    detto.fd[1] = -1;
    EsitoDelFiglio esito;
    char blocco[512];
    for (ssize_t n; (n = ::read(detto.fd[0], blocco, sizeof blocco)) > 0;)
        esito.errore.append(blocco, static_cast<std::size_t>(n));
    waitpid(figlio, &esito.stato, 0);
    return esito;
}

// Makes the process (a child) the other user, uid and gid 65534, with gruppi as
// its supplementary groups. With radiceSalvata its saved uid stays 0: every
// check of the kernel sees the other user, without root's capabilities, and the
// process can be root again for a moment (seteuid(0)), as a colleague or an
// administrator acting at that instant would. False where this is refused.
inline bool DiventaAltroUtente(const std::vector<gid_t>& gruppi, bool radiceSalvata = false) {
    return setgroups(gruppi.size(), gruppi.data()) == 0 && setresgid(65534, 65534, 65534) == 0 &&
           setresuid(65534, 65534, radiceSalvata ? 0 : 65534) == 0;
}

} // namespace prova
