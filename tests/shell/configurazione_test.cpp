// "Configurazione", the language commands and the utility commands, driven by a
// script of the user's answers.
#include "AmbienteShell.h"

#include <fstream>

#include "editor/FormLeggi.h"
#include "platform/runtime/Numeri.h"
#include "services/ImpostazioniUtente.h"
#include "support/NumeroErrore.h"

namespace {

// Reads a key from the Rotavia/Settings store, giving "(none)" when it is absent, so a cancelled
// prompt can be told apart from a saved value.
std::string Impostazione(const std::string& chiave) {
    return os::LeggiImpostazione("Rotavia", "Settings", chiave, "(none)");
}

// Fixture that saves an existing installation folder as DirXLT, so the first prompt of
// "Configurazione" has a valid default. Configura clicks the "Configurazione" command.
class Configurazione : public prova::AmbienteShell {
protected:
    void SetUp() override {
        AmbienteShell::SetUp();
        installazione = (radice / "installazione").string();
        std::filesystem::create_directory(installazione);
        Salva("DirXLT", installazione);
    }
    void Configura() {
        bool annulla = false;
        addIn.NuovoComando6_Click(nullptr, annulla);
    }
    std::string installazione;
};

TEST_F(Configurazione, DecimaliChiestiFinoAUnNumeroDa0A16) {
    struct Caso {
        std::vector<std::string> risposte;  // to the decimals prompt; "" cancels
        int16_t decimali;
        std::string salvato, formato;
    };
    // 17 and -1 are out of range and 99999999999 overflows; "due" and "3,5" are not whole numbers.
    // Each rejected answer asks again, and an empty answer cancels, keeping 3 unsaved. The number
    // format is "#0." plus one '#' per decimal, so 5 gives "#0.#####".
    const Caso casi[] = {
        {{"17", "-1", "5"}, 5, "5", "#0.#####"},
        {{"0"}, 0, "0", "#0."},
        {{"16"}, 16, "16", "#0.################"},
        {{" 4 "}, 4, "4", "#0.####"},
        {{"due", "3,5", ""}, 3, "(none)", "#0.###"},
        {{"99999999999", "2"}, 2, "2", "#0.##"},
        {{""}, 3, "(none)", "#0.###"},
        {{"17", ""}, 3, "(none)", "#0.###"},
    };
    for (const Caso& c : casi) {
        std::string nome;
        for (const std::string& r : c.risposte) nome += "[" + r + "]";
        SCOPED_TRACE(nome);
        // Deleted per case so "(none)" proves that a cancelled prompt saved nothing.
        os::CancellaImpostazione("Rotavia", "Settings", "ndecimali");
        addIn.OnConnection(&app, 1);
        runtime::ImpostaSeparatoriNumerici(',', '.');
        // The first answer goes to the installation-folder prompt; the rest go to the decimals
        // prompt in order.
        utente->risposteInput = {installazione};
        for (const std::string& r : c.risposte) utente->risposteInput.push_back(r);
        Configura();
        // One folder prompt plus one prompt per decimals answer, so each rejected answer
        // re-prompts once.
        ASSERT_EQ(utente->richieste.size(), 1 + c.risposte.size());
        for (std::size_t i = 1; i < utente->richieste.size(); ++i) {
            EXPECT_EQ(utente->richieste[i].testo, "Inserire il numero di decimali significativi (0-16)");
            // The default stays "3" on every re-prompt, even after rejected answers.
            EXPECT_EQ(utente->richieste[i].predefinito, "3") << "the value in use is offered each time";
            EXPECT_EQ(utente->richieste[i].titolo, "Rotavia");
        }
        EXPECT_EQ(ImpostazioniUtente::NumDecimali, c.decimali);
        EXPECT_EQ(Impostazione("ndecimali"), c.salvato);
        EXPECT_EQ(ModForm::FormatoNumeri, c.formato);
        // Configuration leaves the number separators as they were set before it ran.
        EXPECT_EQ(runtime::SeparatoreDecimale(), '.');
        EXPECT_EQ(runtime::SeparatoreMigliaia(), ',');
        // Rejected answers add no messages; only the completion box is shown.
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, "Configurazione completata.");
        EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbInformation);
        Visto();
        addIn.OnDisconnection(0);
    }
}

