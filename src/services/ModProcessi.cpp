#include "services/ModProcessi.h"

#include "platform/os/Processi.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace ModProcessi {
namespace {

const char* const TestoPiuProcessi = "Impossibile eseguire Rotavia con più processi di Excel attivi contemporaneamente.";

// A host process of this user: the host's executable by its exact name.
bool ProcessoHost(const os::Processo& p, unsigned utente) {
    return p.uid == utente && p.nome == NomeEseguibileHost;
}

// Started as an embedded automation server: one of its arguments is the
// embedding switch, written with "-", "--" or "/".
bool Incorporato(const os::Processo& p) {
    if (!p.argomenti) return false;
    const auto& a = *p.argomenti;
    return std::any_of(a.begin() + (a.empty() ? 0 : 1), a.end(), [](const std::string& arg) {
        std::string_view s = arg;
        if (s.rfind("--", 0) == 0) s.remove_prefix(2);
        else if (!s.empty() && (s[0] == '-' || s[0] == '/')) s.remove_prefix(1);
        else return false;
        return s == "Embedding" || s == "embedding";
    });
}

// The host processes whose application the add-in could take for its own: this
// one, and the others that automation reaches, the embedded automation servers.
// A run of the host from the command line is reached by no automation, so it
// neither counts nor is asked to close; one whose command line the system does
// not give cannot be told apart and still counts.
std::vector<os::Processo> ProcessiHost(os::ElencoProcessi& elenco) {
    const unsigned utente = elenco.UtenteCorrente();
    const int corrente = elenco.ProcessoCorrente();
    std::vector<os::Processo> host;
    for (auto& p : elenco.Processi())
        if (ProcessoHost(p, utente) && (p.pid == corrente || !p.argomenti || Incorporato(p)))
            host.push_back(std::move(p));
    return host;
}

struct TerminazioneRifiutata : std::exception {};

} // namespace

int16_t ContaProcessi(const std::string& NomeProcesso) {
    std::vector<os::Processo> processi;
    try {
        processi = os::ElencoProcessiCorrente().Processi();
    } catch (const std::exception&) {
        return 0;
    }
    const std::string cercato = runtime::Minuscolo(NomeProcesso);
    long conta = 0;
    for (const auto& p : processi)
        if (runtime::Minuscolo(p.nome).rfind(cercato, 0) == 0) ++conta;
    return static_cast<int16_t>(std::min<long>(conta, INT16_MAX));
}

void ControllaProcessiExcel() {
    try {
        os::ElencoProcessi& elenco = os::ElencoProcessiCorrente();
        const auto numero = ProcessiHost(elenco).size();
        if (numero > 2)
            ui::MsgBox(std::string(TestoPiuProcessi) + "\r\n" + "Chiudere le altre sessioni di Excel.",
                       ui::vbExclamation | ui::vbOKOnly);
        if (ContaProcessi("SLDWORKS") > 0 || numero < 2) return;
        const int corrente = elenco.ProcessoCorrente();
        for (const auto& p : ProcessiHost(elenco)) {
            if (p.pid == corrente) continue;
            if (Incorporato(p)) {
                if (!elenco.Termina(p)) throw TerminazioneRifiutata();
            } else {
                ui::MsgBox("Chiudere manualmente (o dal task manager) il processo di Excel " + std::to_string(p.pid),
                           ui::vbOKOnly);
            }
        }
    } catch (const std::exception&) {
        ui::MsgBox(TestoPiuProcessi, ui::vbCritical | ui::vbOKOnly);
    }
}

} // namespace ModProcessi
