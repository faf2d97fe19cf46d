#include "platform/runtime/FileTesto.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <unistd.h>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"

namespace runtime {
namespace {

constexpr int LarghezzaZona = 14;
constexpr int NumeroFileMassimo = 511;

struct FileApertoInfo {
    ModoFile modo;
    std::FILE* flusso = nullptr;   // writing
    std::string contenuto;         // reading: the whole file
    std::size_t posizione = 0;
    std::size_t colonna = 0;       // characters written on the current line
};

std::map<int, FileApertoInfo>& Tabella() {
    static std::map<int, FileApertoInfo> tabella;
    return tabella;
}

FileApertoInfo& Aperto(int n) {
    auto it = Tabella().find(n);
    if (it == Tabella().end()) Solleva(ErrNomeFileNonValido);
    return it->second;
}

FileApertoInfo& ApertoInScrittura(int n) {
    FileApertoInfo& f = Aperto(n);
    if (!f.flusso) Solleva(ErrNomeFileNonValido);
    return f;
}

[[noreturn]] void ErroreApertura(int errore, bool lettura) {
    switch (errore) {
    case ENOENT: Solleva(lettura ? ErrFileNonTrovato : ErrPercorsoNonTrovato);
    case ENOTDIR: Solleva(ErrPercorsoNonTrovato);
    default: Solleva(ErrAccessoPercorso);
    }
}

void Scrivi(FileApertoInfo& f, std::string_view testo) {
    if (std::fwrite(testo.data(), 1, testo.size(), f.flusso) != testo.size()) Solleva(ErrAccessoPercorso);
    std::size_t ultimaRiga = testo.rfind('\n');
    if (ultimaRiga == std::string_view::npos) f.colonna += Lunghezza(testo);
    else f.colonna = Lunghezza(testo.substr(ultimaRiga + 1));
}

} // namespace

int NumeroFileLibero() {
    for (int n = 1; n <= NumeroFileMassimo; ++n)
        if (!Tabella().count(n)) return n;
    Solleva(ErrTroppiFile);
}

void ApriFile(int n, const std::string& percorso, ModoFile modo, bool senzaCollegamenti) {
    if (n < 1 || n > NumeroFileMassimo) Solleva(ErrNomeFileNonValido);
    if (Tabella().count(n)) Solleva(ErrFileGiaAperto);
    if (percorso.empty()) Solleva(ErrNomeFileNonValido);
    FileApertoInfo f;
    f.modo = modo;
    if (modo == ModoFile::Lettura) {
        std::FILE* in = std::fopen(percorso.c_str(), "rb");
        if (!in) ErroreApertura(errno, true);
        char buf[65536];
        std::size_t letti;
        while ((letti = std::fread(buf, 1, sizeof buf, in)) > 0) f.contenuto.append(buf, letti);
        std::fclose(in);
    } else {
        int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (modo == ModoFile::Aggiunta ? O_APPEND : O_TRUNC);
        if (senzaCollegamenti) flags |= O_NOFOLLOW;
        int fd = ::open(percorso.c_str(), flags, 0666);
        if (fd < 0) ErroreApertura(errno, false);
        f.flusso = ::fdopen(fd, modo == ModoFile::Aggiunta ? "ab" : "wb");
        if (!f.flusso) { ::close(fd); Solleva(ErrAccessoPercorso); }
        RegistraFileScritto(percorso);
    }
    Tabella().emplace(n, std::move(f));
}

void ChiudiFile(int n) {
    FileApertoInfo& f = Aperto(n);
    bool errore = f.flusso && std::fclose(f.flusso) != 0;
    Tabella().erase(n);
    if (errore) Solleva(ErrAccessoPercorso);
}

void ChiudiTuttiIFile() {
    for (auto& [n, f] : Tabella())
        if (f.flusso) std::fclose(f.flusso);
    Tabella().clear();
}

bool FileAperto(int n) { return Tabella().count(n) > 0; }

namespace {
std::vector<std::string>& Scritti() {
    static std::vector<std::string> scritti;
    return scritti;
}
} // namespace

void RegistraFileScritto(const std::string& percorso) {
    std::vector<std::string>& scritti = Scritti();
    if (std::find(scritti.begin(), scritti.end(), percorso) == scritti.end()) scritti.push_back(percorso);
}

const std::vector<std::string>& FileScritti() { return Scritti(); }

void AzzeraFileScritti() { Scritti().clear(); }

void StampaTesto(int n, std::string_view testo) { Scrivi(ApertoInScrittura(n), testo); }

void StampaNumero(int n, double v) { Scrivi(ApertoInScrittura(n), NumeroStampato(v)); }

void ProssimaZona(int n) {
    FileApertoInfo& f = ApertoInScrittura(n);
    std::size_t prossima = (f.colonna / LarghezzaZona + 1) * LarghezzaZona;
    Scrivi(f, std::string(prossima - f.colonna, ' '));
}

void FineRiga(int n) { Scrivi(ApertoInScrittura(n), "\r\n"); }

void StampaRiga(int n, std::string_view riga) {
    FileApertoInfo& f = ApertoInScrittura(n);
    Scrivi(f, riga);
    Scrivi(f, "\r\n");
}

void ScriviRecord(int n, const std::vector<CampoRecord>& campi) {
    std::string riga;
    for (std::size_t i = 0; i < campi.size(); ++i) {
        if (i) riga.push_back(',');
        if (auto* t = std::get_if<std::string>(&campi[i])) riga += "\"" + *t + "\"";
        else if (auto* d = std::get_if<double>(&campi[i])) riga += FormaGenerale(*d);
        else riga += std::get<bool>(campi[i]) ? "#TRUE#" : "#FALSE#";
    }
    riga += "\r\n";
    Scrivi(ApertoInScrittura(n), riga);
}

std::string LeggiRiga(int n) {
    FileApertoInfo& f = Aperto(n);
    if (f.flusso) Solleva(ErrNomeFileNonValido);
    if (f.posizione >= f.contenuto.size()) Solleva(ErrInputOltreFine);
    std::size_t fine = f.contenuto.find_first_of("\r\n", f.posizione);
    std::string riga;
    if (fine == std::string::npos) {
        riga = f.contenuto.substr(f.posizione);
        f.posizione = f.contenuto.size();
    } else {
        riga = f.contenuto.substr(f.posizione, fine - f.posizione);
        f.posizione = fine + 1;
        if (f.contenuto[fine] == '\r' && f.posizione < f.contenuto.size() && f.contenuto[f.posizione] == '\n')
            ++f.posizione;
    }
    return riga;
}

bool FineFile(int n) {
    FileApertoInfo& f = Aperto(n);
    if (f.flusso) return true;
    return f.posizione >= f.contenuto.size();
}

} // namespace runtime