// The installation folder: a folder that is there is taken (and kept in the
// settings), a cancelled prompt or a folder that is not there keeps the one in use.
TEST_F(Configurazione, CartellaDiInstallazione) {
    const std::string altra = (radice / "altra").string();
    std::filesystem::create_directory(altra);
    struct Caso { std::string risposta, percorso, salvato; int messaggi; };
    // A trailing slash and ".." resolve to altra. An empty answer keeps the folder in use. A
    // missing folder, even one reached through "..", also keeps it and adds a warning naming both
    // the answer and the kept folder, which makes two messages.
    const Caso casi[] = {
        {altra + "/", altra, altra, 1},
        {altra + "/../altra", altra, altra, 1},
        {"", installazione, installazione, 1},
        {(radice / "manca").string(), installazione, installazione, 2},
        {(radice / "tmp" / ".." / "manca").string(), installazione, installazione, 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta);
        // Restored per case so every prompt offers installazione as its default.
        Salva("DirXLT", installazione);
        addIn.OnConnection(&app, 1);
        // The empty second answer cancels the decimals prompt.
        utente->risposteInput = {c.risposta, ""};
        Configura();
        EXPECT_EQ(utente->richieste.front().testo, "Inserire il percorso della cartella in cui è installato Rotavia");
        EXPECT_EQ(utente->richieste.front().predefinito, installazione);
        EXPECT_EQ(ImpostazioniUtente::PercorsoXLT, c.percorso);
        EXPECT_EQ(Impostazione("DirXLT"), c.salvato);
        // The help path stays under the old folder even when the installation folder changes.
        EXPECT_EQ(ImpostazioniUtente::FileGuida, installazione + "/Rotavia.chm") << "the help stays where it was";
        ASSERT_EQ(static_cast<int>(utente->messaggi.size()), c.messaggi);
        if (c.messaggi == 2) {
            EXPECT_NE(utente->messaggi[0].testo.find(c.risposta), std::string::npos) << utente->messaggi[0].testo;
            EXPECT_NE(utente->messaggi[0].testo.find(installazione), std::string::npos) << utente->messaggi[0].testo;
            EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
        }
        Visto();
        addIn.OnDisconnection(0);
    }
}

// In the archive variant the archive folder is asked for last and kept, also
// when the prompt is cancelled.
TEST_F(Configurazione, CartellaDiArchivio) {
    // "1" turns on the archive variant, which adds a third prompt.
    Salva("ModoArchivioME10", "1");
    Salva("dirArch", "/srv/archivio");
    // A path and an empty answer are both saved exactly as given; the empty one also overwrites
    // dirArch.
    for (const char* risposta : {"/srv/camme", ""}) {
        addIn.OnConnection(&app, 1);
        // The first two answers cancel the installation and decimals prompts.
        utente->risposteInput = {"", "", risposta};
        Configura();
        ASSERT_EQ(utente->richieste.size(), 3u);
        EXPECT_EQ(utente->richieste[2].testo, "Inserire il nome della cartella in cui archiviare i files delle camme");
        EXPECT_EQ(utente->richieste[2].predefinito, "/srv/archivio");
        EXPECT_EQ(ImpostazioniUtente::PercorsoArchivio, risposta);
        EXPECT_EQ(Impostazione("dirArch"), risposta);
        // Restored so the next case is again offered "/srv/archivio".
        Salva("dirArch", "/srv/archivio");
        Visto();
        addIn.OnDisconnection(0);
    }
    Salva("ModoArchivioME10", "0");
    addIn.OnConnection(&app, 1);
    Configura();
    // With the variant off, only the installation and decimals prompts appear.
    EXPECT_EQ(utente->richieste.size(), 2u) << "no archive folder without the archive variant";
}

// A language command: the code in use at once, in the settings and in the cam
// workbook; a message only when the language is a new choice; the menus keep
// the start-up's language.
TEST_F(Configurazione, ComandiDellaLingua) {
    struct Caso {
        const char* comando;  // a ribbon callback
        int16_t codice;
        std::string messaggio;
        std::vector<long> stati;  // Italiano, English, Deutsch
    };
    // Button states: the chosen language's menu entry is down, the others up.
    const long giu = spreadsheet::msoButtonDown, su = spreadsheet::msoButtonUp;
    // The order matters: repeating 2 shows no message, and the first 1 shows none either. Each
    // other switch shows the restart message in the newly chosen language.
    const Caso casi[] = {
        {"Ribbon601", 1, "", {giu, su, su}},
        {"Ribbon602", 2, "Please, re-start Excel.", {su, giu, su}},
        {"Ribbon602", 2, "", {su, giu, su}},
        {"Ribbon603", 3, "Bitte starten Sie Excel.", {su, su, giu}},
        {"Ribbon601", 1, "Hai scelto l'italiano. Riavviare excel per rendere effettive le impostazioni.", {giu, su, su}},
    };
    addIn.OnConnection(&app, 1);
    const spreadsheet::Workbook wb = CartellaCamma();
    // The "Lingua" popup under the "00" control of the worksheet menu bar.
    const spreadsheet::CommandBarPopup lingua(
        spreadsheet::CommandBarPopup(app.CommandBars()(spreadsheet::BarraMenuFogli).FindControl("00"))
            .Controls()("Lingua"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.comando) + " " + c.messaggio);
        // I69 is set to 9 and the setting deleted per case, so both show the code just written.
        wb.Sheets("Calcolo ").Range("I69").Value(9);
        os::CancellaImpostazione("Rotavia", "Settings", "Lingua");
        bool premuto = false;
        addIn.Invoca(c.comando, nullptr, premuto);
        EXPECT_EQ(ModLingua::LinguaCorrente, c.codice);
        EXPECT_EQ(Impostazione("Lingua"), std::to_string(c.codice));
        EXPECT_EQ(wb.Sheets("Calcolo ").Range("I69").Value(), spreadsheet::Valore(c.codice));
        EXPECT_EQ(app.ActiveSheet().Name(), "Foglio1");
        const std::vector<std::string> visto = Visto();
        // Visto's lines for boxes start with "box: ".
        EXPECT_EQ(visto, c.messaggio.empty() ? std::vector<std::string>{} : std::vector<std::string>{"box: " + c.messaggio});
        std::vector<long> stati;
        for (const char* voce : {"Italiano", "English", "Deutsch"})
            stati.push_back(spreadsheet::CommandBarButton(lingua.Controls()(voce)).State());
        EXPECT_EQ(stati, c.stati);
    }
    // Messages follow the language at once; the menus keep the start-up's.
    bool annulla = false;
    addIn.Invoca("Ribbon602", nullptr, annulla);
    Visto();
    addIn.MenuProe_Click(nullptr, annulla);
    EXPECT_EQ(Visto(), std::vector<std::string>{"box: Function not yet enabled."});
    EXPECT_EQ(lingua.Caption(), "Lingua");
}

