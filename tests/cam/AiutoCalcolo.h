#pragma once
// A computation run under test: a host with a cam workbook, recorders in place
// of the export writers, the status cell watched, and a clock of the test's own.
#include <deque>
#include <functional>

#include "cam/AiutoCamma.h"
#include "cam/ModPrincipale.h"
#include "cam/ScrittoriEsterni.h"
#include "platform/os/Orologio.h"
#include "platform/spreadsheet/Modello.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "support/CartelleCamma.h"

namespace prova {

class ProvaCalcolo : public ProvaCamma {
protected:
    void SetUp() override {
        ProvaCamma::SetUp();
        const char* tmp = std::getenv("TMPDIR");
        tmpdirPrima_ = tmp ? tmp : "";
        haTmpdir_ = tmp != nullptr;
        setenv("TMPDIR", Percorso("").c_str(), 1);
        app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
        ModPrincipale::Scrittori() = ModPrincipale::ScrittoriRegistratori();
        ModPrincipale::ChiamateRegistrate().clear();
        ModPrincipale::Fasi() = ModPrincipale::FasiCalcolo{};
        ModPrincipale::OsservaCellaStato([this](const spreadsheet::Valore& v) { stato.push_back(v.ComeTesto()); });
        os::ImpostaOrologio([this] {
            os::Istante i;
            i.secondiDallaMezzanotte = ore.size() > 1 ? ore.front() : (ore.empty() ? 0.0 : ore.front());
            if (ore.size() > 1) ore.pop_front();
            return i;
        });
        ImpostazioniUtente::SaltaFileUscita = false;
        ModWin32::CartellaPerUtente = false;
    }
    void TearDown() override {
        os::ImpostaOrologio({});
        ModPrincipale::OsservaCellaStato({});
        ModPrincipale::Fasi() = ModPrincipale::FasiCalcolo{};
        ModPrincipale::Scrittori() = ModPrincipale::ScrittoriRegistratori();
        ImpostazioniUtente::SaltaFileUscita = false;
        ModWin32::CartellaPerUtente = false;
        spreadsheet::RevocaApplicazione();
        if (haTmpdir_) setenv("TMPDIR", tmpdirPrima_.c_str(), 1);
        else unsetenv("TMPDIR");
        ProvaCamma::TearDown();
    }

    // The workbook of a cam type, the first of a new host (so always "Cartel1").
    spreadsheet::Workbook Cartella(int tipo, const OpzioniCamma& o = {}) {
        app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
        cartella = CartellaCamma(app, tipo, o);
        return cartella;
    }
    // A new workbook holding only the sheet "Calcolo " (active), with the cam type
    // in A2 unless it is 0.
    spreadsheet::Worksheet FoglioDiCalcolo(int tipo) {
        cartella = app.Workbooks().Add();
        spreadsheet::Worksheet foglio = cartella.Worksheets().Add("Calcolo ");
        foglio.Select();
        if (tipo != 0) foglio.Range("A2").Value(tipo);
        return foglio;
    }
    spreadsheet::Range Cella(const std::string& indirizzo) const {
        return cartella.Worksheets("Calcolo ").Range(indirizzo);
    }
    // Runs the computation and gives back how it ended.
    ModPrincipale::EsitoCalcolo Calcola() {
        ModPrincipale::CalcolaCamma();
        return ModPrincipale::EsitoUltimoCalcolo;
    }
    std::vector<std::string> Testi() {
        std::vector<std::string> t;
        for (const auto& m : utente->messaggi) t.push_back(m.testo);
        return t;
    }
    // The text of the common error report for an error.
    static std::string Rapporto(int numero, const std::string& descrizione) {
        runtime::StatoErrore e;
        e.Number = numero;
        e.Description = descrizione;
        return ModWin32::TestoErrore(e);
    }
    // Replaces the sampling with a stage of the test. The macro and the file phase
    // are left out too: they read back the rows and point lists that a real
    // sampling makes.
    void DuranteCampionamento(std::function<void(ModPrincipale::ContestoCalcolo&)> fase) {
        ModPrincipale::Fasi().Campionamento = std::move(fase);
        SenzaFasiFinali();
    }
    static void SenzaFasiFinali() {
        ModPrincipale::Fasi().AggiunteMacro = [](ModPrincipale::ContestoCalcolo&) {};
        ModPrincipale::Fasi().FaseFile = [](ModPrincipale::ContestoCalcolo&) {};
    }

    spreadsheet::Application app;
    spreadsheet::Workbook cartella;
    std::vector<std::string> stato;  // every value written into K6, in order
    std::deque<double> ore{1000.0};  // the clock: each reading takes the next, the last one stays

private:
    std::string tmpdirPrima_;
    bool haTmpdir_ = false;
};

} // namespace prova
