#include "platform/runtime/ProvvisoriPropri.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/runtime/BloccoNomi.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/NomiNascosti.h"

namespace runtime {
namespace {

constexpr int TentativiSegno = 100;

// A name of this process, and the folder it lies in.
struct NomeProprio {
    std::string percorso;
    std::size_t cartella;  // in Stato::cartelle
    bool riserva;          // an earlier file kept for a rollback
};

// A folder where this process has made names, by what it is (device and inode).
struct CartellaPropria {
    dev_t dispositivo;
    ino_t inode;
    std::string segno;   // of its names; empty while it holds none
    std::string blocco;  // the lock file's path, while held
    int fd = -1;         // the lock's descriptor, while held
};

struct Stato {
    std::vector<NomeProprio> nomi;
    std::vector<CartellaPropria> cartelle;
    std::vector<std::string> segni;  // every token this process drew, the process's first
};

// Never destroyed: the handlers at exit and at a signal read it to the end.
Stato& Propri() {
    static Stato* stato = new Stato;
    return *stato;
}

// Changes the lists with the signals of the end held back in this thread, the
// one that takes them (the process's other threads never do).
template <class Cambio>
void ConSegnaliTrattenuti(Cambio&& cambio) {
    sigset_t segnali, prima;
    SegnaliDiFine(&segnali);
    pthread_sigmask(SIG_BLOCK, &segnali, &prima);
    cambio(Propri());
    pthread_sigmask(SIG_SETMASK, &prima, nullptr);
}

bool HaNomi(const Stato& stato, std::size_t cartella) {
    return std::any_of(stato.nomi.begin(), stato.nomi.end(),
                       [cartella](const NomeProprio& n) { return n.cartella == cartella; });
}

// The lock of folder i let go: its file removed first, then its descriptor. Its
// next names there begin again from the process's token.
void Lascia(Stato& stato, std::size_t i) {
    CartellaPropria& c = stato.cartelle[i];
    if (c.fd < 0) return;
    ::unlink(c.blocco.c_str());
    ::close(c.fd);
    c.fd = -1;
    c.blocco.clear();
    c.segno.clear();
}

// At exit: the locks of the folders without names go. A name still there keeps
// its lock file, so that a later run proves this one ended and removes it.
void AllUscita() {
    ConSegnaliTrattenuti([](Stato& stato) {
        for (std::size_t i = 0; i < stato.cartelle.size(); ++i)
            if (!HaNomi(stato, i)) Lascia(stato, i);
    });
}

// A child of fork: none of its parent's names or locks is its (closing the
// descriptors leaves the parent's locks held), and it draws a token of its own.
void NelFiglio() {
    Stato& stato = Propri();
    for (const CartellaPropria& c : stato.cartelle)
        if (c.fd >= 0) ::close(c.fd);
    stato.cartelle.clear();
    stato.nomi.clear();
    stato.segni.clear();
}

Stato& Pronto() {
    static const bool registrati = [] {
        std::atexit(AllUscita);
        pthread_atfork(nullptr, nullptr, NelFiglio);
        return true;
    }();
    (void)registrati;
    return Propri();
}

std::string Disegna() {
    std::string segno = NuovoSegno();
    ConSegnaliTrattenuti([&](Stato& stato) { stato.segni.push_back(segno); });
    return segno;
}

// The folder's index, added where it is new; npos when it cannot be looked at.
std::size_t IndiceCartella(const std::string& cartella) {
    struct stat s{};
    if (::stat(cartella.c_str(), &s) != 0) return std::string::npos;
    Stato& stato = Pronto();
    for (std::size_t i = 0; i < stato.cartelle.size(); ++i)
        if (stato.cartelle[i].dispositivo == s.st_dev && stato.cartelle[i].inode == s.st_ino) return i;
    ConSegnaliTrattenuti([&](Stato& st) { st.cartelle.push_back({s.st_dev, s.st_ino, {}, {}, -1}); });
    return stato.cartelle.size() - 1;
}

void Registra(const std::string& percorso, bool riserva) {
    const std::size_t cartella = IndiceCartella(CartellaDi(percorso));
    if (percorso.empty() || cartella == std::string::npos) return;
    ConSegnaliTrattenuti([&](Stato& stato) {
        const auto it = std::find_if(stato.nomi.begin(), stato.nomi.end(),
                                     [&](const NomeProprio& n) { return n.percorso == percorso; });
        if (it != stato.nomi.end()) it->riserva = riserva;
        else stato.nomi.push_back({percorso, cartella, riserva});
    });
}

} // namespace

void SegnaliDiFine(sigset_t* segnali) {
    sigemptyset(segnali);
    for (const int segnale : {SIGINT, SIGTERM, SIGHUP}) sigaddset(segnali, segnale);
}

std::string SegnoDelProcesso() {
    const Stato& stato = Pronto();
    return stato.segni.empty() ? Disegna() : stato.segni.front();
}

std::string SegnoPerLaCartella(const std::string& cartella) {
    const std::size_t i = IndiceCartella(cartella);
    // A folder that cannot be looked at: the name made there fails, and says why.
    if (i == std::string::npos) return SegnoDelProcesso();
    Stato& stato = Propri();
    if (stato.cartelle[i].fd >= 0) return stato.cartelle[i].segno;
    std::string segno = stato.cartelle[i].segno.empty() ? SegnoDelProcesso() : stato.cartelle[i].segno;
    for (int tentativo = 0; tentativo < TentativiSegno; ++tentativo) {
        int fd = -1;
        const EsitoBlocco esito = PrendiBlocco(cartella, segno, &fd);
        if (esito == EsitoBlocco::NomePreso) {
            segno = Disegna();
            continue;
        }
        ConSegnaliTrattenuti([&](Stato& st) {
            CartellaPropria& c = st.cartelle[i];
            c.segno = segno;
            if (esito != EsitoBlocco::Preso) return;
            c.fd = fd;
            c.blocco = cartella + "/" + NomeDelBlocco(segno);
        });
        break;
    }
    return segno;
}

bool SegnoProprio(std::string_view segno) {
    const Stato& stato = Propri();
    return std::find(stato.segni.begin(), stato.segni.end(), segno) != stato.segni.end();
}

void RegistraProvvisorio(const std::string& percorso) { Registra(percorso, false); }

void RegistraRiserva(const std::string& percorso) { Registra(percorso, true); }

void DimenticaProvvisorio(const std::string& percorso) {
    if (percorso.empty()) return;
    ConSegnaliTrattenuti([&](Stato& stato) {
        const auto it = std::find_if(stato.nomi.begin(), stato.nomi.end(),
                                     [&](const NomeProprio& n) { return n.percorso == percorso; });
        if (it == stato.nomi.end()) return;
        const std::size_t cartella = it->cartella;
        stato.nomi.erase(it);
        if (!HaNomi(stato, cartella)) Lascia(stato, cartella);
    });
}

void LasciaSeSenzaNomi(const std::string& cartella) {
    const std::size_t i = IndiceCartella(cartella);
    if (i == std::string::npos) return;
    ConSegnaliTrattenuti([&](Stato& stato) {
        if (!HaNomi(stato, i)) Lascia(stato, i);
    });
}

void TogliProvvisoriPropri() noexcept {
    const Stato& stato = Propri();
    for (const NomeProprio& n : stato.nomi)
        if (!n.riserva) ::unlink(n.percorso.c_str());
    // A folder that still holds a copy kept for a rollback keeps its lock file:
    // the lock goes with the process, and a later run removes the copy.
    for (std::size_t i = 0; i < stato.cartelle.size(); ++i) {
        const CartellaPropria& c = stato.cartelle[i];
        const bool copie = std::any_of(stato.nomi.begin(), stato.nomi.end(),
                                       [i](const NomeProprio& n) { return n.cartella == i && n.riserva; });
        if (c.fd >= 0 && !copie) ::unlink(c.blocco.c_str());
    }
}

} // namespace runtime