TEST_F(Configurazione, CartellaDiLavoroWebPostaGuida) {
    const std::string guida = installazione + "/Rotavia/file per chm/Nozioni fondamentali.htm";
    // The help page is created so the help command finds a file to open.
    std::filesystem::create_directories(installazione + "/Rotavia/file per chm");
    std::ofstream(guida) << "<html></html>";
    addIn.OnConnection(&app, 1);
    using Gestore = void (AddInDesigner1::*)(const PulsanteComando*, bool&);
    struct Caso { Gestore gestore; std::vector<std::string> avviato; };
    const Caso casi[] = {
        {&AddInDesigner1::NuovoComandodirtmp_Click, {"xdg-open", ModWin32::CartellaLavoro}},
        {&AddInDesigner1::NuovoComando8_Click, {"xdg-open", IndirizziRotavia::PaginaWeb}},
        {&AddInDesigner1::NuovoComando7_Click,
         {"xdg-open", std::string("mailto:") + IndirizziRotavia::PostaSupporto + "?subject=Richiesta%20supporto%20Rotavia"}},
        {&AddInDesigner1::NuovoComando5_Click, {"xdg-open", guida}},
    };
    for (const Caso& c : casi) {
        bool annulla = false;
        (addIn.*c.gestore)(nullptr, annulla);
        // Exactly one launch per command, through xdg-open. Visto at the end of each pass leaves
        // the next command's list empty.
        EXPECT_EQ(avviati, std::vector<std::vector<std::string>>{c.avviato});
        EXPECT_TRUE(utente->messaggi.empty());
        Visto();
    }
    // Without a running host the working folder is not opened: the error report.
    spreadsheet::RevocaApplicazione();
    bool annulla = false;
    addIn.NuovoComandodirtmp_Click(nullptr, annulla);
    EXPECT_TRUE(avviati.empty());
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].titolo, "Errore!");
    EXPECT_NE(utente->messaggi[0].testo.find("429"), std::string::npos);
    // A help that is not installed shows nothing.
    std::filesystem::remove(guida);
    Visto();
    addIn.NuovoComando5_Click(nullptr, annulla);
    EXPECT_TRUE(Visto().empty());
}

// About shows its box, then runs the host-process guard, whose warnings follow.
TEST_F(Configurazione, InformazioniPoiIlControlloDeiProcessi) {
    // The other two give no command line, so they count for the guard.
    TreProcessiHost();
    addIn.OnConnection(&app, 1);
    bool annulla = false;
    // "About" shows the version box first; the guard's warnings come after it.
    addIn.NuovoComando4_Click(nullptr, annulla);
    ASSERT_GE(utente->messaggi.size(), 2u);
    EXPECT_EQ(utente->messaggi[0].testo, EditorLeggi::TestoVersione());
    EXPECT_EQ(utente->messaggi[0].titolo, "Rotavia");
    EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbInformation);
    // The version text itself begins with "Rotavia".
    EXPECT_EQ(utente->messaggi[0].testo.rfind("Rotavia", 0), 0u);
    EXPECT_EQ(utente->messaggi[1].testo.rfind("Impossibile eseguire Rotavia con più processi", 0), 0u)
        << utente->messaggi[1].testo;
}

} // namespace
