#include "platform/runtime/ProvvisoriPropri.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/runtime/BloccoNomi.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/NomiCondivisi.h"
#include "platform/runtime/NomiNascosti.h"
#include "platform/runtime/Stringhe.h"

namespace runtime {
namespace {

constexpr int TentativiNome = 100;
constexpr int TentativiSegno = 100;

// A name on disk, and what it holds. One whose removal failed stays as it is:
// a signal's handler tries it again, and keeps the lock file where it fails.
struct NomeProprio {
    std::string percorso;
    GenereNome genere;
};

// The names of one token in one folder, and the token's lock file there (the
// rules at the top of the header).
struct SegnoInCartella {
    dev_t dispositivo{};
    ino_t inode{};
    std::string segno;
    std::string blocco;  // the lock file's path, while held
    int fd = -1;         // its descriptor, while held
    bool chiuso = false;  // a name of it was left to the user: takes no new name, and stays
    bool elenca = false;  // its lock file lists such a name: it stays on disk
    std::vector<NomeProprio> nomi;
};

struct Stato {
    std::vector<SegnoInCartella> segni;
    std::vector<std::string> propri;  // every token this process drew, its first first
};

// The records exist from the start of the process, and are never destroyed: a
// signal's handler reads them whenever it comes, even as the process exits.
union Conservato {
    constexpr Conservato() : stato() {}
    ~Conservato() {}
    Stato stato;
};
constinit Conservato conservato;

Stato& Propri() { return conservato.stato; }

// Changes the records with the signals of the end held back in this thread, the
// one that takes them (the process's other threads never do).
template <class Cambio>
void ConSegnaliTrattenuti(Cambio&& cambio) {
    struct Trattenuti {
        sigset_t prima;
        Trattenuti() {
            const sigset_t segnali = SegnaliDiFine();
            pthread_sigmask(SIG_BLOCK, &segnali, &prima);
        }
        // Let through again however the change ends (a name that could not be
        // recorded throws).
        ~Trattenuti() { pthread_sigmask(SIG_SETMASK, &prima, nullptr); }
    } trattenuti;
    cambio(Propri());
}

// A child of fork: none of its parent's names or locks is its (closing the
// descriptors leaves the parent's locks held), and it draws a token of its own.
void NelFiglio() {
    Stato& stato = Propri();
    for (const SegnoInCartella& s : stato.segni)
        if (s.fd >= 0) ::close(s.fd);
    stato.segni.clear();
    stato.propri.clear();
}

// A new token of the process; for a caller that holds the end signals. The
// first one makes the process's children forget its names from then on.
std::string Disegna(Stato& stato) {
    [[maybe_unused]] static const int registrato = pthread_atfork(nullptr, nullptr, NelFiglio);
    std::string segno = NuovoSegno();
    stato.propri.push_back(segno);
    return segno;
}

bool StessaCartella(const SegnoInCartella& s, const struct stat& c) {
    return s.dispositivo == c.st_dev && s.inode == c.st_ino;
}

// The record that takes the next names in the folder c (cartella): the one there
// whose lock the process holds and that left no name to the user; else a new
// one, of the first token of the process that no record of that folder bears
// (a new one where all do), its lock taken (a new token where its lock file's
// name is taken). For a caller that holds the end signals.
std::size_t RecordPerNomi(Stato& stato, const std::string& cartella, const struct stat& c) {
    const auto aperto = std::find_if(stato.segni.begin(), stato.segni.end(), [&](const SegnoInCartella& s) {
        return StessaCartella(s, c) && s.fd >= 0 && !s.chiuso;
    });
    if (aperto != stato.segni.end()) return static_cast<std::size_t>(aperto - stato.segni.begin());
    auto portato = [&](const std::string& segno) {
        return std::any_of(stato.segni.begin(), stato.segni.end(),
                           [&](const SegnoInCartella& s) { return StessaCartella(s, c) && s.segno == segno; });
    };
    const auto libero = std::find_if_not(stato.propri.begin(), stato.propri.end(), portato);
    SegnoInCartella nuovo;
    nuovo.dispositivo = c.st_dev;
    nuovo.inode = c.st_ino;
    nuovo.segno = libero != stato.propri.end() ? *libero : Disegna(stato);
    stato.segni.push_back(std::move(nuovo));
    SegnoInCartella& s = stato.segni.back();
    for (int tentativo = 1; PrendiBlocco(cartella, s.segno, &s.fd, &s.blocco) == EsitoBlocco::NomePreso &&
                            tentativo < TentativiSegno;
         ++tentativo)
        s.segno = Disegna(stato);
    return stato.segni.size() - 1;
}

// The record at i holds no name any more: its lock goes, and the record with it,
// unless a name of it was left to the user (its token is then never locked there
// again), where a lock file that lists such a name stays on disk too.
void Svuotato(Stato& stato, std::size_t i) {
    SegnoInCartella& s = stato.segni[i];
    if (s.elenca) ::close(s.fd);
    else if (const int errore = LasciaBlocco(s.fd, s.blocco.c_str()))
        std::cerr << "rotavia: " << TestoStampabile(s.blocco) << ", the lock file of this run, cannot be removed ("
                  << std::strerror(errore) << "): it stays there, proving nothing, for you to remove\n"
                  << std::flush;
    s.fd = -1;
    s.blocco.clear();
    if (!s.chiuso) stato.segni.erase(stato.segni.begin() + static_cast<std::ptrdiff_t>(i));
}

// Where a name of the process is: its record, and its place there.
struct Posto {
    std::size_t segno, nome;
};

// The place of percorso; nothing where it is none of the process's names.
std::optional<Posto> Trova(const Stato& stato, const std::string& percorso) {
    for (std::size_t i = 0; i < stato.segni.size(); ++i) {
        const std::vector<NomeProprio>& nomi = stato.segni[i].nomi;
        for (std::size_t k = 0; k < nomi.size(); ++k)
            if (nomi[k].percorso == percorso) return Posto{i, k};
    }
    return std::nullopt;
}

// The name at posto leaves its record; the lock goes with the last.
void Togli(Stato& stato, Posto posto) {
    std::vector<NomeProprio>& nomi = stato.segni[posto.segno].nomi;
    nomi.erase(nomi.begin() + static_cast<std::ptrdiff_t>(posto.nome));
    if (nomi.empty()) Svuotato(stato, posto.segno);
}

} // namespace

sigset_t SegnaliDiFine() {
    sigset_t segnali{};
    sigemptyset(&segnali);
    for (const int segnale : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&segnali, segnale);
    return segnali;
}

std::string SegnoDelProcesso() {
    std::string segno;
    ConSegnaliTrattenuti([&](Stato& stato) { segno = stato.propri.empty() ? Disegna(stato) : stato.propri.front(); });
    return segno;
}

bool SegnoProprio(std::string_view segno) {
    const Stato& stato = Propri();
    return std::find(stato.propri.begin(), stato.propri.end(), segno) != stato.propri.end();
}

std::string CreaNomeProprio(const std::string& cartella, std::string_view prima, std::string_view fine,
                            GenereNome genere, int* errore, const std::function<std::string()>& numero,
                            const std::function<int(const std::string&)>& crea) {
    struct stat c{};
    if (::stat(cartella.c_str(), &c) != 0) {
        *errore = errno;
        return {};
    }
    std::string fatto;
    ConSegnaliTrattenuti([&](Stato& stato) {
        const std::size_t i = RecordPerNomi(stato, cartella, c);
        std::vector<NomeProprio>& nomi = stato.segni[i].nomi;
        *errore = EEXIST;
        bool registrato = false;  // a name is in the record, and crea has not told whether it made it
        try {
            for (int tentativo = 0; tentativo < TentativiNome && *errore == EEXIST; ++tentativo) {
                std::string percorso = cartella + "/" + NomeSegnato(prima, stato.segni[i].segno, numero(), fine);
                // In the record before it exists: nothing is allocated once it does.
                nomi.push_back({percorso, genere});
                registrato = true;
                *errore = crea(percorso);
                registrato = false;
                if (*errore == 0) {
                    fatto = std::move(percorso);
                    return;
                }
                nomi.pop_back();
            }
        } catch (...) {
            // What crea did is unknown: its path is never taken for one of the process's.
            if (registrato) nomi.pop_back();
            if (nomi.empty()) Svuotato(stato, i);
            throw;
        }
        if (nomi.empty()) Svuotato(stato, i);
    });
    return fatto;
}

void DiventaRiserva(const std::string& percorso) {
    ConSegnaliTrattenuti([&](Stato& stato) {
        if (const auto posto = Trova(stato, percorso))
            stato.segni[posto->segno].nomi[posto->nome].genere = GenereNome::Riserva;
    });
}

void NomeAndato(const std::string& percorso) {
    ConSegnaliTrattenuti([&](Stato& stato) {
        if (const auto posto = Trova(stato, percorso)) Togli(stato, *posto);
    });
}

int TogliNomeProprio(const std::string& percorso) {
    int errore = 0;
    bool elencato = false;  // its lock file lists names left to the user: no later run removes it
    ConSegnaliTrattenuti([&](Stato& stato) {
        const auto posto = Trova(stato, percorso);
        if (!posto) return;
        if (::unlink(percorso.c_str()) != 0 && errno != ENOENT) errore = errno;
        if (errore == 0) Togli(stato, *posto);
        else elencato = stato.segni[posto->segno].elenca;
    });
    if (errore == 0) return 0;
    const std::string chi = ChiPuoTogliere(percorso);
    std::cerr << "rotavia: " << TestoStampabile(percorso) << ", a hidden file of this run, cannot be removed ("
              << std::strerror(errore) << "): it stays there, for ";
    if (elencato) std::cerr << (chi.empty() ? "you" : chi) << " to remove\n";
    else std::cerr << "a later run" << (chi.empty() ? "" : " of " + chi + ",") << " to remove once this one has ended\n";
    std::cerr << std::flush;
    return errore;
}

void LasciatoAllUtente(const std::string& percorso, bool rinominato) {
    ConSegnaliTrattenuti([&](Stato& stato) {
        const auto posto = Trova(stato, percorso);
        if (!posto) return;
        SegnoInCartella& s = stato.segni[posto->segno];
        s.chiuso = true;
        // Still under a name that a clean-up removes: from now on the lock file
        // proves nothing, and tells later runs to name the token's names instead.
        if (!rinominato && s.fd >= 0) {
            s.elenca = ScriviNelBlocco(s.fd, NomeDi(percorso) + "\n");
            if (!s.elenca && AncoraSuo(s.fd, AT_FDCWD, s.blocco.c_str())) ::unlink(s.blocco.c_str());
        }
        Togli(stato, *posto);
    });
}

void TogliProvvisoriPropri() noexcept {
    const int errore = errno;
    for (const SegnoInCartella& s : Propri().segni) {
        bool resta = false;
        for (const NomeProprio& n : s.nomi) {
            if (n.genere == GenereNome::Riserva) resta = true;
            else if (::unlink(n.percorso.c_str()) != 0 && errno != ENOENT) resta = true;
        }
        // A copy kept for a rollback, or a name that could not be removed, keeps
        // the lock file: the lock goes with the process, and a later run removes
        // it; a lock file that lists names left to the user stays in any case.
        if (!resta && !s.elenca) TogliBlocco(s.fd, s.blocco.c_str());
    }
    errno = errore;
}

} // namespace runtime
