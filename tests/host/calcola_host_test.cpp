// "rotavia compute": a cam workbook computed and saved; anything that is not a cam
// workbook, and a computation that does not end normally, leave the file as it was
// (status 2 for a file that cannot be a workbook, 1 otherwise).
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/spreadsheet/Spreadsheet.h"
#include "support/Ambiente.h"
#include "support/CartelleCamma.h"
#include "support/Comando.h"
#include "support/Openpyxl.h"

namespace fs = std::filesystem;

namespace {

class CalcolaDallHost : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sotto : {"config", "tmp"}) fs::create_directories(cartella / sotto);
        ASSERT_EQ(Esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    }
    prova::Esito Esegui(const std::string& argomenti) const {
        return prova::EseguiComando("LC_ALL=it_IT.UTF-8 ROTAVIA_CONFIG_DIR=" + prova::Argomento((cartella / "config").string()) +
                                    " TMPDIR=" + prova::Argomento((cartella / "tmp").string()) + " " +
                                    prova::Argomento(ROTAVIA_HOST_EXE) + " " + argomenti + " </dev/null");
    }
    // A plate cam workbook saved at nome, with the cells given.
    fs::path Piana(const std::string& nome, const prova::Celle& celle = {}) const {
        const fs::path file = cartella / nome;
        prova::SalvaPiana(file.string(), celle);
        return file;
    }
    fs::path Risposte(const std::string& testo) const {
        const fs::path file = cartella / "risposte.txt";
        std::ofstream(file) << testo;
        return file;
    }

    prova::CartellaProvvisoria provvisoria{"rotavia-prova-calcola"};
    const fs::path& cartella = *provvisoria;
};

TEST_F(CalcolaDallHost, UnaCammaCalcolataESalvata) {
    const fs::path file = Piana("camma.xlsx");
    const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()));
    ASSERT_EQ(r.codice, 0) << r.uscita;
    EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "K6"), "-");
    EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "K9"), "0");
    // Beside the workbook, by the output path rule ("camma.xlsx" less four characters).
    EXPECT_TRUE(fs::exists(cartella / "camma..nc"));
    EXPECT_TRUE(fs::exists(cartella / "camma..dxf"));
}

// Formulas the engine cannot compute, on a check sheet beside the cam: the
// computation ends as it would without them, and one line says how many keep
// their saved results and which is the first, however many recalculations met them.
TEST_F(CalcolaDallHost, LeFormuleCheIlMotoreNonCalcolaSonoDette) {
    const fs::path file = cartella / "verifica.xlsx";
    {
        auto app = spreadsheet::Application::Nuova();
        auto wb = prova::CartellaCamma(app, 5);
        auto verifica = wb.Worksheets().Add("Verifica");
        verifica.Range("A1").Formula("=COUNTIF('Calcolo '!K9:K400,\">0\")");
        verifica.Range("A2").Formula("=VLOOKUP(90,'Calcolo '!K9:L400,2)");
        verifica.Range("B1").Formula("=A1+A2");
        wb.SaveAs(file.string());
    }
    const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()));
    EXPECT_EQ(r.codice, 0) << r.uscita;
    const std::string riga =
        "rotavia: 2 formulas the engine cannot compute keep their saved results, and the formulas that read them "
        "are computed from those; the first: Verifica!A1 (the function COUNTIF)\n";
    const std::size_t dove = r.uscita.find(riga);
    EXPECT_NE(dove, std::string::npos) << r.uscita;
    EXPECT_EQ(r.uscita.find("engine cannot compute", dove + riga.size()), std::string::npos) << r.uscita;
    // Without them, not a word.
    const prova::Esito senza = Esegui("compute " + prova::Argomento(Piana("camma.xlsx").string()));
    EXPECT_EQ(senza.codice, 0) << senza.uscita;
    EXPECT_EQ(senza.uscita.find("engine cannot compute"), std::string::npos) << senza.uscita;
}

TEST_F(CalcolaDallHost, IngressiErratiLascianoIlFileComEra) {
    fs::create_directory(cartella / "una cartella.xlsx");
    std::ofstream(cartella / "testo.xlsx") << "non sono una cartella di lavoro";
    {
        auto app = spreadsheet::Application::Nuova();
        app.Workbooks().Add().SaveAs((cartella / "senza calcolo.xlsx").string());
    }
    Piana("testo in AB4.xlsx", {{"AB4", "settanta"}});
    Piana("tipo indefinito.xlsx", {{"A2", 3.0}});
    Piana("prima legge vuota.xlsx", {{"E27", ""}});
    Piana("prima legge fine.xlsx", {{"E27", "fine"}});
    struct Caso {
        const char* file;
        const char* risposte;
        int codice;  // 2: the file named cannot be a workbook, nothing run
        const char* messaggio;
    };
    const Caso casi[] = {
        {"manca.xlsx", "", 2, "no such workbook file"},
        {"una cartella.xlsx", "", 2, "is a folder"},
        {"testo.xlsx", "", 2, "is not a workbook file"},
        {"senza calcolo.xlsx", "", 1, "has no sheet \"Calcolo \""},
        // The run's own report is answered; the host then says how the run ended.
        {"testo in AB4.xlsx", "msgbox ok\n", 1, "did not end normally (UscitaErrore)"},
        // Not a cam: one box, then the run stops early.
        {"tipo indefinito.xlsx", "msgbox ok\n", 1, "did not end normally (ArrestoAnticipato)"},
        // A table without a first law: refused naming the cell, before any output.
        {"prima legge vuota.xlsx", "msgbox ok\n", 1, "E27: cella vuota"},
        {"prima legge fine.xlsx", "msgbox ok\n", 1, "E27 = fine"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.file);
        const fs::path file = cartella / caso.file;
        const std::string prima = fs::is_regular_file(file) ? prova::ContenutoFile(file) : "";
        const fs::file_time_type ora = fs::is_regular_file(file) ? fs::last_write_time(file) : fs::file_time_type{};
        std::string argomenti = "compute " + prova::Argomento(file.string());
        if (*caso.risposte) argomenti += " --answers " + prova::Argomento(Risposte(caso.risposte).string());
        const prova::Esito r = Esegui(argomenti);
        EXPECT_EQ(r.codice, caso.codice) << r.uscita;
        EXPECT_NE(r.uscita.find(caso.messaggio), std::string::npos) << r.uscita;
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(prova::ContenutoFile(file), prima);
            EXPECT_EQ(fs::last_write_time(file), ora);
        }
    }
    EXPECT_TRUE(fs::is_directory(cartella / "una cartella.xlsx"));
    EXPECT_FALSE(fs::exists(cartella / "manca.xlsx"));
    for (const char* uscita : {"prima legge vuota..nc", "prima legge vuota._UG.dat", "prima legge fine..nc"})
        EXPECT_FALSE(fs::exists(cartella / uscita)) << uscita;
}

