#include "platform/os/BloccoCartella.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/ErroreRuntime.h"

namespace os {
namespace {

// The locks this process holds, by the folder's device and inode (one folder has
// many spellings: "dir", "dir/", a link to it): the open lock file and how many
// runs use it.
using ChiaveCartella = std::pair<dev_t, ino_t>;
struct Tenuto {
    int fd = -1;
    int volte = 0;
};
std::map<ChiaveCartella, Tenuto>& Tenuti() {
    static std::map<ChiaveCartella, Tenuto> tenuti;
    return tenuti;
}

[[noreturn]] void NonSiBlocca(const std::string& cartella, const std::string& perche) {
    runtime::Solleva(runtime::ErrAccessoPercorso,
                     "Cannot lock the working folder " + cartella + " for this run: " + perche);
}

// A trouble of the lock file itself, which names it.
[[noreturn]] void NonSiBloccaIlFile(const std::string& cartella, const std::string& file, const std::string& perche) {
    NonSiBlocca(cartella, "its lock file " + file + ": " + perche);
}

// The pid namespace of this process as the kernel names it ("pid:[4026531836]"),
// or nothing where it cannot be read.
std::string SpazioDiProcessi() {
    char nome[64];
    const ssize_t n = readlink("/proc/self/ns/pid", nome, sizeof nome);
    return n > 0 ? std::string(nome, std::size_t(n)) : std::string();
}

// Who holds the lock, as the holder wrote it: "pid 123: rotavia compute a.xlsx",
// with its pid namespace on the next line. A pid of this namespace is a process
// here, and a line of one that has ended names no one (a killed holder leaves its
// line; the holder now may be a program that writes nothing); so is the pid of a
// line that gives no namespace, as an earlier version wrote it. A pid of another
// namespace (a container) cannot be tested from here: the line is shown, saying
// so; and so is any line where this process's own namespace cannot be read.
std::string Detentore(int fd) {
    char buffer[512];
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return {};
    std::string testo(buffer, std::size_t(n));
    std::string spazio;
    if (const std::size_t fine = testo.find('\n'); fine != std::string::npos) {
        spazio = testo.substr(fine + 1);
        spazio.resize(std::min(spazio.find('\n'), spazio.size()));
        testo.resize(fine);
    }
    for (char& c : testo)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    int pid = 0;
    if (std::sscanf(testo.c_str(), "pid %d", &pid) != 1 || pid <= 0) return {};
    const std::string nostro = SpazioDiProcessi();
    if (!spazio.empty() && nostro.empty()) return testo;
    if (!spazio.empty() && spazio != nostro) {
        const std::size_t dopo = testo.find(':');
        return testo.substr(0, dopo) + " in another pid namespace" +
               (dopo == std::string::npos ? std::string() : testo.substr(dopo));
    }
    if (kill(pid, 0) != 0 && errno == ESRCH) return {};
    return testo;
}

// This run, as a waiting one is told of it: the process and its command line,
// then its pid namespace (where it can be read).
std::string QuestoProcesso() {
    std::string riga = "pid " + std::to_string(getpid());
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string argomenti((std::istreambuf_iterator<char>(in)), {});
    if (!argomenti.empty()) {
        for (char& c : argomenti)
            if (c == '\0' || c == '\n' || c == '\r') c = ' ';
        while (!argomenti.empty() && argomenti.back() == ' ') argomenti.pop_back();
        riga += ": " + argomenti;
    }
    riga = riga.substr(0, 400) + "\n";
    if (const std::string spazio = SpazioDiProcessi(); !spazio.empty()) riga += spazio + "\n";
    return riga;
}

} // namespace

BloccoCartella::BloccoCartella(const std::string& cartella, std::ostream& avvisi) {
    struct stat c{};
    if (stat(cartella.c_str(), &c) != 0) NonSiBlocca(cartella, std::strerror(errno));
    if (!S_ISDIR(c.st_mode)) NonSiBlocca(cartella, std::strerror(ENOTDIR));
    chiave_ = {c.st_dev, c.st_ino};
    Tenuto& tenuto = Tenuti()[chiave_];
    if (tenuto.volte > 0) {
        ++tenuto.volte;
        return;
    }
    // The run writes its files there: a folder it cannot write is refused now,
    // by name, rather than half-way through the run.
    if (access(cartella.c_str(), W_OK | X_OK) != 0) {
        const int e = errno;
        Tenuti().erase(chiave_);
        NonSiBlocca(cartella, std::strerror(e));
    }
    const std::string file = cartella + "/" + NomeFileBlocco;
    auto rinunciaAlFile = [&](const std::string& perche, int fd = -1) {
        if (fd >= 0) close(fd);
        Tenuti().erase(chiave_);
        NonSiBloccaIlFile(cartella, file, perche);
    };
    // A link planted at the name is never followed; a file of another user is
    // not ours to lock.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) rinunciaAlFile(std::strerror(errno));
    struct stat s{};
    if (fstat(fd, &s) != 0 || !S_ISREG(s.st_mode) || s.st_uid != geteuid())
        rinunciaAlFile("it is not a file of this user", fd);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) rinunciaAlFile(std::strerror(errno), fd);
        const std::string chi = Detentore(fd);
        avvisi << "rotavia: waiting for another run that uses the working folder " << cartella
               << (chi.empty() ? std::string() : " (" + chi + ")") << "\n"
               << std::flush;
        while (flock(fd, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            rinunciaAlFile(std::strerror(errno), fd);
        }
    }
    // Tell a run that comes to wait who we are; a failure here costs only that.
    const std::string chi = QuestoProcesso();
    if (ftruncate(fd, 0) == 0) [[maybe_unused]] const ssize_t scritti = pwrite(fd, chi.data(), chi.size(), 0);
    tenuto.fd = fd;
    tenuto.volte = 1;
}

BloccoCartella::~BloccoCartella() {
    auto it = Tenuti().find(chiave_);
    if (it == Tenuti().end() || --it->second.volte > 0) return;
    // Only a run that was killed leaves its lines for the next to find; closing
    // the file gives the lock up.
    [[maybe_unused]] const int vuotato = ftruncate(it->second.fd, 0);
    close(it->second.fd);
    Tenuti().erase(it);
}

} // namespace os
