#pragma once
// Work done in a child process, as another user where the test runs as root, and
// what it wrote on standard error.
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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

} // namespace prova
