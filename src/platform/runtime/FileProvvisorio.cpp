#include "platform/runtime/FileProvvisorio.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#ifndef RENAME_EXCHANGE
// A C library without renameat2: the system call, with the kernel's flags.
#include <linux/fs.h>
#define ROTAVIA_RENAMEAT2_SYSCALL 1
#endif

#include "platform/runtime/AvanziDellaCartella.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/NomiCondivisi.h"
#include "platform/runtime/NomiNascosti.h"
#include "platform/runtime/ProvvisoriPropri.h"
#include "platform/runtime/UsciteInSospeso.h"

namespace runtime {

std::string CartellaDi(const std::string& percorso) {
    const auto barra = percorso.rfind('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : percorso.substr(0, barra);
}

namespace {

std::function<void(const std::string&)>& AllaSostituzione() {
    static std::function<void(const std::string&)> azione;
    return azione;
}

std::function<std::string()>& NumeriDiProva() {
    static std::function<std::string()> numeri;
    return numeri;
}

std::function<int(OperazioneUscita, const std::string&)>& Guasti() {
    static std::function<int(OperazioneUscita, const std::string&)> guasti;
    return guasti;
}

bool& SenzaFileAnonimi() {
    static bool senza = false;
    return senza;
}

// <n> of a new name: the process's count (never 0, at most 10 digits), or the
// tests' numbers.
std::string NumeroNome() {
    if (NumeriDiProva()) return NumeriDiProva()();
    static std::atomic<std::uint64_t> conto{0};
    return std::to_string(conto++ % 9999999999ULL + 1);
}

using Genere = GenereNome;

// A new name of this process in cartella, prima + "rotavia-<token>-<n>" + fine,
// made by crea(path) and recorded as holding genere (CreaNomeProprio); that
// path, or empty with the errno in *errore.
template <class Crea>
std::string CreaNomeSegnato(const std::string& cartella, std::string_view prima, std::string_view fine, Genere genere,
                            int* errore, Crea&& crea) {
    return CreaNomeProprio(cartella, prima, fine, genere, errore, NumeroNome, std::forward<Crea>(crea));
}

// The same, for a hidden name of this process beside destinazione.
template <class Crea>
std::string CreaAccanto(const std::string& destinazione, Genere genere, int* errore, Crea&& crea) {
    return CreaNomeSegnato(CartellaDi(destinazione), PrefissoAvanzo(destinazione), FineAvanzo, genere, errore,
                           std::forward<Crea>(crea));
}

// renameat2 with its flags (RENAME_EXCHANGE, RENAME_NOREPLACE): 0, or -1 and errno.
int RinominaCon(const std::string& da, const std::string& a, unsigned int opzioni) {
#ifdef ROTAVIA_RENAMEAT2_SYSCALL
#ifdef SYS_renameat2
    return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, da.c_str(), AT_FDCWD, a.c_str(), opzioni));
#else
    errno = ENOSYS;
    return -1;
#endif
#else
    return ::renameat2(AT_FDCWD, da.c_str(), AT_FDCWD, a.c_str(), opzioni);
#endif
}

// Makes what azione raises about an output known to the open run of outputs
// before it goes on to the caller; a file shown to the user is no output.
template <class Azione>
void DettoAllaCorsa(bool uscita, Azione&& azione) {
    try {
        azione();
    } catch (...) {
        if (uscita) SegnalaGuastoUscita(std::current_exception());
        throw;
    }
}

// Syncs fd to the disk, as the tests' hook lets it (nome: the name it is
// given), the sync tried again when a signal interrupts it; the errno of a
// failure, else 0.
int SincronizzaDescrittore(int fd, const std::string& nome) {
    for (;;) {
        int errore = GuastoDiProva(OperazioneUscita::Sincronizzazione, nome);
        if (errore == 0 && ::fsync(fd) != 0) errore = errno;
        if (errore != EINTR) return errore;
    }
}

void Sincronizza(int fd, const std::string& perMessaggi) {
    if (const int errore = SincronizzaDescrittore(fd, perMessaggi))
        SollevaPerFile(ErrAccessoPercorso, perMessaggi, errore);
}

// A new file in cartella named prefisso, the mark of this process and suffisso;
// its descriptor, the path in *percorso. Errors name perMessaggi (the folder, or
// the file that the new one is for).
int CreaEsclusivo(const std::string& cartella, const std::string& prefisso, const std::string& suffisso,
                  const std::string& perMessaggi, std::string* percorso) {
    int fd = -1, errore = 0;
    std::string nome = CreaNomeSegnato(cartella, prefisso, suffisso, Genere::Nuovo, &errore, [&](const std::string& n) {
        fd = ::open(n.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Something stands there (a link planted there among them): another name.
        return fd >= 0 ? 0 : errno == ELOOP ? EEXIST : errno;
    });
    if (nome.empty() && errore == EEXIST) SollevaPerFile(ErrAccessoPercorso, perMessaggi);
    if (nome.empty()) SollevaPerFile(ErroreDaErrno(errore, false), perMessaggi, errore);
    *percorso = std::move(nome);
    return fd;
}

void ScriviTutto(int fd, std::string_view testo, const std::string& nome) {
    if (const int errore = testo.empty() ? 0 : GuastoDiProva(OperazioneUscita::Scrittura, nome))
        SollevaPerFile(ErrAccessoPercorso, nome, errore);
    while (!testo.empty()) {
        ssize_t n = ::write(fd, testo.data(), testo.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            SollevaPerFile(ErrAccessoPercorso, nome, errno);
        }
        testo.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The file standing at destinazione, whose owner, group and permissions a new
// version of it keeps: none where the name is free or holds no regular file (a
// link standing there is not followed).
std::optional<struct stat> FileDa(const std::string& destinazione) {
    struct stat s{};
    if (::lstat(destinazione.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return std::nullopt;
    return s;
}

// Gives the new file fd the owner and group of the file era, as far as this
// user may: both for root (CAP_CHOWN), the group alone for a member of it; a
// refusal leaves the file this user's, and is no error. The permissions it is
// then to take (a change of owner clears the set-id bits): era's, without the
// set-id bits where the owner is not era's, whose they were.
mode_t DaiProprietario(int fd, const struct stat& era) {
    if (::fchown(fd, era.st_uid, era.st_gid) == 0) return era.st_mode & 07777;
    [[maybe_unused]] const int gruppo = ::fchown(fd, static_cast<uid_t>(-1), era.st_gid);
    return era.st_mode & (era.st_uid == ::geteuid() ? 07777 : 0777);
}

// True for a hidden new file beside a destination made by this process.
bool ProvvisorioDiQuestoProcesso(const std::string& percorso) {
    const std::string nome = NomeDi(percorso);
    const auto letto = LeggiNomeNascosto(nome, FineAvanzo);
    return letto && SegnoProprio(letto->segno);
}

} // namespace

bool AnonimiDisponibili() {
#ifdef O_TMPFILE
    // Linking an unnamed file goes through its entry in /proc.
    static const bool proc = ::access("/proc/self/fd", X_OK) == 0;
    return proc && !SenzaFileAnonimi();
#else
    return false;
#endif
}

[[noreturn]] void SollevaPerFile(int numero, const std::string& percorso, int errore) {
    SollevaPerFile(numero, percorso, errore != 0 ? std::string_view(std::strerror(errore)) : std::string_view());
}

[[noreturn]] void SollevaPerFile(int numero, const std::string& percorso, std::string_view perche) {
    std::string descrizione = DescrizioneErrore(numero) + ": '" + percorso + "'";
    if (!perche.empty()) descrizione.append(" (").append(perche).append(")");
    Solleva(numero, descrizione);
}

int ErroreDaErrno(int errore, bool lettura) {
    switch (errore) {
    case ENOENT: return lettura ? ErrFileNonTrovato : ErrPercorsoNonTrovato;
    case ENOTDIR: return ErrPercorsoNonTrovato;
    default: return ErrAccessoPercorso;
    }
}

IdentitaFile IdentitaDi(const std::string& percorso) {
    struct stat s{};
    if (::stat(percorso.c_str(), &s) != 0) SollevaPerFile(ErrFileNonTrovato, percorso);
    return {s.st_dev, s.st_ino};
}

FileProvvisorio::FileProvvisorio(const std::string& cartella, const std::string& prefisso,
                                 const std::string& suffisso) {
    const FormaDiLavoro forma{prefisso, suffisso};
    TogliAvanziDellaCartella(cartella, &forma);
    fd_ = CreaEsclusivo(cartella, prefisso, suffisso, cartella, &percorso_);
    perMessaggi_ = percorso_;
}

FileProvvisorio FileProvvisorio::Accanto(const std::string& destinazione, std::string regola) {
    // Read back by its own name until it takes its place: another output of the run
    // at that file is refused before that name is made.
    DettoAllaCorsa(true, [&] { AnnunciaUscita(destinazione, regola); });
    FileProvvisorio file = AccantoOra(destinazione);
    file.regola_ = std::move(regola);
    return file;
}

FileProvvisorio FileProvvisorio::AccantoOra(const std::string& destinazione) {
    FileProvvisorio file;
    DettoAllaCorsa(true, [&] {
        ControllaNomeCondiviso(destinazione);
        file.fd_ = CreaEsclusivo(CartellaDi(destinazione), PrefissoAvanzo(destinazione), std::string(FineAvanzo),
                                 destinazione, &file.percorso_);
    });
    file.perMessaggi_ = destinazione;
    return file;
}

FileProvvisorio FileProvvisorio::Per(const std::string& destinazione, std::string regola) {
    // An output that cannot even begin is lost to the run as much as one that
    // fails half-way.
    try {
        FileProvvisorio file = PerOra(destinazione);
        file.regola_ = std::move(regola);
        return file;
    } catch (...) {
        SegnalaGuastoUscita(std::current_exception());
        throw;
    }
}

FileProvvisorio FileProvvisorio::PerOra(const std::string& destinazione) {
    // A name that this user could not replace is said before anything is made.
    ControllaNomeCondiviso(destinazione);
#ifdef O_TMPFILE
    if (AnonimiDisponibili()) {
        const std::string cartella = CartellaDi(destinazione);
        const int fd = ::open(cartella.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            FileProvvisorio file;
            file.fd_ = fd;
            file.perMessaggi_ = destinazione;
            return file;
        }
        // A file system without unnamed files: a named one, as below.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            SollevaPerFile(ErroreDaErrno(errno, false), destinazione, errno);
    }
#endif
    return AccantoOra(destinazione);
}

FileProvvisorio::FileProvvisorio(FileProvvisorio&& altro) noexcept
    : percorso_(std::move(altro.percorso_)),
      perMessaggi_(std::move(altro.perMessaggi_)),
      regola_(std::move(altro.regola_)),
      fd_(altro.fd_),
      sostituito_(altro.sostituito_),
      daMostrare_(altro.daMostrare_) {
    altro.fd_ = -1;
    altro.percorso_.clear();
}

FileProvvisorio::~FileProvvisorio() { Scarta(); }

void FileProvvisorio::Chiudi() {
    if (fd_ < 0) return;
    const int guasto = GuastoDiProva(OperazioneUscita::Chiusura, perMessaggi_);
    const int esito = ::close(fd_);
    const int errore = guasto != 0 ? guasto : esito != 0 ? errno : 0;
    fd_ = -1;
    if (errore != 0) DettoAllaCorsa(!daMostrare_, [&] { SollevaPerFile(ErrAccessoPercorso, perMessaggi_, errore); });
}

void FileProvvisorio::Scrivi(std::string_view testo) {
    if (fd_ < 0) Solleva(ErrNomeFileNonValido);
    DettoAllaCorsa(!daMostrare_, [&] { ScriviTutto(fd_, testo, perMessaggi_); });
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
    if (!sostituito_ && !percorso_.empty()) TogliNomeProprio(percorso_);
    percorso_.clear();
}

// The complete file on the disk, before it takes a name that readers trust.
void FileProvvisorio::SincronizzaContenuto() {
    if (fd_ >= 0) return Sincronizza(fd_, perMessaggi_);
    SincronizzaFile(percorso_, perMessaggi_);
}

// An unnamed file takes a hidden name of its own beside the destination, then the
// destination's by a rename: a link cannot replace a name, a rename can.
void FileProvvisorio::Collega(const std::string& destinazione) {
    const std::string nome = CollegaEChiudi(destinazione);
    const int errore = Rinomina(nome, destinazione);
    if (errore == 0) return NomeAndato(nome);
    TogliNomeProprio(nome);
    SollevaPerFile(ErrAccessoPercorso, destinazione, errore);
}

// The unnamed file linked under a new hidden name beside destinazione, and closed;
// that name. A close that fails takes the name away at once.
std::string FileProvvisorio::CollegaEChiudi(const std::string& destinazione) {
    std::string nome = CollegaAccanto(destinazione);
    try {
        Chiudi();
    } catch (...) {
        TogliNomeProprio(nome);
        throw;
    }
    return nome;
}

// Links the unnamed file under a new hidden name beside destinazione; that name.
std::string FileProvvisorio::CollegaAccanto(const std::string& destinazione) {
    if (const int errore = GuastoDiProva(OperazioneUscita::Completamento, destinazione))
        SollevaPerFile(ErrAccessoPercorso, destinazione, errore);
    const std::string descrittore = "/proc/self/fd/" + std::to_string(fd_);
    int errore = 0;
    std::string nome = CreaAccanto(destinazione, Genere::Nuovo, &errore, [&](const std::string& n) {
        return ::linkat(AT_FDCWD, descrittore.c_str(), AT_FDCWD, n.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    });
    if (nome.empty()) SollevaPerFile(ErrAccessoPercorso, destinazione, errore == EEXIST ? 0 : errore);
    return nome;
}

// The content of the closed named file, copied into a new hidden file beside
// destinazione (which lies on another file system), closed, with what the file
// era had where one is given (DaiComeEra).
FileProvvisorio FileProvvisorio::CopiaAccanto(const std::string& destinazione, const struct stat* era) const {
    FileProvvisorio copia = AccantoOra(destinazione);
    int in = ::open(percorso_.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) SollevaPerFile(ErrAccessoPercorso, percorso_, errno);
    char buffer[65536];
    for (;;) {
        ssize_t letti = ::read(in, buffer, sizeof buffer);
        if (letti < 0 && errno == EINTR) continue;
        if (letti < 0) {
            const int errore = errno;
            ::close(in);
            SollevaPerFile(ErrAccessoPercorso, percorso_, errore);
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
    if (era) copia.DaiComeEra(*era);
    copia.Chiudi();
    return copia;
}

void FileProvvisorio::Sostituisci(const std::string& destinazione, const IdentitaFile* attesa) {
    DettoAllaCorsa(!daMostrare_, [&] { SostituisciOra(destinazione, attesa); });
}

void FileProvvisorio::SostituisciOra(const std::string& destinazione, const IdentitaFile* attesa) {
    if (AllaSostituzione()) AllaSostituzione()(destinazione);
    const std::optional<struct stat> era = FileDa(destinazione);
    if (attesa) {
        struct stat s{};
        if (::stat(destinazione.c_str(), &s) != 0) SollevaPerFile(ErrFileNonTrovato, destinazione);
        if (IdentitaFile{s.st_dev, s.st_ino} != *attesa) SollevaPerFile(ErrAccessoPercorso, destinazione);
    }
    if (percorso_.empty() && fd_ < 0) Solleva(ErrNomeFileNonValido);
    if (era) DaiComeEra(*era);
    // A new version of one of this process's own temporary files is no output yet:
    // it is synced when it becomes one. A file shown to the user is none at all.
    const bool uscita = !daMostrare_ && !ProvvisorioDiQuestoProcesso(destinazione);
    if (uscita) SincronizzaContenuto();
    if (percorso_.empty()) {
        // Unnamed: nothing can have changed it but this descriptor.
        Collega(destinazione);
        sostituito_ = true;
        Chiudi();
    } else {
        Chiudi();
        if (const int errore = Rinomina(percorso_, destinazione); errore == 0) {
            sostituito_ = true;
            NomeAndato(percorso_);
        } else if (errore != EXDEV) {
            SollevaPerFile(ErrAccessoPercorso, destinazione, errore);
        } else {
            // Another file system: a copy beside the destination, then a rename there.
            FileProvvisorio copia = CopiaAccanto(destinazione, era ? &*era : nullptr);
            if (uscita) copia.SincronizzaContenuto();
            if (const int errore = Rinomina(copia.percorso_, destinazione))
                SollevaPerFile(ErrAccessoPercorso, destinazione, errore);
            copia.sostituito_ = true;
            NomeAndato(copia.percorso_);
            Scarta();  // this file goes: the copy took its place
            sostituito_ = true;
        }
    }
    // The files the command wrote: a workbook saved is none of them, nor a hidden
    // file of this process rewritten (its output is listed when it takes its name).
    if (uscita && regola_ != RegolaCartella) RegistraFileScritto(destinazione);
    if (uscita) SincronizzaCartella(CartellaDi(destinazione));
}

// Renames da to a, as the tests' hook lets it; the errno of a failure, else 0.
int FileProvvisorio::Rinomina(const std::string& da, const std::string& a) {
    if (const int errore = GuastoDiProva(OperazioneUscita::Nome, a)) return errore;
    return ::rename(da.c_str(), a.c_str()) == 0 ? 0 : errno;
}

void FileProvvisorio::Permessi(mode_t permessi) {
    if (fd_ >= 0) ::fchmod(fd_, permessi);
    else ::chmod(percorso_.c_str(), permessi);
}

// The new file takes what the file era had (DaiProprietario). One closed to be
// read back by its name is opened again for this, never through a link put at
// that name.
void FileProvvisorio::DaiComeEra(const struct stat& era) {
    const int fd = fd_ >= 0 ? fd_ : ::open(percorso_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    ::fchmod(fd, DaiProprietario(fd, era));
    if (fd != fd_) ::close(fd);
}

void FileProvvisorio::Consegna(const std::string& destinazione) {
    DettoAllaCorsa(!daMostrare_, [&] {
        // A new version of one of this process's own temporary files (a program that
        // the run rewrites before it takes its name) is no output: it goes in place.
        if (!CorsaUsciteAperta() || daMostrare_ || ProvvisorioDiQuestoProcesso(destinazione))
            return SostituisciOra(destinazione);
        RegistraAccantonato(destinazione, Accantona(destinazione), regola_);
    });
}

// Closes the complete file and leaves it under a hidden name of its own beside
// destinazione, the name that this program's leftovers of destinazione bear; that
// name. The file is no longer this object's to remove.
std::string FileProvvisorio::Accantona(const std::string& destinazione) {
    if (percorso_.empty() && fd_ < 0) Solleva(ErrNomeFileNonValido);
    const std::optional<struct stat> era = FileDa(destinazione);
    if (era) DaiComeEra(*era);
    if (percorso_.empty()) {
        std::string nome = CollegaEChiudi(destinazione);
        sostituito_ = true;
        return nome;
    }
    if (const int errore = GuastoDiProva(OperazioneUscita::Completamento, destinazione))
        SollevaPerFile(ErrAccessoPercorso, destinazione, errore);
    Chiudi();
    const std::string nome = NomeDi(percorso_);
    const auto letto = LeggiNomeNascosto(nome, FineAvanzo);
    if (CartellaDi(percorso_) == CartellaDi(destinazione) && letto && letto->prima == PrefissoAvanzo(destinazione)) {
        sostituito_ = true;
        return percorso_;
    }
    // Written elsewhere: a copy beside the destination stands for it; this file goes.
    FileProvvisorio copia = CopiaAccanto(destinazione, era ? &*era : nullptr);
    copia.sostituito_ = true;
    Scarta();
    return copia.percorso_;
}

void ScriviFileIntero(const std::string& percorso, std::string_view contenuto, const std::string& regola) {
    FileProvvisorio file = FileProvvisorio::Per(percorso, regola);
    file.Scrivi(contenuto);
    file.Consegna(percorso);
}

void ScriviFileDaMostrare(const std::string& percorso, std::string_view contenuto) {
    FileProvvisorio file = FileProvvisorio::PerOra(percorso);
    file.daMostrare_ = true;
    file.Scrivi(contenuto);
    file.Sostituisci(percorso);
}

void FileProvvisorio::ImpostaAllaSostituzione(std::function<void(const std::string&)> azione) {
    AllaSostituzione() = std::move(azione);
}

void FileProvvisorio::ImpostaGuasti(std::function<int(OperazioneUscita, const std::string&)> guasti) {
    Guasti() = std::move(guasti);
}

int GuastoDiProva(OperazioneUscita operazione, const std::string& destinazione) {
    return Guasti() ? Guasti()(operazione, destinazione) : 0;
}

void SincronizzaFile(const std::string& percorso, const std::string& perMessaggi) {
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) SollevaPerFile(ErrAccessoPercorso, perMessaggi, errno);
    try {
        Sincronizza(fd, perMessaggi);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

void SincronizzaCartella(const std::string& cartella) {
    const int fd = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) SollevaPerFile(ErrAccessoPercorso, cartella, errno);
    int errore = SincronizzaDescrittore(fd, cartella);
    // A file system that syncs no folders (EINVAL) keeps its names as it can.
    if (errore == EINVAL || errore == EROFS) errore = 0;
    ::close(fd);
    if (errore != 0) SollevaPerFile(ErrAccessoPercorso, cartella, errore);
}

std::string CopiaDiRiserva(const std::string& destinazione) {
    if (GuastoDiProva(OperazioneUscita::Riserva, destinazione) != 0) return {};
    int errore = 0;
    return CreaAccanto(destinazione, Genere::Riserva, &errore, [&](const std::string& nome) {
        return ::linkat(AT_FDCWD, destinazione.c_str(), AT_FDCWD, nome.c_str(), 0) == 0 ? 0 : errno;
    });
}

namespace {

// Copies the bytes of in into out, in the kernel where it can; the errno of a
// failure, else 0.
int CopiaContenuto(int in, int out) {
    for (bool nelKernel = true;;) {
        if (nelKernel) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
            if (n > 0) continue;
            if (n == 0) return 0;
            if (errno == EINTR) continue;
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
            nelKernel = false;  // not offered here: by hand, from where it stopped
        }
        char buffer[1 << 16];
        const ssize_t letti = ::read(in, buffer, sizeof buffer);
        if (letti < 0 && errno == EINTR) continue;
        if (letti < 0) return errno;
        if (letti == 0) return 0;
        for (ssize_t fatti = 0; fatti < letti;) {
            const ssize_t n = ::write(out, buffer + fatti, static_cast<std::size_t>(letti - fatti));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            fatti += n;
        }
    }
}

} // namespace

std::string CopiaDeiByte(const std::string& destinazione, int* errore, std::string* perche) {
    if ((*errore = GuastoDiProva(OperazioneUscita::Copia, destinazione)) != 0) return {};
    struct stat s{};
    if (::lstat(destinazione.c_str(), &s) != 0) {
        *errore = errno;
        return {};
    }
    if (S_ISLNK(s.st_mode)) {
        std::string meta(static_cast<std::size_t>(s.st_size) + 1, '\0');
        const ssize_t n = ::readlink(destinazione.c_str(), meta.data(), meta.size());
        if (n < 0 || static_cast<std::size_t>(n) >= meta.size()) {
            *errore = n < 0 ? errno : EIO;  // changed meanwhile
            return {};
        }
        meta.resize(static_cast<std::size_t>(n));
        return CreaAccanto(destinazione, Genere::Riserva, errore, [&](const std::string& nome) {
            return ::symlink(meta.c_str(), nome.c_str()) == 0 ? 0 : errno;
        });
    }
    // A pipe put there meanwhile is never waited for.
    const int in = S_ISREG(s.st_mode) ? ::open(destinazione.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1;
    if (in < 0) {
        *errore = S_ISREG(s.st_mode) ? errno : EOPNOTSUPP;
        return {};
    }
    // The size of the file opened, which the copy must come to.
    struct stat aperto{};
    if (::fstat(in, &aperto) != 0 || !S_ISREG(aperto.st_mode)) {
        *errore = !S_ISREG(aperto.st_mode) && aperto.st_mode != 0 ? EOPNOTSUPP : errno;
        ::close(in);
        return {};
    }
    int out = -1;
    std::string copia = CreaAccanto(destinazione, Genere::Riserva, errore, [&](const std::string& nome) {
        out = ::open(nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return out >= 0 ? 0 : errno;
    });
    if (!copia.empty()) {
        *errore = GuastoDiProva(OperazioneUscita::Misura, destinazione);
        if (*errore == 0) *errore = CopiaContenuto(in, out);
        // The bytes copied, by either way, are the size of the new file: one that
        // stops short of the file (or goes past it) is no copy of it.
        struct stat copiata{};
        if (*errore == 0 && ::fstat(out, &copiata) != 0) *errore = errno;
        if (*errore == 0 && copiata.st_size != aperto.st_size) {
            *errore = EIO;
            if (perche)
                *perche = "the copy of the file for the rollback came out " +
                          std::string(copiata.st_size < aperto.st_size ? "short" : "long") + ": " +
                          std::to_string(copiata.st_size) + " bytes copied of its " + std::to_string(aperto.st_size);
        }
        // As it was: its permissions, and its owner and group where this user may give them.
        if (*errore == 0) {
            const mode_t permessi = DaiProprietario(out, aperto);
            int rifiuto = GuastoDiProva(OperazioneUscita::Permessi, copia);
            if (rifiuto == 0 && ::fchmod(out, permessi) != 0) rifiuto = errno;
            // A file system that keeps no permissions of its own (FAT through FUSE)
            // refuses the change: the copy is as the file was when it shows the same.
            struct stat fatta{};
            if (rifiuto != 0 && (::fstat(out, &fatta) != 0 || (fatta.st_mode & 07777) != permessi)) *errore = rifiuto;
        }
        if (*errore == 0) *errore = SincronizzaDescrittore(out, copia);
        if (::close(out) != 0 && *errore == 0) *errore = errno;
        if (*errore != 0) {
            TogliNomeProprio(copia);
            copia.clear();
        }
    }
    ::close(in);
    return copia;
}

std::string SpostaDiRiserva(const std::string& percorso, const std::string& destinazione, int* errore) {
    return CreaAccanto(destinazione, Genere::Riserva, errore, [&](const std::string& nome) {
        // A rename replaces what stands at the new name: only a free one is taken.
        struct stat s{};
        if (::lstat(nome.c_str(), &s) == 0) return EEXIST;
        if (const int guasto = GuastoDiProva(OperazioneUscita::Nome, nome)) return guasto;
        return ::rename(percorso.c_str(), nome.c_str()) == 0 ? 0 : errno;
    });
}

bool ScambioAssente(int errore) { return errore == EINVAL || errore == ENOSYS || errore == EOPNOTSUPP; }

int Scambia(const std::string& nuovo, const std::string& destinazione) {
    if (const int guasto = GuastoDiProva(OperazioneUscita::Scambio, destinazione)) return guasto;
    if (const int guasto = GuastoDiProva(OperazioneUscita::Nome, destinazione)) return guasto;
    return RinominaCon(nuovo, destinazione, RENAME_EXCHANGE) == 0 ? 0 : errno;
}

void FileProvvisorio::ImpostaNumeri(std::function<std::string()> numeri) { NumeriDiProva() = std::move(numeri); }

void FileProvvisorio::ImpostaSenzaFileAnonimi(bool senza) { SenzaFileAnonimi() = senza; }

} // namespace runtime
