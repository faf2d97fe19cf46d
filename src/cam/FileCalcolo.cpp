/*
 * Guards and helpers for the files a run reads and writes: any path that exists but is not a
 * regular file is refused before it is opened, outputs are opened or copied under their own naming
 * rule, text is read by lines or copied with its line ends turned to CR LF, and groups of numbered
 * files are closed or discarded together. A copy is written to a provisional file and handed to
 * its name only after the whole source was read.
 */
#include "cam/FileCalcolo.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/Sistema.h"
#include "platform/runtime/FileProvvisorio.h"

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "services/ModSaveFile.h"
#include "services/ModWin32.h"

namespace ModPrincipale {

namespace {

[[noreturn]] void NonUnFile(const std::string& percorso) {
    runtime::Solleva(runtime::ErrAccessoPercorso, "Path/File access error: '" + percorso + "' is not a file");
}

} // namespace

// An empty or missing path passes; only an existing path that stat resolves, through links, to
// something other than a regular file raises.
void SoloFileRegolare(const std::string& percorso) {
    struct stat s{};
    if (!percorso.empty() && ::stat(percorso.c_str(), &s) == 0 && !S_ISREG(s.st_mode)) NonUnFile(percorso);
}

void SoloUscitaRegolare(const std::string& percorso) {
    // A link at the name is replaced by the new file, never followed: whatever it
    // leads to is no concern of the output's.
    if (!os::OstacoloAlNuovoFile(percorso).empty()) NonUnFile(percorso);
}

void ApriUscita(int n, const NomeUscita& uscita) {
    SoloUscitaRegolare(uscita.percorso);
    runtime::ApriFile(n, uscita.percorso, runtime::ModoFile::Scrittura, uscita.regola);
}

int ApriUscita(const NomeUscita& uscita) {
    int n = runtime::NumeroFileLibero();
    ApriUscita(n, uscita);
    return n;
}

std::string CartellaDi(const std::string& percorso) { return runtime::CartellaDi(percorso); }

// The source is read in 64 KiB blocks into the provisional file, so a failed read leaves any file
// already at the target untouched.
void CopiaFile(const std::string& da, const NomeUscita& uscita) {
    const std::string& a = uscita.percorso;
    SoloFileRegolare(da);
    SoloUscitaRegolare(a);
    std::ifstream in(runtime::PercorsoDaLeggere(da), std::ios::binary);
    if (!in) runtime::SollevaPerFile(runtime::ErrFileNonTrovato, da);
    runtime::FileProvvisorio copia = runtime::FileProvvisorio::Per(a, uscita.regola);
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        if (in.gcount() > 0) copia.Scrivi(std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
    }
    // End of file sets only eof and fail, so bad marks a real read error, raised before Consegna.
    if (in.bad()) runtime::SollevaPerFile(runtime::ErrAccessoPercorso, da);
    copia.Consegna(a);
}

void EliminaFile(const NomeUscita& uscita) { runtime::RimuoviFile(uscita.percorso, uscita.regola); }

bool FileRegolare(const std::string& percorso) {
    struct stat s{};
    return !percorso.empty() && ::stat(runtime::PercorsoDaLeggere(percorso).c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

bool PercorsoEsistente(const std::string& percorso) {
    struct stat s{};
    return !percorso.empty() && ::stat(runtime::PercorsoDaLeggere(percorso).c_str(), &s) == 0;
}

// Reading stops at FineFile, so an empty file gives an empty vector.
std::vector<std::string> LeggiRighe(const std::string& percorso) {
    SoloFileRegolare(percorso);
    int n = runtime::NumeroFileLibero();
    runtime::ApriFile(n, percorso, runtime::ModoFile::Lettura);
    std::vector<std::string> righe;
    while (!runtime::FineFile(n)) righe.push_back(runtime::LeggiRiga(n));
    runtime::ChiudiFile(n);
    return righe;
}

void SoloFileEsistente(const std::string& percorso) {
    SoloFileRegolare(percorso);
    if (::access(runtime::PercorsoDaLeggere(percorso).c_str(), F_OK) != 0)
        runtime::SollevaPerFile(runtime::ErrFileNonTrovato, percorso);
}

// The conversion works on one block at a time; dopoCR and rigaAperta carry over from block to
// block, so a CR ending one block and an LF starting the next still make a single line end.
void CopiaRighe(const std::string& percorso, runtime::FileProvvisorio& file) {
    SoloFileRegolare(percorso);
    const int fd = ::open(runtime::PercorsoDaLeggere(percorso).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) runtime::SollevaPerFile(runtime::ErroreDaErrno(errno, true), percorso, errno);
    char letti[65536];
    std::string scritti;
    scritti.reserve(2 * sizeof letti);
    // A CR ends a line, and an LF right after it belongs to the same end.
    bool dopoCR = false, rigaAperta = false;
    for (;;) {
        const ssize_t n = ::read(fd, letti, sizeof letti);
        // A read cut short by a signal is retried, not taken as an error.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int errore = errno;
            ::close(fd);
            runtime::SollevaPerFile(runtime::ErrAccessoPercorso, percorso, errore);
        }
        if (n == 0) break;
        scritti.clear();
        // Example: "a\rb\nc\r\n" gives "a\r\nb\r\nc\r\n": each lone CR and each lone LF becomes CR
        // LF, and the LF of a CR LF pair is dropped.
        for (ssize_t i = 0; i < n; ++i) {
            const char c = letti[i];
            if (c == '\r' || (c == '\n' && !dopoCR)) scritti += "\r\n";
            else if (c != '\n') scritti += c;
            dopoCR = c == '\r';
            rigaAperta = c != '\r' && c != '\n';
        }
        // The descriptor is closed before a write failure goes on to the caller.
        try {
            file.Scrivi(scritti);
        } catch (...) {
            ::close(fd);
            throw;
        }
    }
    ::close(fd);
    // A source whose last line has no end gets a closing CR LF; an empty source writes nothing.
    if (rigaAperta) file.Scrivi("\r\n");
}

void ChiudiSeAperti(std::initializer_list<int> numeri) {
    // Every file is closed; the first failure is raised once all are.
    std::exception_ptr primo;
    for (int n : numeri) {
        // Zero, negative numbers and files not open are skipped, so numbers that were never opened
        // can be passed.
        if (n <= 0 || !runtime::FileAperto(n)) continue;
        try {
            runtime::ChiudiFile(n);
        } catch (...) {
            if (!primo) primo = std::current_exception();
        }
    }
    if (primo) std::rethrow_exception(primo);
}

// Files are discarded here rather than closed, and the same skipping rule applies.
void ScartaSeAperti(std::initializer_list<int> numeri) {
    for (int n : numeri)
        if (n > 0 && runtime::FileAperto(n)) runtime::ScartaFile(n);
}

} // namespace ModPrincipale
