// The host as a user runs the add-in's commands from the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/spreadsheet/Spreadsheet.h"
#include "support/Ambiente.h"
#include "support/Comando.h"
#include "support/Openpyxl.h"

namespace fs = std::filesystem;

namespace {

class ComandiHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Esegui(std::string("register ") + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
        // A plate-cam workbook with its sheet "Calcolo ".
        file = cartella / "camma.xlsx";
        auto app = spreadsheet::Application::Nuova();
        auto wb = app.Workbooks().Add();
        wb.Worksheets().Add("Calcolo ").Range("A2").Value(5);
        wb.SaveAs(file.string());
        risposte = cartella / "risposte.txt";
        std::ofstream(risposte) << "# nothing to answer\n";
    }
    prova::Esito Esegui(const std::string& argomenti) {
        return prova::EseguiComando("ROTAVIA_CONFIG_DIR=" + prova::Argomento(cartella.string()) +
                                    " TMPDIR=" + prova::Argomento(cartella.string()) + " " +
                                    prova::Argomento(ROTAVIA_HOST_EXE) + " " + argomenti + " </dev/null");
    }
    std::string Impostazioni() { return prova::ContenutoFile(cartella / "Rotavia.ini"); }

    prova::CartellaProvvisoria provvisoria{"rotavia-prova-host"};
    const fs::path& cartella = *provvisoria;
    fs::path file, risposte;
};

TEST_F(ComandiHost, ElencoDeiComandiNellaLinguaDellAddIn) {
    struct Caso { std::string lingua, opzione; std::vector<std::string> righe; };
    const Caso casi[] = {
        {"", "--lang en",
         {"Button101\tROTAVIA/Principale/New/Plate cam\tRibbon101\n", "Button203\tROTAVIA/Principale/Calculate\tRibbon203\n",
          "CheckBox1\tROTAVIA/Principale/Applica fasi\tCheckBox1_onAction\tcheck box, off\n",
          "Button602\tROTAVIA/Utente/Language/English\tRibbon602\n"}},
        {"", "--lang it",
         {"Button101\tROTAVIA/Principale/Nuova camma/Piana, a disco\tRibbon101\n",
          "Button203\tROTAVIA/Principale/Ricalcola Excel\tRibbon203\n"}},
        {"", "", {"Button203\tROTAVIA/Principale/Ricalcola Excel\tRibbon203\n"}},
        {"3", "--lang en", {"Button201\tROTAVIA/Principale/Bewegungs\tRibbon201\n",
                            "Button202\tROTAVIA/Principale/Dati camma\tRibbon202\n",
                            "Button101\tROTAVIA/Principale/Neu/Piana, a disco\tRibbon101\n"}},
        {"2", "--lang it", {"Button203\tROTAVIA/Principale/Calculate\tRibbon203\n"}},
    };
    for (const Caso& c : casi) {
        ASSERT_EQ(Esegui("settings Lingua " + (c.lingua.empty() ? std::string("0") : c.lingua)).codice, 0);
        const prova::Esito r = Esegui("commands " + c.opzione);
        EXPECT_EQ(r.codice, 0) << r.uscita;
        for (const std::string& riga : c.righe) EXPECT_NE(r.uscita.find(riga), std::string::npos) << riga << r.uscita;
    }
}

TEST_F(ComandiHost, RicalcolaScriveLaLinguaESalva) {
    const prova::Esito r = Esegui("run --workbook " + prova::Argomento(file.string()) + " --answers " +
                                  prova::Argomento(risposte.string()) + " --lang en \"Calculate\"");
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "I69"), "2");
    EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "A2"), "5");
}

