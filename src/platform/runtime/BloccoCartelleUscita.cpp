#include "platform/runtime/BloccoCartelleUscita.h"

#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/runtime/FileProvvisorio.h"

namespace runtime {

BloccoCartelleUscita::BloccoCartelleUscita(const std::vector<std::string>& destinazioni) {
    // Each folder once, by what it is, in the order of device and inode.
    std::map<std::pair<dev_t, ino_t>, std::pair<int, std::string>> cartelle;
    for (const std::string& destinazione : destinazioni) {
        const std::string cartella = CartellaDi(destinazione);
        const int fd = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat s{};
        if (::fstat(fd, &s) != 0 || !cartelle.try_emplace({s.st_dev, s.st_ino}, fd, cartella).second) ::close(fd);
    }
    bool detto = false;
    for (const auto& voce : cartelle) {
        const auto& [fd, nome] = voce.second;
        cartelle_.push_back(fd);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) continue;
        if (errno == EWOULDBLOCK && !detto) {
            std::cerr << "rotavia: waiting for another run that writes its files into the folder " << nome
                      << "\n" << std::flush;
            detto = true;
        }
        // A file system without such locks leaves the folder to the runs as it is.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
}

BloccoCartelleUscita::~BloccoCartelleUscita() {
    // Closing a descriptor gives its lock up.
    for (const int fd : cartelle_) ::close(fd);
}

} // namespace runtime
