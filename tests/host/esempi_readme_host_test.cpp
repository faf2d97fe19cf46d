// The examples of README.md, read from the file itself and run as written, as a
// newcomer types them, in an English and in an Italian locale, and the examples
// of the commands' --help in every language of the host: each ends with status 0.
// An example edited in the README or a help is tested as it then reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/Ambiente.h"
#include "support/Comando.h"
#include "support/Openpyxl.h"

namespace fs = std::filesystem;

namespace {

// A synopsis line less what it shows as optional ("[--force]", "[KEY [VALUE]]")
// and its comment; quotes are kept as they are.
std::string ComeSiDigita(const std::string& riga) {
    std::string comando;
    char virgolette = 0;
    int parentesi = 0;
    for (char c : riga) {
        if (virgolette) {
            if (c == virgolette) virgolette = 0;
        } else if (c == '"' || c == '\'') {
            virgolette = c;
        } else if (c == '#' && parentesi == 0 && (comando.empty() || comando.back() == ' ')) {
            break;
        } else if (c == '[') {
            ++parentesi;
            continue;
        } else if (c == ']') {
            --parentesi;
            continue;
        }
        if (parentesi == 0) comando += c;
    }
    while (!comando.empty() && comando.back() == ' ') comando.pop_back();
    return comando;
}

// The examples of the README's sh blocks: each line of a block of host command
// lines (the comment lines under them aside) alone; any other block whole, as a
// shell runs it; the blocks of the repository's scripts (which build) left out.
std::vector<std::string> Esempi(const std::string& readme) {
    std::vector<std::string> esempi;
    std::istringstream righe(readme);
    std::string riga;
    std::vector<std::string> blocco;
    bool dentro = false;
    while (std::getline(righe, riga)) {
        if (!dentro) {
            dentro = riga == "```sh";
            blocco.clear();
            continue;
        }
        if (riga != "```") {
            blocco.push_back(riga);
            continue;
        }
        dentro = false;
        std::vector<std::string> comandi;
        for (const std::string& r : blocco)
            if (!r.empty() && r[0] != ' ' && r[0] != '#') comandi.push_back(r);
        if (comandi.empty() || comandi.front().rfind("scripts/", 0) == 0) continue;
        const bool soloHost = std::all_of(comandi.begin(), comandi.end(),
                                          [](const std::string& c) { return c.rfind("rotavia ", 0) == 0; });
        if (soloHost) {
            for (const std::string& c : comandi) esempi.push_back(ComeSiDigita(c));
        } else {
            std::string tutto;
            for (const std::string& r : blocco) tutto += r + "\n";
            esempi.push_back(tutto);
        }
    }
    return esempi;
}

// The workbooks an example reads: every name of a .xlsx file in it but the ones it
// writes (after --output or --save-as); a name with "*" stands for two files.
std::set<std::string> CartelleLette(const std::string& esempio) {
    std::set<std::string> scritte, lette;
    const std::regex uscita(R"((--output|--save-as)\s+([^\s"']+\.xlsx))");
    for (std::sregex_iterator it(esempio.begin(), esempio.end(), uscita), fine; it != fine; ++it)
        scritte.insert((*it)[2]);
    const std::regex nome(R"([A-Za-z0-9_./*-]+\.xlsx)");
    for (std::sregex_iterator it(esempio.begin(), esempio.end(), nome), fine; it != fine; ++it) {
        const std::string n = it->str();
        if (scritte.count(n)) continue;
        const std::size_t stella = n.find('*');
        if (stella == std::string::npos) {
            lette.insert(n);
            continue;
        }
        for (const char* al_posto : {"uno", "due"}) lette.insert(std::string(n).replace(stella, 1, al_posto));
    }
    return lette;
}

// The examples of the commands' --help: the lines under "Examples:" that start
// with "rotavia ", as written.
std::vector<std::string> EsempiDellAiuto(const std::string& aiuto) {
    std::vector<std::string> esempi;
    std::istringstream righe(aiuto);
    bool dentro = false;
    for (std::string riga; std::getline(righe, riga);) {
        const std::size_t inizio = riga.find_first_not_of(' ');
        const std::string testo = inizio == std::string::npos ? std::string() : riga.substr(inizio);
        if (testo == "Examples:") {
            dentro = true;
            continue;
        }
        if (!dentro) continue;
        if (testo.rfind("rotavia ", 0) != 0) break;
        esempi.push_back(testo);
    }
    return esempi;
}

class EsempiDelReadme : public ::testing::TestWithParam<const char*> {
protected:
    // The host in the locale of the test, its settings and working folder in the
    // test's folder, `rotavia` on the PATH; the example's own folder is the current one.
    prova::Esito Esegui(const fs::path& qui, const std::string& comandi) const {
        const std::string ambiente =
            "env -u LC_ALL -u LC_MESSAGES -u LANG LANG=" + std::string(GetParam()) +
            " ROTAVIA_CONFIG_DIR=" + prova::Argomento((cartella / "config").string()) +
            " TMPDIR=" + prova::Argomento((cartella / "tmp").string()) +
            " PATH=" + prova::Argomento(fs::path(ROTAVIA_HOST_EXE).parent_path().string()) + ":\"$PATH\"";
        return prova::EseguiComando("cd " + prova::Argomento(qui.string()) + " && " + ambiente + " timeout 600 sh -c " +
                                    prova::Argomento(comandi) + " </dev/null");
    }

    // Each example run as written, in a folder of its own, from settings that only
    // register the add-in, with a plate cam as a newcomer makes it copied wherever
    // it reads a workbook: each ends with status 0 and no word of a failure.
    void OgnunoFunzionaComeScritto(const std::vector<std::string>& esempi) {
        fs::create_directories(cartella / "tmp");
        fs::create_directories(cartella / "base");
        const std::string registra = "rotavia register " + prova::Argomento(ROTAVIA_ADDIN_FILE);
        const prova::Esito fatta = Esegui(cartella / "base", registra + " && rotavia new 2D-polare --output cam.xlsx");
        ASSERT_EQ(fatta.codice, 0) << fatta.uscita;
        const fs::path camma = cartella / "base" / "cam.xlsx";

        for (std::size_t i = 0; i < esempi.size(); ++i) {
            const std::string& esempio = esempi[i];
            SCOPED_TRACE(esempio);
            const fs::path qui = cartella / ("esempio" + std::to_string(i));
            fs::create_directories(qui);
            fs::remove_all(cartella / "config");
            ASSERT_EQ(Esegui(qui, registra).codice, 0);
            for (const std::string& nome : CartelleLette(esempio)) {
                fs::create_directories((qui / nome).parent_path());
                fs::copy_file(camma, qui / nome);
            }
            const prova::Esito r = Esegui(qui, esempio);
            EXPECT_EQ(r.codice, 0) << r.uscita;
            for (const char* fallimento : {"no command \"", "Nothing was run", "nothing saved", "left as it was"})
                EXPECT_EQ(r.uscita.find(fallimento), std::string::npos) << r.uscita;
        }
    }

    prova::CartellaProvvisoria provvisoria{"rotavia-prova-readme"};
    const fs::path& cartella = *provvisoria;
};

TEST_P(EsempiDelReadme, OgniEsempioFunzionaComeScritto) {
    const std::vector<std::string> esempi = Esempi(prova::ContenutoFile(fs::path(ROTAVIA_SOURCE_DIR) / "README.md"));
    // The README shows the host's commands by example: none found means the reading failed.
    ASSERT_GE(esempi.size(), 10u);
    ASSERT_TRUE(std::any_of(esempi.begin(), esempi.end(),
                            [](const std::string& e) { return e.rfind("rotavia run ", 0) == 0; }));
    OgnunoFunzionaComeScritto(esempi);
}

INSTANTIATE_TEST_SUITE_P(Locale, EsempiDelReadme, ::testing::Values("en_US.UTF-8", "it_IT.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

// The examples of every command's --help, as the help of that language shows them,
// in each language of the host.
class EsempiDellAiutoDeiComandi : public EsempiDelReadme {};

TEST_P(EsempiDellAiutoDeiComandi, OgniEsempioFunzionaComeScritto) {
    fs::create_directories(cartella / "aiuto");
    std::vector<std::string> esempi;
    for (const char* comando : {"start", "register", "unregister", "addins", "commands", "run", "macro", "settings",
                                "new", "compute", "demo"}) {
        const prova::Esito aiuto = Esegui(cartella / "aiuto", std::string("rotavia ") + comando + " --help");
        ASSERT_EQ(aiuto.codice, 0) << aiuto.uscita;
        for (std::string& e : EsempiDellAiuto(aiuto.uscita)) esempi.push_back(std::move(e));
    }
    // How run names a command by id, by label and by a menu or toolbar path is shown by example.
    ASSERT_TRUE(std::any_of(esempi.begin(), esempi.end(),
                            [](const std::string& e) { return e.find("\"Rotavia/") != std::string::npos; }));
    ASSERT_TRUE(std::any_of(esempi.begin(), esempi.end(),
                            [](const std::string& e) { return e.find("\"Rotavia (icone)/") != std::string::npos; }));
    OgnunoFunzionaComeScritto(esempi);
}

// The template whose command opens a dialog is named by new's help, with a script
// of answers and the command that reads it: both, as the help shows them (the
// lines indented by six blanks), make the workbook in a batch run, the law table
// written by the dialog.
TEST_P(EsempiDellAiutoDeiComandi, IlModelloCheApreUnDialogoSiFaComeDiceLAiuto) {
    const fs::path qui = cartella / "dialogo";
    fs::create_directories(cartella / "tmp");
    fs::create_directories(qui);
    ASSERT_EQ(Esegui(qui, "rotavia register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    const prova::Esito aiuto = Esegui(qui, "rotavia new --help");
    ASSERT_EQ(aiuto.codice, 0) << aiuto.uscita;
    EXPECT_NE(aiuto.uscita.find("  cinema-inv  opens the motion-law editor"), std::string::npos) << aiuto.uscita;
    std::string script, comando;
    std::istringstream righe(aiuto.uscita);
    for (std::string riga; std::getline(righe, riga);) {
        if (riga.rfind("      ", 0) != 0 || riga.size() < 7 || riga[6] == ' ') continue;
        const std::string testo = riga.substr(6);
        if (testo.rfind("rotavia ", 0) == 0) comando = testo;
        else script += testo + "\n";
    }
    ASSERT_NE(script.find("form FormLeggi\n"), std::string::npos) << aiuto.uscita;
    const std::size_t file = comando.find(" --answers FILE ");
    ASSERT_NE(file, std::string::npos) << aiuto.uscita;
    std::ofstream(qui / "risposte.txt") << script;
    const prova::Esito r = Esegui(qui, comando.replace(file, 16, " --answers risposte.txt "));
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_EQ(prova::CellaDaOpenpyxl((qui / "inv.xlsx").string(), "Calcolo ", "E28"), "cicloidale");
    EXPECT_EQ(prova::CellaDaOpenpyxl((qui / "inv.xlsx").string(), "Calcolo ", "D28"), "-30");
}

INSTANTIATE_TEST_SUITE_P(Locale, EsempiDellAiutoDeiComandi,
                         ::testing::Values("en_US.UTF-8", "it_IT.UTF-8", "de_DE.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

} // namespace
