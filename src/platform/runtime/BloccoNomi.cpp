#include "platform/runtime/BloccoNomi.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/NomiNascosti.h"

namespace runtime {
namespace {

// Locks fd without waiting, as the tests' hook lets it (percorso: the lock
// file's); the errno of a failure (EWOULDBLOCK: another holds it), else 0.
int Blocca(int fd, const std::string& percorso) {
    if (const int guasto = GuastoDiProva(OperazioneUscita::BloccoNomi, percorso)) return guasto;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR) return errno;
    return 0;
}

// True while nome in the folder dirfd names the open file fd, and that file has
// not been removed.
bool AncoraSuo(int fd, int dirfd, const char* nome) {
    struct stat aperto{}, nominato{};
    return ::fstat(fd, &aperto) == 0 && aperto.st_nlink > 0 &&
           ::fstatat(dirfd, nome, &nominato, AT_SYMLINK_NOFOLLOW) == 0 && aperto.st_dev == nominato.st_dev &&
           aperto.st_ino == nominato.st_ino;
}

// Readable by every user, so that a colleague's run in a shared folder can prove
// that this one has ended; whatever the umask says.
constexpr mode_t PermessiBlocco = 0444;

} // namespace

EsitoBlocco PrendiBlocco(const std::string& cartella, std::string_view segno, int* fd) {
    const std::string percorso = cartella + "/" + NomeDelBlocco(segno);
#ifdef O_TMPFILE
    if (AnonimiDisponibili()) {
        const int anonimo = ::open(cartella.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, PermessiBlocco);
        if (anonimo >= 0) {
            // Locked before it has a name: no one ever finds it unlocked.
            if (Blocca(anonimo, percorso) != 0) {
                ::close(anonimo);
                return EsitoBlocco::Rifiutato;
            }
            ::fchmod(anonimo, PermessiBlocco);
            const std::string descrittore = "/proc/self/fd/" + std::to_string(anonimo);
            if (::linkat(AT_FDCWD, descrittore.c_str(), AT_FDCWD, percorso.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                *fd = anonimo;
                return EsitoBlocco::Preso;
            }
            const int errore = errno;
            ::close(anonimo);
            return errore == EEXIST ? EsitoBlocco::NomePreso : EsitoBlocco::Rifiutato;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return EsitoBlocco::Rifiutato;
    }
#endif
    const int nuovo = ::open(percorso.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, PermessiBlocco);
    if (nuovo < 0) return errno == EEXIST ? EsitoBlocco::NomePreso : EsitoBlocco::Rifiutato;
    ::fchmod(nuovo, PermessiBlocco);
    const int errore = Blocca(nuovo, percorso);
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
    return EsitoBlocco::Preso;
}

StatoSegno ProvaBlocco(int dirfd, const std::string& cartella, const std::string& nome, int* fd) {
    // A link is never followed, a pipe never waited for; only a regular file is
    // locked.
    const int f = ::openat(dirfd, nome.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (f < 0) return StatoSegno::NonProvato;
    struct stat aperto{};
    if (::fstat(f, &aperto) != 0 || !S_ISREG(aperto.st_mode)) {
        ::close(f);
        return StatoSegno::NonProvato;
    }
    const int errore = Blocca(f, cartella + "/" + nome);
    // Locked, and still the file of that name: its run has ended, and no other
    // clean-up is at it.
    if (errore == 0 && AncoraSuo(f, dirfd, nome.c_str())) {
        *fd = f;
        return StatoSegno::Finito;
    }
    ::close(f);
    return errore == EWOULDBLOCK ? StatoSegno::Vivo : StatoSegno::NonProvato;
}

} // namespace runtime
