#pragma once
// What the cam data dialogs' tests share: the add-in's state as the connection
// leaves it, a running host application, a user whose part on a modal dialog is
// a script or code of the test, a working folder and a help folder of the
// test's own, a recorder of the programs started, and cam workbooks built in code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/ProtocolloEditor.h"
#include "platform/os/Avvio.h"
#include "platform/os/Processi.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Form.h"
#include "platform/ui/Script.h"
#include "platform/ui/Utente.h"
#include "services/ImpostazioniUtente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"
#include "support/Ambiente.h"
#include "support/Comando.h"

namespace prova {

inline constexpr const char* Calcolo = "Calcolo ";

// A scripted user whose part on a modal form may instead be code of the test.
class UtenteProva : public ui::UtenteScriptato {
public:
    std::function<void(ui::Form&)> interazione;
    void InteragisciConForm(ui::Form& f) override {
        if (auto fare = interazione) {
            interazione = nullptr;  // a nested form goes to the script
            fare(f);
            if (f.Visible()) ui::UtenteScriptato::InteragisciConForm(f);
        } else {
            ui::UtenteScriptato::InteragisciConForm(f);
        }
    }
};

using Celle = std::map<std::string, spreadsheet::Valore>;

// A cam workbook: "Foglio1" (active) and "Calcolo " with A2 and the given cells.
inline spreadsheet::Workbook CartellaCamma(const spreadsheet::Application& app, const spreadsheet::Valore& tipo,
                                           const Celle& celle = {}) {
    spreadsheet::Workbook wb = app.Workbooks().Add();
    spreadsheet::Worksheet calcolo = wb.Worksheets().Add(Calcolo);
    calcolo.Range("A2").Value(tipo);
    for (const auto& [cella, valore] : celle) calcolo.Range(cella).Value(valore);
    wb.Sheets("Foglio1").Select();
    return wb;
}

// The host, with a settings folder and a temporary folder of the test's own,
// registers the built add-in and runs one command on a workbook file with the
// answers of a script file, in the Italian interface; the outcome of the run
// (the registration's when that failed).
inline Esito ComandoNelHost(const std::filesystem::path& cartella, const std::string& file,
                            const std::string& script, const std::string& comando) {
    const std::string ambiente = "ROTAVIA_CONFIG_DIR=" + Argomento(cartella.string()) +
                                 " TMPDIR=" + Argomento(cartella.string()) + " LANG=C.UTF-8 ";
    const std::string host = ambiente + Argomento(ROTAVIA_HOST_EXE) + " ";
    const Esito registra = EseguiComando(host + "register " + Argomento(ROTAVIA_ADDIN_FILE) + " </dev/null");
    if (registra.codice != 0) return registra;
    return EseguiComando(host + "run --workbook " + Argomento(file) + " --answers " + Argomento(script) +
                         " --lang it " + Argomento(comando) + " </dev/null");
}

class AmbienteDatiCamma : public ::testing::Test {
protected:
    void SetUp() override {
        lingua_ = ModLingua::LinguaCorrente;
        cartellaLavoro_ = ModWin32::CartellaLavoro;
        fileGuida_ = ImpostazioniUtente::FileGuida;
        ui::DistruggiIstanze();
        ui::Schermo::Imposta(1920, 1080, 15);
        EditorLeggi::AzzeraProtocollo();
        EditorLeggi::LeggiDaExcelAllaAttivazione = true;
        Lingua(1);
        std::filesystem::create_directory(*radice_ / "lavoro");
        ModWin32::CartellaLavoro = (*radice_ / "lavoro").string();
        ImpostazioniUtente::FileGuida = (*radice_ / "guida" / "Rotavia.chm").string();
        app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
        utente = std::make_shared<UtenteProva>();
        ui::ImpostaUtente(utente);
        os::ImpostaAvviatore([this](const std::vector<std::string>& a) {
            avviati.push_back(a);
            return esitoAvvio;
        });
    }
    void TearDown() override {
        ui::DistruggiIstanze();
        os::ImpostaAvviatore({});
        spreadsheet::RevocaApplicazione();
        ui::ImpostaUtente(nullptr);
        EditorLeggi::AzzeraProtocollo();
        ModLingua::LinguaCorrente = lingua_;
        ModLingua::CaricaTesti();
        ModWin32::CartellaLavoro = cartellaLavoro_;
        ImpostazioniUtente::FileGuida = fileGuida_;
    }

    static void Lingua(int16_t lingua) {
        ModLingua::LinguaCorrente = lingua;
        ModLingua::CaricaTesti();
    }

    // The help installed as a folder of pages, with the given topics.
    void InstallaGuida(std::initializer_list<const char*> argomenti) {
        for (const char* a : argomenti) {
            const std::filesystem::path pagina = *radice_ / "guida" / "Rotavia" / a;
            std::filesystem::create_directories(pagina.parent_path());
            std::ofstream(pagina) << "<html></html>";
        }
    }
    std::string PaginaGuida(const std::string& argomento) const {
        return (*radice_ / "guida" / "Rotavia" / argomento).string();
    }

    // Shows the dialog modally as "Dati camma" does; the test's code (or, when
    // it hides nothing, the script) acts as the user.
    template <class F>
    void Mostra(const std::function<void(F&)>& azioni) {
        utente->interazione = [&](ui::Form& f) { azioni(static_cast<F&>(f)); };
        ui::Istanza<F>().Show(ui::vbModal);
    }

    std::vector<std::string> Messaggi() const {
        std::vector<std::string> testi;
        for (const auto& m : utente->messaggi) testi.push_back(m.testo);
        return testi;
    }

    const std::filesystem::path& Radice() const { return *radice_; }

    spreadsheet::Application app;
    std::shared_ptr<UtenteProva> utente;
    std::vector<std::vector<std::string>> avviati;
    bool esitoAvvio = true;
    os::ProcessiDiProva processi;

private:
    CartellaProvvisoria radice_{"rotavia-prova-datocamma"};
    int16_t lingua_ = 0;
    std::string cartellaLavoro_, fileGuida_;
};

} // namespace prova
