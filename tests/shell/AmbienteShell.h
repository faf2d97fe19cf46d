#pragma once
// What a test of the shell needs around the connection object: settings,
// working and installation folders of its own, a scripted user, a process list
// of its own, the host's application registered as the running one, and every
// entry of the commands replaced by a recorder; programs are not started but kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/os/ResocontoComando.h"
#include <string>
#include <vector>

#include "editor/ProtocolloEditor.h"
#include "platform/os/Avvio.h"
#include "platform/os/Impostazioni.h"
#include "platform/os/Processi.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Form.h"
#include "platform/ui/Utente.h"
#include "services/ModForm.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"
#include "services/ValoriShell.h"
#include "shell/AddInDesigner1.h"
#include "shell/EntrateComandi.h"
#include "support/Ambiente.h"

namespace prova {

class AmbienteShell : public ::testing::Test {
protected:
    void SetUp() override {
        // What an earlier test's add-in reported is no part of this one's commands.
        os::AzzeraErroriTerminali();
        std::filesystem::create_directory(radice / "config");
        std::filesystem::create_directory(radice / "tmp");
        variabili_.Imposta("ROTAVIA_CONFIG_DIR", (radice / "config").string());
        variabili_.Imposta("TMPDIR", (radice / "tmp").string());
        variabili_.Imposta("ROTAVIA_SHARE_DIR", "/opt/rotavia/share");
        lingua_ = ModLingua::LinguaCorrente;
        app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
        ui::Schermo::Imposta(1920, 1080, 15);
        // Programs are never started: what would be started is kept.
        os::ImpostaAvviatore([this](const std::vector<std::string>& argomenti) {
            avviati.push_back(argomenti);
            return true;
        });
    }

    void TearDown() override {
        os::ImpostaAvviatore({});
        addIn.OnDisconnection(0);
        spreadsheet::RevocaApplicazione();
        EntrateComandi::Entrate() = EntrateComandi::Tabella{};
        EditorLeggi::AzzeraProtocollo();
        ValoriShell::AzzeraValoriShell();
        ModWin32::UltimoErrore = 0;
        ModLingua::LinguaCorrente = lingua_;
        ModLingua::CaricaTesti();
        ModForm::ImpostaDecimali(3);
        ui::Schermo::Imposta(1920, 1080, 15);
    }

    static void Salva(const std::string& chiave, const std::string& valore) {
        ASSERT_TRUE(os::SalvaImpostazione("Rotavia", "Settings", chiave, valore));
    }

    // Connects the add-in, then puts a recorder in every entry: each call leaves
    // its entry's name in registro ("ComandoModello 2D-polare.xlt" for a template,
    // which counts as opened).
    void ConnettiConRegistratori() {
        addIn.OnConnection(&app, 1);
        auto& e = EntrateComandi::Entrate();
        const std::pair<EntrateComandi::Entrata*, const char*> entrate[] = {
            {&e.CalcolaCamma, "CalcolaCamma"},
            {&e.MostraFormLeggi, "FormLeggi"},
            {&e.MostraFormCammaCilindricaPunt, "FormCammaCilindricaPunt"},
            {&e.MostraFormCammaPiana, "FormCammaPiana"},
            {&e.MostraFormCammaCilGlobBilanciere, "FormCammaCilGlobBilanciere"},
            {&e.MostraFormLobi, "FormLobi"},
            {&e.MostraFormDiaFase, "FormDiaFase"},
            {&e.EsportaAutocad, "EsportaAutocad"},
            {&e.EsportaInventor, "EsportaInventor"},
            {&e.EsportaSolidEdge, "EsportaSolidEdge"},
            {&e.EsportaCammaPianaSW, "EsportaCammaPianaSW"},
            {&e.SchizzoProfiloSW, "SchizzoProfiloSW"},
            {&e.EsportaSviluppoTavolaSW, "EsportaSviluppoTavolaSW"},
            {&e.CaricaCurveSW, "CaricaCurveSW"},
            {&e.EsportaEquazioniSW, "EsportaEquazioniSW"},
            {&e.EsportaThinkDesign, "EsportaThinkDesign"},
            {&e.EsportaDxfSviluppo, "EsportaDxfSviluppo"},
            {&e.EsportaSelezioneDXF, "EsportaSelezioneDXF"},
            {&e.CalcolaTubiFlex, "CalcolaTubiFlex"},
            {&e.CalcolaTubiHard, "CalcolaTubiHard"},
        };
        for (const auto& [entrata, nome] : entrate) *entrata = [this, nome = std::string(nome)] { registro.push_back(nome); };
        e.ComandoModello = [this](const std::string& modello) {
            registro.push_back("ComandoModello " + modello);
            return true;
        };
    }

    // The placeholders of what is not built yet that the call reached, by name,
    // after the recorded entries.
    std::vector<std::string> Esegui(const std::function<void()>& chiamata) {
        registro.clear();
        testing::internal::CaptureStderr();
        try {
            chiamata();
        } catch (...) {
            testing::internal::GetCapturedStderr();
            throw;
        }
        const std::string errore = testing::internal::GetCapturedStderr();
        std::vector<std::string> fatto = registro;
        const std::string inizio = "rotavia: ", fine = ": not built yet";
        std::istringstream righe(errore);
        for (std::string riga; std::getline(righe, riga);)
            if (riga.size() > inizio.size() + fine.size() && riga.rfind(inizio, 0) == 0 &&
                riga.compare(riga.size() - fine.size(), fine.size(), fine) == 0)
                fatto.push_back(riga.substr(inizio.size(), riga.size() - inizio.size() - fine.size()));
        return fatto;
    }

    // What the user saw since the last call, in this order: the input boxes
    // ("input: " and the prompt), the message boxes ("box: " and the text), the
    // programs started ("start:" and the arguments).
    std::vector<std::string> Visto() {
        std::vector<std::string> visto;
        for (const ui::RichiestaInput& r : utente->richieste) visto.push_back("input: " + r.testo);
        for (const ui::Messaggio& m : utente->messaggi) visto.push_back("box: " + m.testo);
        for (const std::vector<std::string>& a : avviati) {
            std::string riga = "start:";
            for (const std::string& x : a) riga += " " + x;
            visto.push_back(riga);
        }
        utente->richieste.clear();
        utente->messaggi.clear();
        avviati.clear();
        return visto;
    }

    // A workbook with the sheet "Calcolo " after "Foglio1", which stays active.
    spreadsheet::Workbook CartellaCamma() {
        spreadsheet::Workbook wb = app.Workbooks().Add();
        wb.Worksheets().Add("Calcolo ");
        wb.Sheets("Foglio1").Select();
        return wb;
    }

    // Three host processes of this user (pids 1 to 3, this one among them), none
    // embedded; the other two give no command line, so automation might reach
    // them and they count for the host-process guard.
    void TreProcessiHost() {
        for (int pid : {1, 2, 3})
            processi->processi.push_back({pid, "rotavia",
                                          pid == processi->corrente
                                              ? std::optional<std::vector<std::string>>(std::vector<std::string>{"rotavia"})
                                              : std::nullopt,
                                          processi->utente, 0});
    }

    prova::CartellaProvvisoria cartellaProva{"rotavia-prova-shell"};
    const std::filesystem::path& radice = *cartellaProva;
    spreadsheet::Application app;
    AddInDesigner1 addIn;
    ui::UtenteDiProva utente;
    os::ProcessiDiProva processi;
    std::vector<std::string> registro;
    std::vector<std::vector<std::string>> avviati;

private:
    prova::VariabiliAmbiente variabili_;
    int16_t lingua_ = 0;
};

} // namespace prova
