#include "platform/runtime/BloccoNomi.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/NomiNascosti.h"

namespace runtime {
namespace {

// What a clean-up reads of a lock file that lists names: more than any run leaves
// in one folder.
constexpr std::size_t ElencoMassimo = 1 << 16;

// Locks fd without waiting (tipo: LOCK_EX or LOCK_SH), as the tests' hook lets
// it (percorso: the lock file's); the errno of a failure (EWOULDBLOCK: another
// holds it), else 0.
int Blocca(int fd, int tipo, const std::string& percorso) {
    if (const int guasto = GuastoDiProva(OperazioneUscita::BloccoNomi, percorso)) return guasto;
    while (::flock(fd, tipo | LOCK_NB) != 0)
        if (errno != EINTR) return errno;
    return 0;
}

} // namespace

bool AncoraSuo(int fd, int dirfd, const char* nome) noexcept {
    struct stat aperto{}, nominato{};
    return ::fstat(fd, &aperto) == 0 && aperto.st_nlink > 0 &&
           ::fstatat(dirfd, nome, &nominato, AT_SYMLINK_NOFOLLOW) == 0 && aperto.st_dev == nominato.st_dev &&
           aperto.st_ino == nominato.st_ino;
}

bool ScriviNelBlocco(int fd, std::string_view righe) noexcept {
    struct stat s{};
    if (::fstat(fd, &s) != 0) return false;
    ssize_t scritti = 0;
    do scritti = ::pwrite(fd, righe.data(), righe.size(), s.st_size);
    while (scritti < 0 && errno == EINTR);
    if (scritti > 0) return true;
    // A full disk that takes no byte still lets a file grow by a hole.
    return ::ftruncate(fd, s.st_size + 1) == 0;
}

int TogliBlocco(int fd, const char* percorso) noexcept {
    if (fd < 0) return 0;
    // A line with no name: nothing of the token is left to the user.
    ScriviNelBlocco(fd, "\n");
    if (!AncoraSuo(fd, AT_FDCWD, percorso) || ::unlink(percorso) == 0 || errno == ENOENT) return 0;
    return errno;
}

int LasciaBlocco(int fd, const char* percorso) noexcept {
    const int errore = TogliBlocco(fd, percorso);
    if (fd >= 0) ::close(fd);
    return errore;
}

EsitoBlocco PrendiBlocco(const std::string& cartella, std::string_view segno, int* fd, std::string* preso) {
    const std::string percorso = cartella + "/" + NomeDelBlocco(segno);
#ifdef O_TMPFILE
    if (AnonimiDisponibili()) {
        const int anonimo = ::open(cartella.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, PermessiBlocco);
        if (anonimo >= 0) {
            // Locked before it has a name: no one ever finds it unlocked.
            if (Blocca(anonimo, LOCK_EX, percorso) != 0) {
                ::close(anonimo);
                return EsitoBlocco::Rifiutato;
            }
            ::fchmod(anonimo, PermessiBlocco);
            const std::string descrittore = "/proc/self/fd/" + std::to_string(anonimo);
            if (::linkat(AT_FDCWD, descrittore.c_str(), AT_FDCWD, percorso.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                *fd = anonimo;
                *preso = percorso;
                return EsitoBlocco::Preso;
            }
            const int errore = errno;
            ::close(anonimo);
            return errore == EEXIST ? EsitoBlocco::NomePreso : EsitoBlocco::Rifiutato;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return EsitoBlocco::Rifiutato;
    }
#endif
    const int nuovo = ::open(percorso.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, PermessiBlocco);
    if (nuovo < 0) return errno == EEXIST ? EsitoBlocco::NomePreso : EsitoBlocco::Rifiutato;
    ::fchmod(nuovo, PermessiBlocco);
    const int errore = Blocca(nuovo, LOCK_EX, percorso);
    // A clean-up holds it, and removes it: another token.
    if (errore == EWOULDBLOCK) {
        ::close(nuovo);
        return EsitoBlocco::NomePreso;
    }
    const bool suo = AncoraSuo(nuovo, AT_FDCWD, percorso.c_str());
    if (errore != 0) {
        // Refused: the file goes again, where its name is still this file's.
        if (suo) ::unlink(percorso.c_str());
        ::close(nuovo);
        return EsitoBlocco::Rifiutato;
    }
    // Removed by a clean-up before the lock was taken: another token.
    if (!suo) {
        ::close(nuovo);
        return EsitoBlocco::NomePreso;
    }
    *fd = nuovo;
    *preso = percorso;
    return EsitoBlocco::Preso;
}

StatoSegno ProvaBlocco(int dirfd, const std::string& cartella, const std::string& nome, int* fd, std::string* elenco) {
    // A link is never followed, a pipe never waited for; only a regular file is
    // locked. Locked, and still the file of that name: its run has ended, and its
    // size and bytes, read under the lock, are those it left.
    const int f = ::openat(dirfd, nome.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (f < 0) return StatoSegno::NonProvato;
    struct stat aperto{};
    if (::fstat(f, &aperto) != 0 || !S_ISREG(aperto.st_mode) || Blocca(f, LOCK_SH, cartella + "/" + nome) != 0 ||
        !AncoraSuo(f, dirfd, nome.c_str()) || ::fstat(f, &aperto) != 0) {
        ::close(f);
        return StatoSegno::NonProvato;
    }
    if (aperto.st_size == 0) {
        *fd = f;
        return StatoSegno::Finito;
    }
    elenco->resize(std::min(static_cast<std::size_t>(aperto.st_size), ElencoMassimo));
    const ssize_t letti = ::pread(f, elenco->data(), elenco->size(), 0);
    elenco->resize(letti > 0 ? static_cast<std::size_t>(letti) : 0);
    ::close(f);
    return StatoSegno::Lasciato;
}

} // namespace runtime