// Usage errors: a clear message, status 2, nothing run or saved.
TEST_F(ComandiHost, ErroriDUso) {
    const std::string w = " --workbook " + prova::Argomento(file.string());
    std::ofstream(cartella / "rotto.txt") << "salta in alto\n";
    struct Caso { std::string argomenti, messaggio; };
    const Caso casi[] = {
        {"run" + w + " \"Ricalcola Excel\" \"Ricalcola tutto\"", "no command \"Ricalcola tutto\""},
        {"run" + w + " Calculate", "no command \"Calculate\""},
        {"run" + w, "COMMAND is required"},
        {"run --workbook " + prova::Argomento((cartella / "manca.xlsx").string()) + " Button203", "manca.xlsx"},
        {"run" + w + " --answers " + prova::Argomento((cartella / "manca.txt").string()) + " Button203", "manca.txt"},
        {"run" + w + " --answers " + prova::Argomento((cartella / "rotto.txt").string()) + " Button203", "salta"},
        {"run" + w + " --lang fr Button203", "fr"},
        {"run" + w + " --save-as x.xlsx --no-save Button203", "excludes"},
        {"macro RotaviaCalcola" + w, "no method \"RotaviaCalcola\""},
        {"macro RotaviaRiCalcola --class Rotavia.Nessuna" + w, "Rotavia.Nessuna is not registered"},
        {"rotola", "rotola"},
    };
    const std::string originale = prova::ContenutoFile(file);
    for (const Caso& c : casi) {
        const prova::Esito r = Esegui(c.argomenti);
        EXPECT_EQ(r.codice, 2) << c.argomenti << "\n" << r.uscita;
        EXPECT_NE(r.uscita.find(c.messaggio), std::string::npos) << c.argomenti << "\n" << r.uscita;
        EXPECT_EQ(r.uscita.find("not built yet"), std::string::npos) << c.argomenti << ": nothing runs\n" << r.uscita;
        EXPECT_EQ(prova::ContenutoFile(file), originale) << c.argomenti;
    }
}

TEST_F(ComandiHost, MacroComeLaChiamaUnaCartella) {
    const prova::Esito r = Esegui("macro RotaviaRiCalcola --save-as " +
                                  prova::Argomento((cartella / "copia.xlsx").string()) + " --workbook " +
                                  prova::Argomento(file.string()));
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_EQ(prova::CellaDaOpenpyxl((cartella / "copia.xlsx").string(), "Calcolo ", "A2"), "5");
}

TEST_F(ComandiHost, ImpostazioniControllate) {
    struct Caso { std::string argomenti; int codice; std::string chiave, valore; };
    const std::string esistente = (cartella / "modelli").string();
    fs::create_directory(esistente);
    const Caso casi[] = {
        {"settings ndecimali 17", 2, "ndecimali", ""},
        {"settings ndecimali -1", 2, "ndecimali", ""},
        {"settings ndecimali 5.0", 2, "ndecimali", ""},
        {"settings ndecimali ''", 2, "ndecimali", ""},
        {"settings ndecimali 16", 0, "ndecimali", "16"},
        {"settings ndecimali 0", 0, "ndecimali", "0"},
        {"settings Lingua 4", 2, "Lingua", ""},
        {"settings lingua 3", 0, "Lingua", "3"},
        {"settings DirXLT " + prova::Argomento((cartella / "manca").string()), 2, "DirXLT", ""},
        {"settings DirXLT " + prova::Argomento(esistente + "/"), 0, "DirXLT", esistente},
        {"settings dirArch " + prova::Argomento((cartella / "risposte.txt").string()), 2, "dirArch", ""},
        {"settings colore 3", 2, "", ""},
    };
    for (const Caso& c : casi) {
        const std::string prima = Impostazioni();
        const prova::Esito r = Esegui(c.argomenti);
        EXPECT_EQ(r.codice, c.codice) << c.argomenti << "\n" << r.uscita;
        if (c.codice != 0) {
            EXPECT_EQ(Impostazioni(), prima) << c.argomenti;
            continue;
        }
        EXPECT_NE(Impostazioni().find(c.chiave + "=" + c.valore + "\n"), std::string::npos) << Impostazioni();
        const prova::Esito letta = Esegui("settings " + c.chiave);
        EXPECT_EQ(letta.uscita, c.chiave + "\t" + c.valore + "\n");
    }
    EXPECT_NE(Esegui("settings").uscita.find("dirArch\t(not set"), std::string::npos);
}

TEST_F(ComandiHost, OgniComandoHaLaSuaGuida) {
    for (const char* comando : {"", "start", "register", "unregister", "addins", "commands", "run", "macro",
                                "settings", "new", "compute"}) {
        const prova::Esito r = Esegui(std::string(comando) + " --help");
        EXPECT_EQ(r.codice, 0) << comando;
        EXPECT_NE(r.uscita.find("Usage:"), std::string::npos) << comando << r.uscita;
    }
}

} // namespace
