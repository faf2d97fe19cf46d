/*
 * Replaces the C library's unlink, fsync, pwrite and ftruncate with versions that first ask a
 * callback set by a test whether to fail, then make the real system call directly through syscall.
 * A test installs one callback per call with the prova::Rifiuta functions. Each callback gets a
 * path and returns an errno, or 0 to let the call through. For the descriptor calls the path is
 * the regular file's /proc link, so pipes, sockets and descriptors whose path cannot be read are
 * never refused.
 */
#include "support/ChiamateRifiutate.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The calls that the tests can refuse, and the refusal of each.
enum Chiamata { Unlink, Fsync, Pwrite, Ftruncate, Chiamate };

// A function-local static array with one slot per Chiamata, empty until a setter assigns it.
// Chiamate is the slot count. Returning a reference lets the setters assign in place.
std::function<int(const std::string&)>& Rifiuti(Chiamata chiamata) {
    static std::function<int(const std::string&)> rifiuti[Chiamate];
    return rifiuti[chiamata];
}

// The path of a regular file open as fd, as /proc shows it; empty for anything else.
std::string PercorsoAperto(int fd) {
    struct stat s{};
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) return {};
    char percorso[4096];
    const std::string voce = "/proc/self/fd/" + std::to_string(fd);
    // readlink adds no terminator, so n bounds the string. A longer path comes back cut to the
    // 4096-byte buffer.
    const ssize_t n = ::readlink(voce.c_str(), percorso, sizeof percorso);
    return n > 0 ? std::string(percorso, static_cast<std::size_t>(n)) : std::string();
}

// The errno that rifiuto gives for the regular file open as fd, or 0.
int Rifiuto(const std::function<int(const std::string&)>& rifiuto, int fd) {
    if (!rifiuto) return 0;
    const std::string percorso = PercorsoAperto(fd);
    return percorso.empty() ? 0 : rifiuto(percorso);
}

} // namespace

namespace prova {

void RifiutaUnlink(std::function<int(const std::string&)> rifiuto) { Rifiuti(Unlink) = std::move(rifiuto); }
void RifiutaFsync(std::function<int(const std::string&)> rifiuto) { Rifiuti(Fsync) = std::move(rifiuto); }
void RifiutaPwrite(std::function<int(const std::string&)> rifiuto) { Rifiuti(Pwrite) = std::move(rifiuto); }
void RifiutaFtruncate(std::function<int(const std::string&)> rifiuto) { Rifiuti(Ftruncate) = std::move(rifiuto); }

} // namespace prova

extern "C" int unlink(const char* percorso) {
    if (Rifiuti(Unlink))
        if (const int errore = Rifiuti(Unlink)(percorso)) {
            errno = errore;
            return -1;
        }
    return static_cast<int>(::syscall(SYS_unlink, percorso));
}

extern "C" int fsync(int fd) {
    // The real sync always runs first, so a refused fsync has still synced. A real failure returns
    // its own result untouched.
    const long esito = ::syscall(SYS_fsync, fd);
    if (esito != 0) return static_cast<int>(esito);
    if (const int errore = Rifiuto(Rifiuti(Fsync), fd)) {
        errno = errore;
        return -1;
    }
    return 0;
}

extern "C" ssize_t pwrite(int fd, const void* dati, size_t n, off_t dove) {
    // The refusal is checked before any byte is written, so a refused pwrite leaves the file
    // unchanged.
    if (const int errore = Rifiuto(Rifiuti(Pwrite), fd)) {
        errno = errore;
        return -1;
    }
    return ::syscall(SYS_pwrite64, fd, dati, n, dove);
}

extern "C" int ftruncate(int fd, off_t lunghezza) {
    if (const int errore = Rifiuto(Rifiuti(Ftruncate), fd)) {
        errno = errore;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_ftruncate, fd, lunghezza));
}
