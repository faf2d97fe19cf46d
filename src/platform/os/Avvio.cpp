#include "platform/os/Avvio.h"

#include <cerrno>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace os {
namespace {

bool AvviaDavvero(const std::vector<std::string>& argomenti) {
    if (argomenti.empty() || argomenti[0].empty()) return false;
    std::vector<char*> argv;
    argv.reserve(argomenti.size() + 1);
    for (const auto& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The program runs on its own; its end is collected in the background so that
    // it leaves no zombie, and the caller never waits for it.
    std::thread([pid] {
        int stato = 0;
        while (waitpid(pid, &stato, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

Avviatore& AvviatoreCorrente() {
    static Avviatore a;
    return a;
}

} // namespace

bool AvviaProgramma(const std::vector<std::string>& argomenti) {
    if (const auto& a = AvviatoreCorrente()) return a(argomenti);
    return AvviaDavvero(argomenti);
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
