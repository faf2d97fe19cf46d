#include "platform/runtime/UsciteInSospeso.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/FileTesto.h"

namespace runtime {
namespace {

// A name that the open run has written or removed.
struct NomeInSospeso {
    std::string destinazione;
    std::string accantonato;  // the new content; empty: the name is to be removed
};

struct Corsa {
    int livello = 0;  // runs open, the outermost included
    std::vector<NomeInSospeso> nomi;
    std::map<std::string, std::size_t> indice;  // by Chiave of the destination
};

Corsa& Aperta() {
    static Corsa corsa;
    return corsa;
}

// One name for one place: a relative path and its absolute spelling, or a path
// through "..", name the same output.
std::string Chiave(const std::string& percorso) {
    std::error_code errore;
    const std::filesystem::path assoluto = std::filesystem::absolute(percorso, errore);
    return (errore ? std::filesystem::path(percorso) : assoluto).lexically_normal().string();
}

NomeInSospeso* Trova(const std::string& percorso) {
    Corsa& corsa = Aperta();
    const auto it = corsa.indice.find(Chiave(percorso));
    return it == corsa.indice.end() ? nullptr : &corsa.nomi[it->second];
}

NomeInSospeso& Voce(const std::string& destinazione) {
    if (NomeInSospeso* voce = Trova(destinazione)) return *voce;
    Corsa& corsa = Aperta();
    corsa.indice.emplace(Chiave(destinazione), corsa.nomi.size());
    corsa.nomi.push_back({destinazione, {}});
    return corsa.nomi.back();
}

std::string CartellaDi(const std::string& percorso) {
    const auto barra = percorso.rfind('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : percorso.substr(0, barra);
}

void Scarta(Corsa& corsa) {
    for (const NomeInSospeso& voce : corsa.nomi)
        if (!voce.accantonato.empty()) ::unlink(voce.accantonato.c_str());
    corsa.nomi.clear();
    corsa.indice.clear();
}

} // namespace

CorsaUscite::CorsaUscite() : esterna_(Aperta().livello == 0) { ++Aperta().livello; }

CorsaUscite::~CorsaUscite() {
    Corsa& corsa = Aperta();
    --corsa.livello;
    if (esterna_ && !confermata_) Scarta(corsa);
}

void CorsaUscite::Conferma() {
    if (!esterna_ || confermata_) return;
    confermata_ = true;
    Corsa& corsa = Aperta();
    std::vector<NomeInSospeso> nomi = std::move(corsa.nomi);
    corsa.nomi.clear();
    corsa.indice.clear();
    // Every name is done, whatever fails on the way; the first failure is told.
    std::exception_ptr primo;
    for (const NomeInSospeso& voce : nomi) {
        const char* destinazione = voce.destinazione.c_str();
        if (voce.accantonato.empty()) {
            if (::unlink(destinazione) != 0 && errno != ENOENT && !primo) {
                const int errore = errno;
                try {
                    SollevaPerFile(ErrAccessoPercorso, voce.destinazione, errore);
                } catch (...) {
                    primo = std::current_exception();
                }
            }
            continue;
        }
        if (::rename(voce.accantonato.c_str(), destinazione) == 0) {
            RegistraFileScritto(voce.destinazione);
            continue;
        }
        const int errore = errno;
        ::unlink(voce.accantonato.c_str());
        if (primo) continue;
        try {
            SollevaPerFile(ErrAccessoPercorso, voce.destinazione, errore);
        } catch (...) {
            primo = std::current_exception();
        }
    }
    if (primo) std::rethrow_exception(primo);
}

bool CorsaUsciteAperta() { return Aperta().livello > 0; }

void RegistraAccantonato(const std::string& destinazione, const std::string& accantonato) {
    NomeInSospeso& voce = Voce(destinazione);
    if (!voce.accantonato.empty() && voce.accantonato != accantonato) ::unlink(voce.accantonato.c_str());
    voce.accantonato = accantonato;
}

std::string PercorsoDaLeggere(const std::string& percorso) {
    if (!CorsaUsciteAperta()) return percorso;
    const NomeInSospeso* voce = Trova(percorso);
    return voce ? voce->accantonato : percorso;
}

void RimuoviFile(const std::string& percorso) {
    if (!CorsaUsciteAperta()) {
        if (::unlink(percorso.c_str()) == 0) return;
        SollevaPerFile(errno == ENOENT ? ErrFileNonTrovato : ErrAccessoPercorso, percorso);
    }
    if (NomeInSospeso* voce = Trova(percorso)) {
        if (voce->accantonato.empty()) SollevaPerFile(ErrFileNonTrovato, percorso);
        ::unlink(voce->accantonato.c_str());
        voce->accantonato.clear();
        return;
    }
    struct stat s{};
    if (::lstat(percorso.c_str(), &s) != 0) SollevaPerFile(ErrFileNonTrovato, percorso);
    // What could not be removed now could not be then: said now, while the run can
    // still tell it where it happens.
    if (::access(CartellaDi(percorso).c_str(), W_OK | X_OK) != 0) SollevaPerFile(ErrAccessoPercorso, percorso);
    Voce(percorso);
}

} // namespace runtime
