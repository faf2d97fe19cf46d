#include "services/ModWin32.h"

#include "platform/os/ResocontoComando.h"
#include "platform/os/Sistema.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/Risorse.h"

#include <string_view>

namespace ModWin32 {

int32_t UltimoErrore = 0;
std::string CartellaLavoro;
bool CartellaPerUtente = false;

void MostraErrore(const runtime::StatoErrore& Errore) {
    if (Errore.Number == runtime::ErrOverflow) return;
    // The host learns that the command failed, also when the box of a repeated
    // number is spared the user.
    os::SegnalaErroreTerminale("error " + std::to_string(Errore.Number) + ": " + Errore.Description);
    if (Errore.Number == UltimoErrore) return;
    ui::MsgBox(TestoErrore(Errore), ui::vbExclamation | ui::vbOKOnly, "Errore!");
    UltimoErrore = Errore.Number;
}

std::string TestoErrore(const runtime::StatoErrore& Errore) {
    return std::string("Errore durante l'elaborazione di '") + ui::TitoloApplicazione + "'." + "\r\n" + "Error #:" +
           std::to_string(Errore.Number) + "\r\n" + Errore.Description;
}

namespace {

std::string CartellaScelta() {
    if (CartellaPerUtente) {
        std::string home = runtime::TogliSpazi(os::CartellaHome());
        while (home.size() > 1 && home.back() == '/') home.pop_back();
        if (home == "/") home.clear();
        std::string computer = os::NomeComputer();
        if (computer.empty()) computer = "PC";
        std::string utente = os::NomeUtente();
        if (utente.empty()) utente = "Anonimo";
        return home + "/temp/Dolvane" + "_" + "RV" + "_" + computer + "_" + utente + "_" + "I";
    }
    return CartellaTemporaneaPrivata();
}

void AvvisaCartellaNonCreata(const std::string& cartella) {
    ui::MsgBox(ModLingua::Traduci("Impossibile creare la directory temporanea ") + cartella, ui::vbOKOnly);
}

} // namespace

// The same at every start, so that a name taken in the shared area does not leave
// a new folder there each time.
std::string CartellaDiRiserva() {
    const std::string cache = os::CartellaCache();
    if (!cache.empty() && os::PreparaCartellaPrivata(cache + "/rotavia") == os::StatoCartellaPrivata::Propria)
        return cache + "/rotavia";
    return os::CartellaHome();
}

std::string CartellaTemporaneaPrivata() {
    std::string utente = os::NomeUtente();
    if (utente.empty()) utente = "Anonimo";
    return os::CartellaTemporanea() + "/rotavia-" + utente;
}

namespace {

void ScegliCartellaLavoro() {
    const std::string scelta = CartellaScelta();
    CartellaLavoro = scelta;
    os::StatoCartellaPrivata stato = os::EsaminaCartellaPrivata(scelta);
    if (stato == os::StatoCartellaPrivata::Assente) {
        if (CreaCartella(scelta)) return;
        // Something may have taken the name between the look and the creation.
        stato = os::EsaminaCartellaPrivata(scelta);
        if (stato == os::StatoCartellaPrivata::Assente) {
            // Nothing can be created there: the folder is kept all the same, and
            // writing into it fails where it is tried.
            AvvisaCartellaNonCreata(scelta);
            return;
        }
    }
    if (stato == os::StatoCartellaPrivata::Propria) {
        // The user's own folder, but perhaps opened to others: made private again.
        os::RendiPrivata(scelta);
        return;
    }
    // Someone else controls that name (a link, a file, another user's folder):
    // files written there could be read or redirected by them.
    const std::string riserva = CartellaDiRiserva();
    if (!riserva.empty()) CartellaLavoro = riserva;
    ui::MsgBox(ModLingua::Traduci("Impossibile creare la directory temporanea ") + scelta + "\r\n" + scelta + " " +
                   os::ProblemaCartellaPrivata(stato) + ": the folder " + CartellaLavoro + " is used instead.",
               ui::vbOKOnly);
}

} // namespace

void ImpostaCartellaLavoro() {
    ScegliCartellaLavoro();
    // The terminal writes the dialogs' plots there too.
    ui::ImpostaCartellaImmagini(CartellaLavoro);
}

bool CreaCartella(const std::string& Percorso) {
    const auto barra = Percorso.rfind('/');
    if (barra == std::string::npos) return false;
    const std::string genitore = Percorso.substr(0, barra);
    if (genitore.empty()) return false;
    if (!os::VoceEsiste(genitore) && !CreaCartella(genitore)) return false;
    return os::CreaUnaCartella(Percorso, 0700);
}

void EstraiRisorsa(int16_t IdRisorsa, const std::string& Percorso) {
    const auto dati = RisorsaCustom(IdRisorsa);
    if (dati.empty())
        runtime::Solleva(326, "Resource with identifier '" + std::to_string(IdRisorsa) + "' not found");
    // A picture for the dialog to load at once, not an output of the command: it
    // takes its name now, for this user alone, as every file of the working folder
    // (an earlier file's wider permissions, which the replacement keeps, narrowed).
    runtime::FileProvvisorio file = runtime::FileProvvisorio::Per(Percorso);
    file.Permessi(0600);
    file.Scrivi(std::string_view(reinterpret_cast<const char*>(dati.data()), dati.size()));
    file.Sostituisci(Percorso);
    if (!os::RendiFilePrivato(Percorso)) runtime::SollevaPerFile(runtime::ErrAccessoPercorso, Percorso);
}

bool ErroreInCorso() { return false; }

bool SempreFalso() { return false; }

} // namespace ModWin32
