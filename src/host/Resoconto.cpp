#include "host/Resoconto.h"

#include <vector>

#include "host/Esiti.h"
#include "platform/os/ResocontoComando.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Stringhe.h"

namespace host {
namespace {

std::vector<std::string>& Annotati() {
    static std::vector<std::string> annotati;
    return annotati;
}

// A text of several lines as one line: the line ends become " / ".
std::string InUnaRiga(const std::string& testo) {
    std::string riga;
    std::size_t inizio = 0;
    const std::string righe = runtime::FineRigaLF(testo);
    while (inizio <= righe.size()) {
        std::size_t fine = righe.find('\n', inizio);
        if (fine == std::string::npos) fine = righe.size();
        const std::string pezzo = runtime::TogliSpazi(righe.substr(inizio, fine - inizio));
        if (!pezzo.empty()) riga += (riga.empty() ? "" : " / ") + pezzo;
        inizio = fine + 1;
    }
    return runtime::TestoStampabile(riga);
}

} // namespace

void AzzeraResoconto() {
    os::AzzeraErroriTerminali();
    runtime::AzzeraFileScritti();
    Annotati().clear();
}

void AnnotaScatola(const ui::Messaggio& m) {
    const char* tipo = m.Icona() == ui::vbCritical ? "an error" : m.Icona() == ui::vbExclamation ? "a warning" : nullptr;
    if (!tipo) return;
    Annotati().push_back(std::string("the add-in showed ") + tipo + " box \"" + InUnaRiga(m.titolo) +
                         "\": " + InUnaRiga(m.testo));
}

void AnnotaProblema(const std::string& problema) { Annotati().push_back(InUnaRiga(problema)); }

bool RiferisciErroriTerminali(std::ostream& err) {
    const std::vector<std::string> errori = os::ErroriTerminali();
    os::AzzeraErroriTerminali();
    for (const std::string& e : errori)
        err << "rotavia: the add-in reported an error that ends the command (" << InUnaRiga(e) << "); nothing saved\n";
    return !errori.empty();
}

int EsitoFinale(int esito, std::ostream& err) {
    if (esito != EsitoRiuscito) return esito;
    if (RiferisciErroriTerminali(err)) return EsitoErrore;
    if (Annotati().empty()) return esito;
    for (const std::string& a : Annotati()) err << "rotavia: " << a << "\n";
    Annotati().clear();
    return EsitoSegnalato;
}

} // namespace host
