#include "platform/os/Processi.h"

#include "platform/runtime/ErroreRuntime.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

std::shared_ptr<ElencoProcessi>& Corrente() {
    static std::shared_ptr<ElencoProcessi> elenco = std::make_shared<ElencoProcessiProc>();
    return elenco;
}

// A file of /proc, whole. A process that ends while it is read makes the read
// fail (ESRCH): that is no error, the file simply is not there any more.
std::string LeggiFile(const std::string& percorso, bool* ok = nullptr) {
    if (ok) *ok = false;
    const int fd = open(percorso.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string testo;
    char blocco[4096];
    ssize_t n = 0;
    while ((n = read(fd, blocco, sizeof blocco)) > 0) testo.append(blocco, static_cast<std::size_t>(n));
    close(fd);
    if (n < 0) return {};
    if (ok) *ok = true;
    return testo;
}

std::string NomeEseguibile(const std::string& cartella) {
    char buffer[4096];
    const ssize_t n = readlink((cartella + "/exe").c_str(), buffer, sizeof buffer - 1);
    if (n > 0) {
        std::string percorso(buffer, static_cast<std::size_t>(n));
        const std::string cancellato = " (deleted)";
        if (percorso.size() > cancellato.size() &&
            percorso.compare(percorso.size() - cancellato.size(), cancellato.size(), cancellato) == 0)
            percorso.resize(percorso.size() - cancellato.size());
        return percorso.substr(percorso.rfind('/') + 1);
    }
    std::string comm = LeggiFile(cartella + "/comm");
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    return comm;
}

// What /proc/<pid>/stat says of a process: its state (field 3), its start time
// (22) and the size of its memory (23), counted after the parenthesised name
// (which may itself hold blanks and parentheses).
struct StatoProcesso {
    char stato = '?';
    unsigned long long avvio = 0;
    unsigned long long memoria = 0;
};

std::optional<StatoProcesso> LeggiStato(const std::string& cartella) {
    const std::string stat = LeggiFile(cartella + "/stat");
    const auto chiusa = stat.rfind(')');
    if (chiusa == std::string::npos) return std::nullopt;
    std::istringstream resto(stat.substr(chiusa + 1));
    StatoProcesso s;
    std::string campo;
    for (int i = 3; i <= 23; ++i) {
        if (!(resto >> campo)) return std::nullopt;
        try {
            if (i == 3) s.stato = campo.front();
            else if (i == 22) s.avvio = std::stoull(campo);
            else if (i == 23) s.memoria = std::stoull(campo);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return s;
}

std::optional<Processo> LeggiProcesso(int pid) {
    const std::string cartella = "/proc/" + std::to_string(pid);
    struct stat st {};
    if (stat(cartella.c_str(), &st) != 0) return std::nullopt;
    Processo p;
    p.pid = pid;
    p.uid = st.st_uid;
    p.nome = NomeEseguibile(cartella);
    bool ok = false;
    const std::string riga = LeggiFile(cartella + "/cmdline", &ok);
    // A program that is starting has no command line yet (the kernel fills its
    // argument area after the parent resumes): it is in the list without one.
    if (ok && !riga.empty()) {
        std::vector<std::string> argomenti;
        std::size_t inizio = 0;
        while (inizio < riga.size()) {
            auto fine = riga.find('\0', inizio);
            if (fine == std::string::npos) fine = riga.size();
            argomenti.push_back(riga.substr(inizio, fine - inizio));
            inizio = fine + 1;
        }
        p.argomenti = std::move(argomenti);
    }
    // The state, read last: a process that is gone, a zombie or dead, or one
    // without memory (past releasing it on its way out, or a kernel thread) runs
    // no program any more, and an ending host must not count as a session: such
    // processes drop out of the list.
    const std::optional<StatoProcesso> stato = LeggiStato(cartella);
    if (!stato || stato->stato == 'Z' || stato->stato == 'X' || stato->stato == 'x' || stato->memoria == 0)
        return std::nullopt;
    p.avvio = stato->avvio;
    return p;
}

} // namespace

ElencoProcessi& ElencoProcessiCorrente() { return *Corrente(); }

void ImpostaElencoProcessi(std::shared_ptr<ElencoProcessi> elenco) {
    Corrente() = elenco ? std::move(elenco) : std::make_shared<ElencoProcessiProc>();
}

std::vector<Processo> ElencoProcessiProc::Processi() {
    DIR* d = opendir("/proc");
    if (!d) runtime::Solleva(runtime::ErrOggettoAutomazione, "The process list cannot be read");
    std::vector<Processo> elenco;
    while (dirent* voce = readdir(d)) {
        const std::string nome = voce->d_name;
        if (nome.empty() || !std::all_of(nome.begin(), nome.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        int pid = 0;
        try {
            pid = std::stoi(nome);
        } catch (const std::exception&) {
            continue;
        }
        // A process that ends while the list is read simply drops out of it.
        if (auto p = LeggiProcesso(pid)) elenco.push_back(std::move(*p));
    }
    closedir(d);
    std::sort(elenco.begin(), elenco.end(), [](const Processo& a, const Processo& b) { return a.pid < b.pid; });
    return elenco;
}

bool ElencoProcessiProc::Termina(const Processo& p) {
    // The pid may have been given to another process since the list was read:
    // only the same process (name, user and start time) is asked to end.
    auto adesso = LeggiProcesso(p.pid);
    if (!adesso) return true;
    if (adesso->nome != p.nome || adesso->uid != p.uid || adesso->avvio != p.avvio) return false;
    if (kill(p.pid, SIGTERM) == 0) return true;
    return errno == ESRCH;
}

int ElencoProcessiProc::ProcessoCorrente() { return static_cast<int>(getpid()); }

unsigned ElencoProcessiProc::UtenteCorrente() { return static_cast<unsigned>(geteuid()); }

std::vector<Processo> ElencoProcessiDiProva::Processi() {
    if (elencoGuasto) runtime::Solleva(runtime::ErrOggettoAutomazione, "The process list cannot be read");
    return processi;
}

bool ElencoProcessiDiProva::Termina(const Processo& p) {
    if (std::find(rifiutaTermina.begin(), rifiutaTermina.end(), p.pid) != rifiutaTermina.end()) return false;
    terminati.push_back(p.pid);
    processi.erase(std::remove_if(processi.begin(), processi.end(), [&](const Processo& q) { return q.pid == p.pid; }),
                   processi.end());
    return true;
}

ProcessiDiProva::ProcessiDiProva()
    : elenco_(std::make_shared<ElencoProcessiDiProva>()), precedente_(Corrente()) {
    Corrente() = elenco_;
}

ProcessiDiProva::~ProcessiDiProva() { Corrente() = precedente_; }

} // namespace os
