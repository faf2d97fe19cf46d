/*
 * Keeps per-user add-in records in two settings stores: "Classes" maps each programmatic
 * identifier to the library that serves it, and "Host" holds one section per add-in, named
 * "Addins\" plus the identifier, with its friendly name, description and load behaviour. The
 * listing rebuilds entries from the Host sections that carry that prefix. The library holding an
 * address is found through the dynamic loader.
 */
#include "platform/os/AddIn.h"

#include <dlfcn.h>

#include "platform/os/Impostazioni.h"
#include "platform/runtime/Numeri.h"

namespace os {
namespace {

const std::string PrefissoAddIn = "Addins\\";

} // namespace

EstensioneHost::~EstensioneHost() = default;
EstensioneRibbon::~EstensioneRibbon() = default;
EstensioneModelli::~EstensioneModelli() = default;
OggettoAutomazione::~OggettoAutomazione() = default;

bool RegistraClasse(const std::string& progId, const std::string& percorsoLibreria) {
    return SalvaImpostazione(ImpostazioniClassi, progId, "InprocServer", percorsoLibreria);
}

bool CancellaClasse(const std::string& progId) { return CancellaImpostazione(ImpostazioniClassi, progId); }

std::string LibreriaDellaClasse(const std::string& progId) {
    return LeggiImpostazione(ImpostazioniClassi, progId, "InprocServer", {});
}

bool RegistraAddInHost(const VoceAddIn& voce) {
    const std::string sezione = PrefissoAddIn + voce.progId;
    // The writes stop at the first one that fails, and the result is then false.
    return SalvaImpostazione(ImpostazioniHost, sezione, "FriendlyName", voce.nomeAmichevole) &&
           SalvaImpostazione(ImpostazioniHost, sezione, "Description", voce.descrizione) &&
           SalvaImpostazione(ImpostazioniHost, sezione, "LoadBehavior",
                             std::to_string(voce.comportamentoCaricamento));
}

bool CancellaAddInHost(const std::string& progId) {
    return CancellaImpostazione(ImpostazioniHost, PrefissoAddIn + progId);
}

std::vector<VoceAddIn> AddInRegistrati() {
    std::vector<VoceAddIn> voci;
    for (const std::string& sezione : SezioniImpostazioni(ImpostazioniHost)) {
        // A prefix test: "Addins\Foo" yields progId "Foo", and sections without the prefix are
        // skipped.
        if (sezione.rfind(PrefissoAddIn, 0) != 0) continue;
        VoceAddIn v;
        v.progId = sezione.substr(PrefissoAddIn.size());
        v.nomeAmichevole = LeggiImpostazione(ImpostazioniHost, sezione, "FriendlyName");
        v.descrizione = LeggiImpostazione(ImpostazioniHost, sezione, "Description");
        // A missing LoadBehavior reads as 0.
        v.comportamentoCaricamento = int(LeggiImpostazioneNumero(ImpostazioniHost, sezione, "LoadBehavior", 0));
        voci.push_back(v);
    }
    return voci;
}

std::string LibreriaCheContiene(const void* indirizzo) {
    Dl_info info{};
    // dladdr gives 0 when no loaded object holds the address, so the result is empty.
    if (dladdr(indirizzo, &info) == 0 || !info.dli_fname) return {};
    char reale[4096];
    // Links are resolved to the real path; when realpath fails, the name the loader reported is
    // returned.
    if (realpath(info.dli_fname, reale)) return reale;
    return info.dli_fname;
}

} // namespace os
