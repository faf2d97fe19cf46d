#include "platform/runtime/BloccoCartelleUscita.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/Stringhe.h"

namespace runtime {
namespace {

// A folder that receives files without the lock: the runs there no longer take
// their turns, and the user is told.
void SenzaBlocco(const std::string& cartella, int errore) {
    std::cerr << "rotavia: the folder " << TestoStampabile(cartella) << " cannot be locked (" << std::strerror(errore)
              << "): its files take their names without waiting for other runs\n"
              << std::flush;
}

// Takes the lock on fd, waiting for another run that holds it (said once, in
// *detto); the errno of a failure, else 0.
int Blocca(int fd, const std::string& cartella, bool* detto) {
    if (const int guasto = GuastoDiProva(OperazioneUscita::Blocco, cartella)) return guasto;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK) return errno;
    if (!*detto) {
        std::cerr << "rotavia: waiting for another run that writes its files into the folder "
                  << TestoStampabile(cartella) << "\n"
                  << std::flush;
        *detto = true;
    }
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return errno;
    return 0;
}

} // namespace

BloccoCartelleUscita::BloccoCartelleUscita(const std::vector<std::string>& destinazioni) {
    // Each folder once, by what it is, in the order of device and inode.
    std::map<std::pair<dev_t, ino_t>, std::pair<int, std::string>> cartelle;
    for (const std::string& destinazione : destinazioni) {
        const std::string cartella = CartellaDi(destinazione);
        const int fd = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            // Its names could not be synced either: nothing is locked, nothing renamed.
            const int errore = errno;
            for (const auto& voce : cartelle) ::close(voce.second.first);
            SollevaPerFile(ErrAccessoPercorso, cartella, errore);
        }
        struct stat s{};
        if (::fstat(fd, &s) != 0 || !cartelle.try_emplace({s.st_dev, s.st_ino}, fd, cartella).second) ::close(fd);
    }
    bool detto = false;
    for (const auto& voce : cartelle) {
        const auto& [fd, nome] = voce.second;
        cartelle_.push_back(fd);
        // A file system without such locks leaves the folder to the runs as it is.
        if (const int errore = Blocca(fd, nome, &detto); errore != 0) SenzaBlocco(nome, errore);
    }
}

BloccoCartelleUscita::~BloccoCartelleUscita() {
    // Closing a descriptor gives its lock up.
    for (const int fd : cartelle_) ::close(fd);
}

} // namespace runtime
