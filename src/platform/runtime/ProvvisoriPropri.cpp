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
    bool chiuso = false;  // a name of it was left to the user: never locked again here, and takes no new name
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
            sigset_t segnali;
            SegnaliDiFine(&segnali);
            pthread_sigmask(SIG_BLOCK, &segnali, &prima);
        }
        // Let through again however the change ends (a name that could not be
        // recorded throws).
        ~Trattenuti() { pthread_sigmask(SIG_SETMASK, &prima, nullptr); }
    } trattenuti;
    cambio(Propri());
}

// The lock of record s let go, its file removed. The record stays: the next
// names in that folder take its token again, with a new lock file.
void Lascia(SegnoInCartella& s) {
    LasciaBlocco(s.fd, s.blocco.c_str());
    s.fd = -1;
    s.blocco.clear();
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

Stato& Pronto() {
    static const bool registrati = [] {
        pthread_atfork(nullptr, nullptr, NelFiglio);
        return true;
    }();
    (void)registrati;
    return Propri();
}

std::string Disegna() {
    std::string segno = NuovoSegno();
    ConSegnaliTrattenuti([&](Stato& stato) { stato.propri.push_back(segno); });
    return segno;
}

bool StessaCartella(const SegnoInCartella& s, const struct stat& c) {
    return s.dispositivo == c.st_dev && s.inode == c.st_ino;
}

// Takes the lock of record i (its token's, in cartella); false where its lock
// file's name is taken by a file that is not its own.
bool PrendiIlBlocco(const std::string& cartella, std::size_t i) {
    EsitoBlocco esito{};
    ConSegnaliTrattenuti([&](Stato& stato) {
        SegnoInCartella& s = stato.segni[i];
        esito = PrendiBlocco(cartella, s.segno, &s.fd, &s.blocco);
    });
    return esito != EsitoBlocco::NomePreso;
}

// The record that takes the next names in the folder c (cartella): the one
// already there, its lock tried again where it was refused; or a new one, of the
// process's token unless a name of that token was left to the user there, or its
// lock file's name is taken by another file.
std::size_t RecordPerNomi(const std::string& cartella, const struct stat& c) {
    Stato& stato = Pronto();
    const auto aperto = std::find_if(stato.segni.begin(), stato.segni.end(),
                                     [&](const SegnoInCartella& s) { return StessaCartella(s, c) && !s.chiuso; });
    const std::size_t i = static_cast<std::size_t>(aperto - stato.segni.begin());
    if (aperto != stato.segni.end()) {
        // Its names carry its token: the same lock file or none.
        if (aperto->fd < 0) PrendiIlBlocco(cartella, i);
        return i;
    }
    auto lasciato = [&](const std::string& segno) {
        return std::any_of(stato.segni.begin(), stato.segni.end(),
                           [&](const SegnoInCartella& s) { return StessaCartella(s, c) && s.segno == segno; });
    };
    std::string segno = SegnoDelProcesso();
    while (lasciato(segno)) segno = Disegna();
    SegnoInCartella nuovo;
    nuovo.dispositivo = c.st_dev;
    nuovo.inode = c.st_ino;
    nuovo.segno = segno;
    ConSegnaliTrattenuti([&](Stato& st) { st.segni.push_back(std::move(nuovo)); });
    for (int tentativo = 1; !PrendiIlBlocco(cartella, i) && tentativo < TentativiSegno; ++tentativo) {
        const std::string nuovo = Disegna();
        ConSegnaliTrattenuti([&](Stato& st) { st.segni[i].segno = nuovo; });
    }
    return i;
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
    SegnoInCartella& s = stato.segni[posto.segno];
    s.nomi.erase(s.nomi.begin() + static_cast<std::ptrdiff_t>(posto.nome));
    if (s.nomi.empty()) Lascia(s);
}

} // namespace

void SegnaliDiFine(sigset_t* segnali) {
    sigemptyset(segnali);
    for (const int segnale : {SIGINT, SIGTERM, SIGHUP}) sigaddset(segnali, segnale);
}

std::string SegnoDelProcesso() {
    const Stato& stato = Pronto();
    return stato.propri.empty() ? Disegna() : stato.propri.front();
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
    const std::size_t i = RecordPerNomi(cartella, c);
    const std::string segno = Propri().segni[i].segno;
    *errore = EEXIST;
    for (int tentativo = 0; tentativo < TentativiNome && *errore == EEXIST; ++tentativo) {
        NomeProprio nome{cartella + "/" + NomeSegnato(prima, segno, numero(), fine), genere};
        // Made and recorded at one stroke, as far as a signal can tell (the room
        // for the record first: nothing can fail between the two).
        ConSegnaliTrattenuti([&](Stato& stato) {
            stato.segni[i].nomi.reserve(stato.segni[i].nomi.size() + 1);
            *errore = crea(nome.percorso);
            if (*errore == 0) stato.segni[i].nomi.push_back(std::move(nome));
        });
        if (*errore == 0) return Propri().segni[i].nomi.back().percorso;
    }
    ConSegnaliTrattenuti([&](Stato& stato) {
        if (stato.segni[i].nomi.empty()) Lascia(stato.segni[i]);
    });
    return {};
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
    ConSegnaliTrattenuti([&](Stato& stato) {
        const auto posto = Trova(stato, percorso);
        if (!posto) return;
        if (::unlink(percorso.c_str()) != 0 && errno != ENOENT) errore = errno;
        if (errore == 0) Togli(stato, *posto);
    });
    if (errore != 0) {
        const std::string chi = ChiPuoTogliere(percorso);
        std::cerr << "rotavia: " << TestoStampabile(percorso) << ", a hidden file of this run, cannot be removed ("
                  << std::strerror(errore) << "): it stays there, for a later run"
                  << (chi.empty() ? "" : " of " + chi + ",") << " to remove once this one has ended\n"
                  << std::flush;
    }
    return errore;
}

void LasciatoAllUtente(const std::string& percorso, bool rinominato) {
    ConSegnaliTrattenuti([&](Stato& stato) {
        const auto posto = Trova(stato, percorso);
        if (!posto) return;
        SegnoInCartella& s = stato.segni[posto->segno];
        s.chiuso = true;
        // Still under a name that a clean-up removes: no run may ever prove its
        // token here, whatever else of it is still on its way out.
        if (!rinominato) Lascia(s);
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
        // the lock file: the lock goes with the process, and a later run removes it.
        if (!resta && s.fd >= 0 && AncoraSuo(s.fd, AT_FDCWD, s.blocco.c_str())) ::unlink(s.blocco.c_str());
    }
    errno = errore;
}

} // namespace runtime
