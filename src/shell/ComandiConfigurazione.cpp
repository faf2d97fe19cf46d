// Configuration, languages, working folder, help, web page, support mail, About,
// and the clearing of other host processes.
#include <string>

#include "editor/FormLeggi.h"
#include "platform/os/Avvio.h"
#include "platform/os/Impostazioni.h"
#include "platform/os/Sistema.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Application.h"
#include "platform/ui/Utente.h"
#include "services/ImpostazioniUtente.h"
#include "services/ModForm.h"
#include "services/ModLingua.h"
#include "services/ModProcessi.h"
#include "services/ModWin32.h"
#include "services/ServiziSistema.h"
#include "services/ValoriShell.h"
#include "shell/AddInDesigner1.h"

namespace {

void Salva(const std::string& chiave, const std::string& valore) {
    os::SalvaImpostazione(ImpostazioniUtente::Applicazione, ImpostazioniUtente::Sezione, chiave, valore);
}

// The installation folder: a cancelled prompt keeps it, and so does a folder
// that is not there, after saying so; templates and helper programs are looked
// for in it, so it must name a real folder.
void ChiediCartellaInstallazione() {
    const std::string risposta = ui::InputBox(
        ModLingua::Traduci("Inserire il percorso della cartella in cui è installato Rotavia"), {},
        ImpostazioniUtente::PercorsoXLT);
    if (risposta.empty()) return;
    if (!os::CartellaEsiste(risposta)) {
        ui::MsgBox(ModLingua::Traduci("La cartella indicata non esiste: ") + risposta + "\r\n" +
                       ModLingua::Traduci("Resta in uso la cartella ") + ImpostazioniUtente::PercorsoXLT,
                   ui::vbExclamation);
        return;
    }
    ImpostazioniUtente::PercorsoXLT = os::PercorsoAssoluto(risposta);
    Salva("DirXLT", ImpostazioniUtente::PercorsoXLT);
}

// The decimals, 0 to 16: asked again for a number out of that range or a reply
// that is no whole number; a cancelled prompt keeps the current value. The
// prompt offers the current value each time, so that a user who only confirms
// it ends the loop.
void ChiediDecimali() {
    for (;;) {
        const std::string risposta =
            ui::InputBox(ModLingua::Traduci("Inserire il numero di decimali significativi (0-16)"), {},
                         std::to_string(ImpostazioniUtente::NumDecimali));
        if (risposta.empty()) return;
        double valore = 0;
        if (!runtime::LeggeComeNumero(risposta, &valore) || valore < -0.5 || valore > 16.5) continue;
        const int16_t decimali = runtime::InteroCorto(valore);
        if (decimali < 0 || decimali > 16) continue;
        ImpostazioniUtente::NumDecimali = decimali;
        Salva("ndecimali", std::to_string(decimali));
        ModForm::ImpostaDecimali(decimali);
        return;
    }
}

// Opens a page or a folder with the user's program; errors go to the common report.
void Apri(const std::string& destinazione, bool conApplicazione) {
    try {
        if (conApplicazione) spreadsheet::ApplicazioneInEsecuzione();
        os::ApriConProgrammaPredefinito(destinazione);
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

} // namespace

// "Configurazione": the number separators, the working folder, the installation
// folder, the decimals and, in the archive variant, the archive folder.
void AddInDesigner1::NuovoComando6_Click(const PulsanteComando*, bool&) {
    ImpostaSeparatori();
    ModWin32::ImpostaCartellaLavoro();
    ChiediCartellaInstallazione();
    ChiediDecimali();
    if (ValoriShell::ModoArchivioME10) {
        ImpostazioniUtente::PercorsoArchivio = ui::InputBox(
            ModLingua::Traduci("Inserire il nome della cartella in cui archiviare i files delle camme"), {},
            ImpostazioniUtente::PercorsoArchivio);
        Salva("dirArch", ImpostazioniUtente::PercorsoArchivio);
    }
    ui::MsgBox(ModLingua::Traduci("Configurazione completata."), ui::vbInformation);
}

// A language: in use at once for what is translated when shown, in the menus
// and the ribbon from the next start-up, which the message asks for when the
// language is a new choice.
void AddInDesigner1::ScegliLingua(int16_t codice) {
    static const char* const voci[] = {"", "Italiano", "English", "Deutsch"};
    static const char* const messaggi[] = {
        "", "Hai scelto l'italiano. Riavviare excel per rendere effettive le impostazioni.", "Please, re-start Excel.",
        "Bitte starten Sie Excel."};
    ModLingua::LinguaCorrente = codice;
    Salva("Lingua", std::to_string(codice));
    const spreadsheet::CommandBarButton scelta(PopupLingua.Controls()(voci[codice]));
    if (scelta.State() != spreadsheet::msoButtonDown) {
        for (int16_t altra = 1; altra <= 3; ++altra)
            spreadsheet::CommandBarButton(PopupLingua.Controls()(voci[altra]))
                .State(altra == codice ? spreadsheet::msoButtonDown : spreadsheet::msoButtonUp);
        Salva("Lingua", std::to_string(codice));
        ui::MsgBox(messaggi[codice], ui::vbInformation);
    }
    ModLingua::ScriviLinguaSuExcel();
}

void AddInDesigner1::MenuLinguaITA_Click(const PulsanteComando*, bool&) { ScegliLingua(1); }
void AddInDesigner1::MenuLinguaENG_Click(const PulsanteComando*, bool&) { ScegliLingua(2); }
void AddInDesigner1::MenuLinguaGER_Click(const PulsanteComando*, bool&) { ScegliLingua(3); }

void AddInDesigner1::NuovoComandodirtmp_Click(const PulsanteComando*, bool&) { Apri(ModWin32::CartellaLavoro, true); }

void AddInDesigner1::NuovoComando5_Click(const PulsanteComando*, bool&) {
    runtime::ErroriIgnorati ignora;
    ignora([] { ApriGuida(ImpostazioniUtente::FileGuida, "file%20per%20chm/Nozioni%20fondamentali.htm"); });
}

void AddInDesigner1::NuovoComando8_Click(const PulsanteComando*, bool&) { Apri(IndirizziRotavia::PaginaWeb, false); }

void AddInDesigner1::NuovoComando7_Click(const PulsanteComando*, bool&) {
    Apri(std::string("mailto:") + IndirizziRotavia::PostaSupporto + "?subject=Richiesta%20supporto%20Rotavia", false);
}

// About: the box first, then the host-process guard, whose warnings follow it.
std::string TestoInformazioni() { return EditorLeggi::TestoVersione(); }

void AddInDesigner1::NuovoComando4_Click(const PulsanteComando*, bool&) {
    ui::MsgBox(TestoInformazioni(), ui::vbInformation, "Rotavia");
    ModProcessi::ControllaProcessiExcel();
}

void AddInDesigner1::ChiudiAltriExcel(const PulsanteComando*, bool&) { ModProcessi::ControllaProcessiExcel(); }
