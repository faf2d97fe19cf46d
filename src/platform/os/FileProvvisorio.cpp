/*
 * Creates a scratch file exclusively under a random name, appends to it through a raw descriptor,
 * then renames it over a destination or unlinks it. The object holds the path, the descriptor (-1
 * once closed) and whether the file was put in place; Scarta, also run by the destructor, unlinks
 * only while that flag is false, so a file renamed into place is never removed. Across file
 * systems Sostituisci copies through a second FileProvvisorio, whose own destructor removes a
 * half-written copy.
 */
#include "platform/os/FileProvvisorio.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileTesto.h"

namespace os {
namespace {

// Running through every attempt without a free name ends in the access error rather than a loop
// with no end.
constexpr int TentativiNome = 100;

std::function<void(const std::string&)>& AllaSostituzione() {
    static std::function<void(const std::string&)> azione;
    return azione;
}

std::function<std::string()>& NumeriDiProva() {
    static std::function<std::string()> numeri;
    return numeri;
}

std::string NumeroCasuale() {
    if (NumeriDiProva()) return NumeriDiProva()();
    static std::mt19937_64 generatore{std::random_device{}()};
    // A test function, when set, gives the number verbatim; otherwise the generator is seeded once
    // per process and yields at most twelve digits with no leading zeros, e.g. prefisso42suffisso.
    return std::to_string(generatore() % 1000000000000ULL);
}

// A new file at a free random name in cartella; its descriptor, the path in *percorso.
int CreaEsclusivo(const std::string& cartella, const std::string& prefisso, const std::string& suffisso,
                  std::string* percorso) {
    for (int i = 0; i < TentativiNome; ++i) {
        std::string nome = cartella + "/" + prefisso + NumeroCasuale() + suffisso;
        // With O_EXCL the call fails on anything already at the name, a symbolic link included,
        // which is never followed; the process umask narrows mode 0666.
        int fd = ::open(nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *percorso = std::move(nome);
            return fd;
        }
        if (errno == EEXIST || errno == ELOOP) continue;  // something stands there: another name
        // Any other error ends the search at once: a missing folder cannot be cured by another
        // name.
        runtime::Solleva(errno == ENOENT || errno == ENOTDIR ? runtime::ErrPercorsoNonTrovato
                                                             : runtime::ErrAccessoPercorso);
    }
    runtime::Solleva(runtime::ErrAccessoPercorso);
}

void ScriviTutto(int fd, std::string_view testo) {
    while (!testo.empty()) {
        // write may take fewer bytes than asked, so the view advances past what was taken; EINTR
        // retries the same bytes.
        ssize_t n = ::write(fd, testo.data(), testo.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            runtime::Solleva(runtime::ErrAccessoPercorso);
        }
        testo.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string CartellaDi(const std::string& percorso) {
    auto barra = percorso.rfind('/');
    if (barra == std::string::npos) return ".";
    if (barra == 0) return "/";
    return percorso.substr(0, barra);
}

std::string NomeDi(const std::string& percorso) {
    auto barra = percorso.rfind('/');
    return barra == std::string::npos ? percorso : percorso.substr(barra + 1);
}

} // namespace

IdentitaFile IdentitaDi(const std::string& percorso) {
    struct stat s{};
    if (::stat(percorso.c_str(), &s) != 0) runtime::Solleva(runtime::ErrFileNonTrovato);
    return {s.st_dev, s.st_ino};
}

FileProvvisorio::FileProvvisorio(const std::string& cartella, const std::string& prefisso,
                                 const std::string& suffisso) {
    fd_ = CreaEsclusivo(cartella, prefisso, suffisso, &percorso_);
}

FileProvvisorio::~FileProvvisorio() { Scarta(); }

void FileProvvisorio::Chiudi() {
    if (fd_ < 0) return;
    int esito = ::close(fd_);
    // Reset before raising, so a failed close is never retried by Scarta.
    fd_ = -1;
    if (esito != 0) runtime::Solleva(runtime::ErrAccessoPercorso);
}

void FileProvvisorio::Scrivi(std::string_view testo) {
    if (fd_ < 0) runtime::Solleva(runtime::ErrNomeFileNonValido);
    ScriviTutto(fd_, testo);
}

void FileProvvisorio::ScriviRiga(std::string_view riga) {
    Scrivi(riga);
    Scrivi("\r\n");
}

void FileProvvisorio::Scarta() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // The path is cleared afterwards, so a second call (the destructor after an explicit Scarta)
    // unlinks nothing.
    if (!sostituito_ && !percorso_.empty()) ::unlink(percorso_.c_str());
    percorso_.clear();
}

void FileProvvisorio::Sostituisci(const std::string& destinazione, const IdentitaFile* attesa) {
    if (AllaSostituzione()) AllaSostituzione()(destinazione);
    // Closing first means a close error raises before the destination is touched; the unplaced
    // file is then removed by the destructor.
    Chiudi();
    if (attesa) {
        struct stat s{};
        if (::stat(destinazione.c_str(), &s) != 0) runtime::Solleva(runtime::ErrFileNonTrovato);
        if (IdentitaFile{s.st_dev, s.st_ino} != *attesa) runtime::Solleva(runtime::ErrAccessoPercorso);
    }
    if (::rename(percorso_.c_str(), destinazione.c_str()) == 0) {
        sostituito_ = true;
        runtime::RegistraFileScritto(destinazione);
        return;
    }
    // Only EXDEV falls back to copying; any other error leaves the destination as it was.
    if (errno != EXDEV) runtime::Solleva(runtime::ErrAccessoPercorso);

    // Another file system: a copy beside the destination, then a rename there.
    FileProvvisorio copia(CartellaDi(destinazione), "." + NomeDi(destinazione) + ".", ".tmp");
    // The copy, e.g. "/d/.x.ini.<number>.tmp" for "/d/x.ini", lies in the destination's folder; if
    // anything below raises, its destructor removes it.
    int in = ::open(percorso_.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) runtime::Solleva(runtime::ErrAccessoPercorso);
    char buffer[65536];
    for (;;) {
        ssize_t letti = ::read(in, buffer, sizeof buffer);
        if (letti < 0 && errno == EINTR) continue;
        if (letti < 0) {
            ::close(in);
            runtime::Solleva(runtime::ErrAccessoPercorso);
        }
        if (letti == 0) break;
        try {
            copia.Scrivi(std::string_view(buffer, static_cast<std::size_t>(letti)));
        } catch (...) {
            ::close(in);
            throw;
        }
    }
    ::close(in);
    copia.Chiudi();
    if (::rename(copia.percorso_.c_str(), destinazione.c_str()) != 0) runtime::Solleva(runtime::ErrAccessoPercorso);
    // Set only after the rename succeeds, so a failed rename still lets the copy's destructor
    // remove it.
    copia.sostituito_ = true;
    ::unlink(percorso_.c_str());
    sostituito_ = true;
    runtime::RegistraFileScritto(destinazione);
}

void FileProvvisorio::ImpostaAllaSostituzione(std::function<void(const std::string&)> azione) {
    AllaSostituzione() = std::move(azione);
}

void FileProvvisorio::ImpostaNumeri(std::function<std::string()> numeri) { NumeriDiProva() = std::move(numeri); }

} // namespace os
