#include "platform/runtime/AvanziDellaCartella.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/BloccoNomi.h"
#include "platform/runtime/NomiCondivisi.h"
#include "platform/runtime/NomiNascosti.h"
#include "platform/runtime/ProvvisoriPropri.h"
#include "platform/runtime/Stringhe.h"

namespace runtime {
namespace {

// The name a hidden prefix stands for, to be shown: a name cut in it (too long
// for its hidden names, "~" and a hash after the cut) is said by its beginning.
std::string NomeDelPrefisso(const std::string& cartella, const std::string& prefisso) {
    const std::string nome = prefisso.substr(1, prefisso.size() - 2);
    const auto tilde = nome.rfind('~');
    const bool tagliato = tilde != std::string::npos && nome.size() - tilde == 17 &&
                          nome.find_first_not_of("0123456789abcdef", tilde + 1) == std::string::npos;
    if (!tagliato) return TestoStampabile(cartella + "/" + nome);
    return "the long name beginning " + TestoStampabile(cartella + "/" + nome.substr(0, tilde));
}

// The token of a name that a run may leave in the folder: a hidden new file or
// copy, or a working file of forma.
std::optional<std::string_view> SegnoDiUnAvanzo(std::string_view nome, const FormaDiLavoro* forma) {
    if (const auto letto = LeggiNomeNascosto(nome, FineAvanzo)) return letto->segno;
    if (!forma) return std::nullopt;
    const auto letto = LeggiNomeSegnato(nome, forma->suffisso);
    if (!letto || letto->prima != forma->prefisso) return std::nullopt;
    return letto->segno;
}

// Removes nome, a leftover, where it is a file of a run's (a regular file or a
// link: a folder, a pipe, a socket or a device of that name never is, and
// stays); false, and one line, where it cannot be removed.
bool TogliAvanzo(int dirfd, const std::string& cartella, const std::string& nome) {
    struct stat s{};
    if (::fstatat(dirfd, nome.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0) return true;
    if (!S_ISREG(s.st_mode) && !S_ISLNK(s.st_mode)) return true;
    if (::unlinkat(dirfd, nome.c_str(), 0) == 0 || errno == ENOENT) return true;
    // The unlink's own reason, before anything else can change errno.
    const int errore = errno;
    const std::string chi = ChiPuoTogliere(cartella + "/" + nome);
    std::cerr << "rotavia: " << TestoStampabile(cartella + "/" + nome)
              << ", left by a run that has ended, cannot be removed (" << std::strerror(errore)
              << "): it stays there" << (chi.empty() ? "" : ", for " + chi + ", to remove") << "\n"
              << std::flush;
    return false;
}

// The names of a token whose lock file lists (elenco) those its run left to the
// user, given back as copies kept: the listed ones as earlier files, any other
// name of the token as what may be one.
void NomiLasciati(const std::string& cartella, const std::vector<std::string>& nomi, std::string_view elenco,
                  std::vector<CopiaCustodita>& copie) {
    std::set<std::string_view> elencati;
    for (std::size_t inizio = 0; inizio < elenco.size();) {
        const std::size_t fine = std::min(elenco.find('\n', inizio), elenco.size());
        elencati.insert(elenco.substr(inizio, fine - inizio));
        inizio = fine + 1;
    }
    for (const std::string& nome : nomi) {
        const auto nascosto = LeggiNomeNascosto(nome, FineAvanzo);
        copie.push_back({cartella + "/" + nome, cartella, nascosto ? std::string(nascosto->prima) : std::string(), {},
                         false, {}, !elencati.contains(nome)});
    }
}

// A folder read, and closed however the clean-up ends.
struct CartellaAperta {
    DIR* d;
    ~CartellaAperta() {
        if (d) ::closedir(d);
    }
};

// The lock of an ended run's token, held while its names go.
struct BloccoPreso {
    int fd = -1;
    ~BloccoPreso() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

std::vector<CopiaCustodita> TogliAvanziDellaCartella(const std::string& cartella, const FormaDiLavoro* forma) {
    const CartellaAperta aperta{::opendir(cartella.c_str())};
    DIR* d = aperta.d;
    if (!d) return {};  // what follows says what is wrong with the folder
    std::map<std::string, std::vector<std::string>> avanzi;  // by token
    std::set<std::string> bloccati;                           // the tokens with a lock file, of other processes
    std::vector<std::string> altri;                           // every other name
    std::vector<CopiaCustodita> copie;
    while (const dirent* voce = ::readdir(d)) {
        const std::string_view nome = voce->d_name;
        if (nome == "." || nome == "..") continue;
        if (const auto segno = SegnoDelBlocco(nome)) {
            if (!SegnoProprio(*segno)) bloccati.emplace(*segno);
        } else if (const auto segno = SegnoDiUnAvanzo(nome, forma)) {
            avanzi[std::string(*segno)].emplace_back(nome);
        } else if (const auto custodita = LeggiNomeNascosto(nome, FineCustodito)) {
            copie.push_back({cartella + "/" + std::string(nome), cartella, std::string(custodita->prima), {}, false, {},
                             false});
        } else {
            altri.emplace_back(nome);
        }
    }
    const int fdCartella = ::dirfd(d);
    for (const std::string& segno : bloccati) {
        const std::string nomeBlocco = NomeDelBlocco(segno);
        BloccoPreso blocco;
        std::string elenco;
        const StatoSegno stato = ProvaBlocco(fdCartella, cartella, nomeBlocco, &blocco.fd, &elenco);
        if (stato == StatoSegno::Lasciato) NomiLasciati(cartella, avanzi[segno], elenco, copie);
        if (stato != StatoSegno::Finito) continue;
        // Under the lock, which this clean-up holds until the lock file is gone.
        bool tutti = true;
        for (const std::string& nome : avanzi[segno]) tutti = TogliAvanzo(fdCartella, cartella, nome) && tutti;
        // The lock file stays for whatever of the token is left: a leftover that
        // could not be removed, or a working file of a form this clean-up was not
        // given, which the clean-up that knows it then removes.
        const std::string marchio = NomeSegnato({}, segno, {}, {});
        const bool altro = std::any_of(altri.begin(), altri.end(),
                                       [&](const std::string& n) { return n.find(marchio) != std::string::npos; });
        if (tutti && !altro && AncoraSuo(blocco.fd, fdCartella, nomeBlocco.c_str()))
            ::unlinkat(fdCartella, nomeBlocco.c_str(), 0);
    }
    if (copie.empty()) return copie;
    // The names that hold a file, by the prefix of their hidden names.
    std::map<std::string, std::string> occupati;
    for (const std::string& nome : altri) occupati.emplace(PrefissoAvanzo(cartella + "/" + nome), nome);
    for (CopiaCustodita& copia : copie) {
        if (copia.prefisso.empty()) continue;  // a working file, of no name
        const auto occupato = occupati.find(copia.prefisso);
        const bool vuoto = occupato == occupati.end();
        copia.vuoto = vuoto && !copia.incerta;
        copia.nome = vuoto ? NomeDelPrefisso(cartella, copia.prefisso)
                           : TestoStampabile(cartella + "/" + occupato->second);
    }
    return copie;
}

void DiLeCopieCustodite(const std::vector<CopiaCustodita>& copie) {
    // Whatever the name holds now (a later file, or one that a command made where
    // the name was empty), only the user can tell which to keep.
    for (const CopiaCustodita& copia : copie) {
        if (copia.incerta) {
            std::cerr << "rotavia: " << TestoStampabile(copia.percorso)
                      << " was left by a run that did not end its commit";
            if (copia.nome.empty()) std::cerr << ": it stays there, for you to remove\n";
            else std::cerr << ", and may hold an earlier file of " << copia.nome
                           << ": it stays there, for you to remove or put back\n";
            continue;
        }
        const std::string tenuta = " is kept as " + TestoStampabile(copia.percorso) +
                                   " by a run that did not end its commit: it stays there, for you to ";
        if (!copia.vuoto)
            std::cerr << "rotavia: an earlier file of " << copia.nome << tenuta << "remove or put back\n";
        else if (copia.riempito.empty())
            std::cerr << "rotavia: " << copia.nome << " is empty, and the file that stood there" << tenuta
                      << "put back\n";
        else
            std::cerr << "rotavia: " << copia.nome << " was empty, and the file that stood there" << tenuta
                      << "remove or put back, and the name now holds " << copia.riempito << "\n";
    }
    std::cerr << std::flush;
}

} // namespace runtime
