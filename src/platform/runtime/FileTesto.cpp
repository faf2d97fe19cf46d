#include "platform/runtime/FileTesto.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "platform/runtime/UsciteInSospeso.h"

namespace runtime {
namespace {

constexpr int LarghezzaZona = 14;
constexpr int NumeroFileMassimo = 511;
// What is written waits in memory up to this size, then goes to the file in one
// call: a run writes hundreds of thousands of short lines into a dozen files. The
// buffer is taken whole when the file is opened, and is small enough for the
// allocator to hand the same memory from one file to the next.
constexpr std::size_t LimiteAttesa = 1 << 16;
constexpr std::size_t CapacitaAttesa = LimiteAttesa + 4096;

struct FileApertoInfo {
    ModoFile modo;
    // Writing: the new content, which takes the file's name only when the file is
    // closed, and what waits to be written into it.
    std::unique_ptr<FileProvvisorio> uscita;
    std::string destinazione;
    std::string inAttesa;
    std::string contenuto;         // reading: the whole file
    std::size_t posizione = 0;
    std::size_t colonna = 0;       // characters written on the current line
};

std::function<std::FILE*(const std::string&)>& AperturaInLettura() {
    static std::function<std::FILE*(const std::string&)> apri;
    return apri;
}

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
    if (!f.uscita) Solleva(ErrNomeFileNonValido);
    return f;
}

void Svuota(FileApertoInfo& f) {
    f.uscita->Scrivi(f.inAttesa);
    f.inAttesa.clear();
}

// An appended file starts as a copy of what the file holds now (during a run of
// outputs, what the run wrote there).
void CopiaEsistente(FileApertoInfo& f) {
    const int fd = ::open(PercorsoDaLeggere(f.destinazione).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return;
        SollevaPerFile(ErroreDaErrno(errno, false), f.destinazione, errno);
    }
    struct stat s{};
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        ::close(fd);
        SollevaPerFile(ErrAccessoPercorso, f.destinazione);
    }
    char buf[LimiteAttesa];
    for (;;) {
        const ssize_t letti = ::read(fd, buf, sizeof buf);
        if (letti < 0 && errno == EINTR) continue;
        if (letti <= 0) {
            const int errore = errno;
            ::close(fd);
            if (letti < 0) SollevaPerFile(ErrAccessoPercorso, f.destinazione, errore);
            return;
        }
        f.uscita->Scrivi(std::string_view(buf, static_cast<std::size_t>(letti)));
    }
}

// Puts a written file in its place; an error leaves the earlier file as it was.
void Consegna(FileApertoInfo& f) {
    try {
        Svuota(f);
        f.uscita->Consegna(f.destinazione);
    } catch (...) {
        f.uscita->Scarta();
        throw;
    }
}

void Scrivi(FileApertoInfo& f, std::string_view testo) {
    f.inAttesa.append(testo);
    if (f.inAttesa.size() >= LimiteAttesa) Svuota(f);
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

void ApriFile(int n, const std::string& percorso, ModoFile modo, const std::string& regola) {
    if (n < 1 || n > NumeroFileMassimo) Solleva(ErrNomeFileNonValido);
    if (Tabella().count(n)) Solleva(ErrFileGiaAperto);
    if (percorso.empty()) Solleva(ErrNomeFileNonValido);
    FileApertoInfo f;
    f.modo = modo;
    if (modo == ModoFile::Lettura) {
        const std::string daAprire = PercorsoDaLeggere(percorso);
        std::FILE* in = AperturaInLettura() ? AperturaInLettura()(daAprire) : std::fopen(daAprire.c_str(), "rb");
        if (!in) SollevaPerFile(ErroreDaErrno(errno, true), percorso);
        char buf[65536];
        std::size_t letti;
        errno = 0;
        while ((letti = std::fread(buf, 1, sizeof buf, in)) > 0) f.contenuto.append(buf, letti);
        // A read that fails half-way is no shorter file, even where the failure
        // leaves no reason behind.
        const int errore = !std::ferror(in) ? 0 : errno != 0 ? errno : EIO;
        std::fclose(in);
        if (errore != 0) SollevaPerFile(ErrAccessoPercorso, percorso, errore);
    } else {
        f.destinazione = percorso;
        f.inAttesa.reserve(CapacitaAttesa);
        f.uscita = std::make_unique<FileProvvisorio>(FileProvvisorio::Per(percorso, regola));
        if (modo == ModoFile::Aggiunta) {
            try {
                CopiaEsistente(f);
            } catch (...) {
                SegnalaGuastoUscita(std::current_exception());
                throw;
            }
        }
    }
    Tabella().emplace(n, std::move(f));
}

void ChiudiFile(int n) {
    FileApertoInfo& f = Aperto(n);
    auto togli = [n] { Tabella().erase(n); };
    if (!f.uscita) return togli();
    try {
        Consegna(f);
    } catch (...) {
        togli();
        throw;
    }
    togli();
}

void ScartaFile(int n) {
    Aperto(n);
    Tabella().erase(n);
}

void ChiudiTuttiIFile() {
    // Every file is closed; the first failure is raised once all are.
    std::exception_ptr primo;
    for (auto& [n, f] : Tabella()) {
        if (!f.uscita) continue;
        try {
            Consegna(f);
        } catch (...) {
            if (!primo) primo = std::current_exception();
        }
    }
    Tabella().clear();
    if (primo) std::rethrow_exception(primo);
}

void ScartaTuttiIFile() { Tabella().clear(); }

bool FileAperto(int n) { return Tabella().count(n) > 0; }

void ImpostaAperturaInLettura(std::function<std::FILE*(const std::string&)> apri) {
    AperturaInLettura() = std::move(apri);
}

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
    // The line's end leaves the next line at its first column, whatever the line held.
    f.inAttesa.append(riga).append("\r\n");
    if (f.inAttesa.size() >= LimiteAttesa) Svuota(f);
    f.colonna = 0;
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
    if (f.uscita) Solleva(ErrNomeFileNonValido);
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
    if (f.uscita) return true;
    return f.posizione >= f.contenuto.size();
}

} // namespace runtime
