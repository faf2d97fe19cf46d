/*
 * Keeps each command's report in function-local statics: the boxes and problems noted, and the
 * last thing done for good. At the end it turns these, the add-in's terminal errors and the tally
 * of uncomputed formulas into the command's exit status. AzzeraResoconto clears all of it when a
 * command starts. AnnotaScatola, AnnotaProblema and AnnotaFatto fill it during the run, and
 * EsitoFinale reports it and picks the status. Apart from that, OsservaUscitaStandard puts a
 * pass-through buffer under std::cout that keeps the errno of the first failed write.
 * ChiudiUscitaStandard flushes and, on failure, tells that reason along with the last thing done.
 */
#include "host/Resoconto.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "host/Esiti.h"
#include "host/Interruzioni.h"
#include "platform/os/ResocontoComando.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/FormuleNonCalcolate.h"

namespace host {
namespace {

// The static is built on first use, so no other file's static initialization can reach it before
// it exists.
std::vector<std::string>& Annotati() {
    static std::vector<std::string> annotati;
    return annotati;
}

// This holds only the last thing done; each AnnotaFatto replaces it.
std::string& Fatto() {
    static std::string fatto;
    return fatto;
}

// Standard output's own buffer, written through, with the reason of the first
// write that failed: a long output fails while it is written, and the reason is
// gone by the final flush.
class UscitaOsservata : public std::streambuf {
public:
    void Installa() {
        // sotto_ is set only on the first call. A second call would otherwise get this buffer back
        // as the one underneath and write to itself.
        if (!sotto_) sotto_ = std::cout.rdbuf(this);
    }
    ~UscitaOsservata() override {
        // The original buffer goes back under std::cout when the static is destroyed.
        if (sotto_) std::cout.rdbuf(sotto_);
    }
    int Errore() const { return errore_; }

protected:
    int_type overflow(int_type c) override {
        // An eof argument is a request with no character to write; not_eof reports it as done.
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        // errno is cleared before each write, so Annota records the reason for this failure and
        // not a stale one.
        errno = 0;
        const int_type r = sotto_->sputc(traits_type::to_char_type(c));
        if (traits_type::eq_int_type(r, traits_type::eof())) Annota();
        return r;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        errno = 0;
        const std::streamsize r = sotto_->sputn(s, n);
        // A short write counts as a failure.
        if (r < n) Annota();
        return r;
    }
    int sync() override {
        errno = 0;
        const int r = sotto_->pubsync();
        if (r != 0) Annota();
        return r;
    }

private:
    void Annota() {
        // Only the first nonzero errno is kept. A failure that set no errno leaves room for a
        // later one to be recorded.
        if (!errore_) errore_ = errno;
    }
    std::streambuf* sotto_ = nullptr;
    int errore_ = 0;
};

UscitaOsservata& Osservata() {
    static UscitaOsservata osservata;
    return osservata;
}

// A text of several lines as one line: the line ends become " / ".
std::string InUnaRiga(const std::string& testo) {
    std::string riga;
    std::size_t inizio = 0;
    // CR and CR LF become LF first, so every kind of line end splits alike. The <= also handles
    // the piece after the last newline, which is empty when the text ends with one.
    const std::string righe = runtime::FineRigaLF(testo);
    while (inizio <= righe.size()) {
        std::size_t fine = righe.find('\n', inizio);
        if (fine == std::string::npos) fine = righe.size();
        const std::string pezzo = runtime::TogliSpazi(righe.substr(inizio, fine - inizio));
        // Pieces are trimmed and empty ones dropped. For example, "Title\r\n\r\n  Body " becomes
        // "Title / Body".
        if (!pezzo.empty()) riga += (riga.empty() ? "" : " / ") + pezzo;
        inizio = fine + 1;
    }
    return runtime::TestoStampabile(riga);
}

// One line of what the command's recalculations met: how many formulas (una
// says it of one, molte of more), and the first.
void RiferisciFormule(std::ostream& err, std::size_t quante, const char* una, const char* molte,
                      const std::string& prima) {
    // A count of zero prints nothing.
    if (quante == 1) err << "rotavia: 1 formula " << una << ": " << runtime::TestoStampabile(prima) << "\n";
    else if (quante > 1)
        err << "rotavia: " << quante << " formulas " << molte << "; the first: " << runtime::TestoStampabile(prima)
            << "\n";
}

// The formulas the command's recalculations could not compute, in one line, and
// those that closed a circle, in another.
void RiferisciNonCalcolate(std::ostream& err) {
    const spreadsheet::FormuleNonCalcolate& n = spreadsheet::NonCalcolateIncontrate();
    RiferisciFormule(err, n.quante,
                     "the engine cannot compute keeps its saved result, and the formulas that read it are computed "
                     "from that",
                     "the engine cannot compute keep their saved results, and the formulas that read them are "
                     "computed from those",
                     n.Dove() + (n.ostacolo.empty() ? "" : " (" + n.ostacolo + ")"));
    RiferisciFormule(err, n.circolari,
                     "closes a circular reference and shows #REF!, and the formulas that read it are computed from "
                     "that",
                     "close circular references and show #REF!, and the formulas that read them are computed from "
                     "those",
                     n.DoveCircolare());
    // The tally is cleared once reported, so a later EsitoFinale in the same process does not
    // repeat it.
    spreadsheet::AzzeraNonCalcolate();
}

} // namespace

void AzzeraResoconto() {
    spreadsheet::AzzeraNonCalcolate();
    os::AzzeraErroriTerminali();
    runtime::AzzeraFileScritti();
    Annotati().clear();
    Fatto().clear();
    // The interruption line goes back to saying nothing is saved, since nothing of this command is
    // saved yet.
    DiInterruzione(NullaSalvato);
}

void AnnotaScatola(const ui::Messaggio& m) {
    // Only critical and exclamation icons are kept; a box with any other icon leaves no note.
    const char* tipo = m.Icona() == ui::vbCritical ? "an error" : m.Icona() == ui::vbExclamation ? "a warning" : nullptr;
    if (!tipo) return;
    Annotati().push_back(std::string("the add-in showed ") + tipo + " box \"" + InUnaRiga(m.titolo) +
                         "\": " + InUnaRiga(m.testo));
}

void AnnotaProblema(const std::string& problema) { Annotati().push_back(InUnaRiga(problema)); }

void AnnotaFatto(const std::string& fatto) {
    Fatto() = runtime::TestoStampabile(fatto);
    // The interruption line changes too, so a signal from now on tells what was saved.
    DiInterruzione(Fatto());
}

bool RiferisciErroriTerminali(std::ostream& err) {
    const std::vector<std::string> errori = os::ErroriTerminali();
    // The errors are cleared as soon as they are taken, so each is reported once.
    os::AzzeraErroriTerminali();
    for (const std::string& e : errori)
        err << "rotavia: the add-in reported an error that ends the command (" << InUnaRiga(e) << "); nothing saved\n";
    return !errori.empty();
}

int EsitoFinale(int esito, std::ostream& err) {
    // The formulas are reported whatever the status, before it is decided.
    RiferisciNonCalcolate(err);
    if (esito != EsitoRiuscito) return esito;
    // Terminal errors come before the notes: the status becomes EsitoErrore, and the boxes noted
    // are neither printed nor cleared.
    if (RiferisciErroriTerminali(err)) return EsitoErrore;
    if (Annotati().empty()) return esito;
    for (const std::string& a : Annotati()) err << "rotavia: " << a << "\n";
    Annotati().clear();
    return EsitoSegnalato;
}

void OsservaUscitaStandard() { Osservata().Installa(); }

int ChiudiUscitaStandard(int esito, const std::string& comando, std::ostream& err) {
    // The stream and the C file under it: a write that failed earlier marks both.
    errno = 0;
    std::cout.flush();
    // Both the C++ stream and the C stdout under it are checked, because an earlier failure may
    // have marked only one of them.
    const bool scritta = std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
    // The reason kept by the observed buffer comes first; otherwise errno is taken from the flush
    // just done.
    const int errore = Osservata().Errore() ? Osservata().Errore() : errno;
    if (scritta) return esito;
    err << "rotavia" << (comando.empty() ? "" : " " + comando)
        << ": what the command wrote could not be written to standard output"
        << (errore ? std::string(" (") + std::strerror(errore) + ")" : std::string())
        << (Fatto().empty() ? "" : "; " + Fatto()) << "\n";
    // For example, a command that ended with EsitoSegnalato (3) but lost its output ends with 1,
    // while EsitoUso (2) stays 2.
    return esito == EsitoUso ? EsitoUso : EsitoErrore;
}

} // namespace host
