// The handler does only what a signal handler may (unlink, write, sigaction,
// pthread_sigmask, raise): the line it writes is composed beforehand, while the
// signals wait.
#include "host/Interruzioni.h"

#include <algorithm>
#include <array>
#include <pthread.h>
#include <unistd.h>

#include "platform/runtime/ProvvisoriPropri.h"

namespace host {
namespace {

constexpr std::string_view Inizio = "rotavia: interrupted: ";

// Guards alive, and the signal that came while they lived (the handler runs in
// another thread then, or in this one once its mask lets the signal through).
volatile std::sig_atomic_t rinvii = 0;
volatile std::sig_atomic_t inAttesa = 0;

// The line, changed only while the signals wait.
std::array<char, 4096> riga{};
std::size_t lunghezza = 0;
// A terminal has the progress line of a run to clear first.
bool terminale = false;

void Componi(std::string_view detto) {
    std::size_t n = 0;
    for (std::string_view parte : {Inizio, detto}) {
        const std::size_t quanto = std::min(parte.size(), riga.size() - 1 - n);
        std::copy_n(parte.data(), quanto, riga.data() + n);
        n += quanto;
    }
    riga[n++] = '\n';
    lunghezza = n;
}

void Scrivi(const char* testo, std::size_t n) {
    while (n > 0) {
        const ssize_t scritti = ::write(STDERR_FILENO, testo, n);
        if (scritti <= 0) return;
        testo += scritti;
        n -= static_cast<std::size_t>(scritti);
    }
}

// The run's own hidden files removed, the line, then the signal again with its
// default action: the host ends as killed by it.
[[noreturn]] void Termina(int segnale) {
    runtime::TogliProvvisoriPropri();
    if (terminale) Scrivi("\r\033[K", 4);
    Scrivi(riga.data(), lunghezza);
    struct sigaction predefinita{};
    predefinita.sa_handler = SIG_DFL;
    sigemptyset(&predefinita.sa_mask);
    sigaction(segnale, &predefinita, nullptr);
    sigset_t solo;
    sigemptyset(&solo);
    sigaddset(&solo, segnale);
    pthread_sigmask(SIG_UNBLOCK, &solo, nullptr);
    raise(segnale);
    _exit(128 + segnale);
}

extern "C" void AllInterruzione(int segnale) {
    if (rinvii > 0) {
        inAttesa = segnale;
        return;
    }
    Termina(segnale);
}

} // namespace

void GestisciInterruzioni() {
    terminale = isatty(STDERR_FILENO) == 1;
    DiInterruzione(NullaSalvato);
    struct sigaction azione{};
    azione.sa_handler = AllInterruzione;
    azione.sa_mask = runtime::SegnaliDiFine();
    azione.sa_flags = SA_RESTART;
    for (int segnale : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction prima{};
        if (sigaction(segnale, nullptr, &prima) == 0 && prima.sa_handler == SIG_IGN) continue;
        sigaction(segnale, &azione, nullptr);
    }
}

void DiInterruzione(std::string_view detto) {
    const InterruzioniRinviate rinvio;
    Componi(detto);
}

InterruzioniRinviate::InterruzioniRinviate() {
    const sigset_t segnali = runtime::SegnaliDiFine();
    pthread_sigmask(SIG_BLOCK, &segnali, &precedente_);
    rinvii = rinvii + 1;
}

InterruzioniRinviate::~InterruzioniRinviate() {
    rinvii = rinvii - 1;
    int segnale = 0;
    if (rinvii == 0) {
        segnale = inAttesa;
        inAttesa = 0;
    }
    // A signal held back for this thread acts here, the one another thread
    // took after.
    pthread_sigmask(SIG_SETMASK, &precedente_, nullptr);
    if (segnale != 0) Termina(segnale);
}

} // namespace host