// A law that the computation cannot evaluate (a typo in its name) ends it through
// its error exit, whichever row holds it: a box in the add-in's language names the
// cell and its text, the status is 1, and the workbook and every file of the
// earlier run stay as they were, byte for byte.
TEST_F(CalcolaDallHost, UnaLeggeIgnotaNonSostituisceNulla) {
    const fs::path file = Piana("camma.xlsx");
    ASSERT_EQ(Esegui("compute " + prova::Argomento(file.string())).codice, 0);
    auto tutti = [&] {
        std::map<std::string, std::string> f;
        for (const auto& voce : fs::recursive_directory_iterator(cartella))
            if (voce.is_regular_file() && voce.path().filename() != ".rotavia-lock" &&
                voce.path().parent_path() != cartella / "config")
                f[voce.path().string()] = prova::ContenutoFile(voce.path());
        return f;
    };
    struct Caso {
        const char* cella;
        const char* lingua;
        const char* detto;
    };
    const fs::path risposte = Risposte("msgbox ok\n");
    const Caso casi[] = {
        {"E27", "it", "Calcolo interrotto: legge di moto non definita\nE27 = sinusoidale modificatissima"},
        {"E29", "en", "Calculation stopped: motion law not defined\nE29 = sinusoidale modificatissima"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.cella);
        {
            auto app = spreadsheet::Application::Nuova();
            auto wb = app.Workbooks().Open(file.string());
            auto foglio = wb.Worksheets("Calcolo ");
            // The template's laws, then the typo.
            foglio.Range("E27").Value("cicloidale");
            foglio.Range("E29").Value("cicloidale");
            foglio.Range(caso.cella).Value("sinusoidale modificatissima");
            wb.Save();
        }
        const auto prima = tutti();
        const prova::Esito r = Esegui("compute " + prova::Argomento(file.string()) + " --lang " + caso.lingua +
                                      " --answers " + prova::Argomento(risposte.string()));
        EXPECT_EQ(r.codice, 1) << r.uscita;
        EXPECT_NE(r.uscita.find(caso.detto), std::string::npos) << r.uscita;
        EXPECT_NE(r.uscita.find("did not end normally (UscitaErrore); nothing saved"), std::string::npos) << r.uscita;
        EXPECT_EQ(r.uscita.find("motion curve"), std::string::npos) << r.uscita;
        EXPECT_EQ(tutti(), prima);
    }
}

// Workbooks of the templates that are not cams have a sheet "Calcolo " but no cam
// type: the run shows "Tipo camma non definito" alone (the script answers one box
// only, so a second one would fail it), writes nothing and leaves the file alone.
TEST_F(CalcolaDallHost, ModelliCheNonSonoCamme) {
    for (const char* modello : {"manovellismo_spinta", "Hertz_2cilindri"}) {
        SCOPED_TRACE(modello);
        const fs::path file = cartella / (std::string(modello) + ".xlsx");
        ASSERT_EQ(Esegui(std::string("new ") + modello + " --output " + prova::Argomento(file.string())).codice, 0);
        const std::string prima = prova::ContenutoFile(file);
        const auto accanto = [&] {
            std::vector<std::string> nomi;
            for (const auto& voce : fs::directory_iterator(cartella)) nomi.push_back(voce.path().filename().string());
            std::sort(nomi.begin(), nomi.end());
            return nomi;
        };
        const fs::path risposte = Risposte("msgbox ok\n");
        const std::vector<std::string> filePrima = accanto();
        const prova::Esito r =
            Esegui("compute " + prova::Argomento(file.string()) + " --answers " + prova::Argomento(risposte.string()));
        EXPECT_EQ(r.codice, 1) << r.uscita;
        EXPECT_NE(r.uscita.find("did not end normally (ArrestoAnticipato)"), std::string::npos) << r.uscita;
        EXPECT_EQ(r.uscita.find("Division by zero"), std::string::npos) << r.uscita;
        EXPECT_EQ(prova::ContenutoFile(file), prima);
        EXPECT_EQ(accanto(), filePrima);
    }
}

} // namespace
