#include "platform/os/Avvio.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/runtime/ProvvisoriPropri.h"

extern char** environ;

namespace os {
namespace {

bool AvviaDavvero(const std::vector<std::string>& argomenti, const std::string& cartella) {
    if (argomenti.empty() || argomenti[0].empty()) return false;
    std::vector<char*> argv;
    argv.reserve(argomenti.size() + 1);
    for (const auto& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t azioni;
    if (posix_spawn_file_actions_init(&azioni) != 0) return false;
    // The child enters the folder before the program runs; a folder it cannot
    // enter makes the start fail.
    const bool pronte = cartella.empty() || posix_spawn_file_actions_addchdir_np(&azioni, cartella.c_str()) == 0;
    pid_t pid = 0;
    const bool avviato = pronte && posix_spawnp(&pid, argv[0], &azioni, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&azioni);
    if (!avviato) return false;
    // The program runs on its own; its end is collected in the background so that
    // it leaves no zombie, and the caller never waits for it. The signals that end
    // a run are left to the thread that runs it: this one starts with them held.
    const sigset_t segnali = runtime::SegnaliDiFine();
    sigset_t prima;
    pthread_sigmask(SIG_BLOCK, &segnali, &prima);
    std::thread([pid] {
        int stato = 0;
        while (waitpid(pid, &stato, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    pthread_sigmask(SIG_SETMASK, &prima, nullptr);
    return true;
}

Avviatore& AvviatoreCorrente() {
    static Avviatore a;
    return a;
}

} // namespace

bool AvviaProgramma(const std::vector<std::string>& argomenti) { return AvviaProgrammaInCartella(argomenti, {}); }

bool AvviaProgrammaInCartella(const std::vector<std::string>& argomenti, const std::string& cartella) {
    if (const auto& a = AvviatoreCorrente()) return a(argomenti);
    return AvviaDavvero(argomenti, cartella);
}

bool ApriConProgrammaPredefinito(const std::string& destinazione) {
    if (destinazione.empty() || destinazione[0] == '-') return false;
    std::string argomento = destinazione;
    const bool indirizzo = destinazione.find("://") != std::string::npos || destinazione.rfind("mailto:", 0) == 0;
    if (!indirizzo) {
        std::error_code ec;
        auto assoluto = std::filesystem::absolute(destinazione, ec);
        if (ec) return false;
        argomento = assoluto.string();
    }
    return AvviaProgramma({"xdg-open", argomento});
}

void ImpostaAvviatore(Avviatore avviatore) { AvviatoreCorrente() = std::move(avviatore); }

} // namespace os
