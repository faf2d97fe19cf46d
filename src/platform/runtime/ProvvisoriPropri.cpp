#include "platform/runtime/ProvvisoriPropri.h"

#include <algorithm>
#include <csignal>
#include <pthread.h>
#include <unistd.h>
#include <vector>

namespace runtime {
namespace {

std::vector<std::string>& Registrati() {
    static std::vector<std::string> percorsi;
    return percorsi;
}

// Changes the list with the signals of the end held back in this thread, the one
// that takes them (the process's other threads never do).
template <class Cambio>
void ConSegnaliTrattenuti(Cambio&& cambio) {
    sigset_t segnali, prima;
    SegnaliDiFine(&segnali);
    pthread_sigmask(SIG_BLOCK, &segnali, &prima);
    cambio(Registrati());
    pthread_sigmask(SIG_SETMASK, &prima, nullptr);
}

} // namespace

void SegnaliDiFine(sigset_t* segnali) {
    sigemptyset(segnali);
    for (const int segnale : {SIGINT, SIGTERM, SIGHUP}) sigaddset(segnali, segnale);
}

void RegistraProvvisorio(const std::string& percorso) {
    if (percorso.empty()) return;
    ConSegnaliTrattenuti([&](std::vector<std::string>& percorsi) { percorsi.push_back(percorso); });
}

void DimenticaProvvisorio(const std::string& percorso) {
    if (percorso.empty()) return;
    ConSegnaliTrattenuti([&](std::vector<std::string>& percorsi) {
        const auto it = std::find(percorsi.begin(), percorsi.end(), percorso);
        if (it != percorsi.end()) percorsi.erase(it);
    });
}

void TogliProvvisoriPropri() noexcept {
    for (const std::string& percorso : Registrati()) ::unlink(percorso.c_str());
}

} // namespace runtime
