#pragma once
// What a run of the program leaves in a folder, made by hand: names marked with
// a token, and that token's lock file, locked by this process (a run that still
// runs) or by none (a run that has ended).
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "platform/runtime/NomiNascosti.h"

namespace prova {

class NomiDiUnaCorsa {
public:
    explicit NomiDiUnaCorsa(std::filesystem::path cartella) : cartella_(std::move(cartella)) {}
    ~NomiDiUnaCorsa() {
        if (fd_ >= 0) ::close(fd_);
    }
    NomiDiUnaCorsa(const NomiDiUnaCorsa&) = delete;
    NomiDiUnaCorsa& operator=(const NomiDiUnaCorsa&) = delete;

    const std::string& Segno() const { return segno_; }
    // The hidden name beside nome with this token, its number and ending.
    std::string Nome(const std::string& nome, int numero, std::string_view fine = runtime::FineAvanzo) const {
        return runtime::NomeSegnato("." + nome + ".", segno_, std::to_string(numero), fine);
    }
    std::filesystem::path Blocco() const { return cartella_ / runtime::NomeDelBlocco(segno_); }
    // The lock file, made; with viva, held locked until the object goes.
    void Blocca(bool viva) {
        fd_ = ::open(Blocco().c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0444);
        if (viva) ::flock(fd_, LOCK_EX);
        else ::close(fd_), fd_ = -1;
    }

private:
    std::filesystem::path cartella_;
    std::string segno_ = runtime::NuovoSegno();
    int fd_ = -1;
};

} // namespace prova
