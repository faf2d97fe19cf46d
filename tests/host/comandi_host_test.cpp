// The host as a user runs the add-in's commands from the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/spreadsheet/Spreadsheet.h"
#include "support/Ambiente.h"
#include "support/CartelleCamma.h"
#include "support/Comando.h"
#include "support/Openpyxl.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary folder that serves both as the host's configuration folder and
// as its TMPDIR, so settings and command bars written by one test never reach another.
class ComandiHost : public ::testing::Test {
protected:
    // The add-in is registered before anything else; a failed assertion here ends the test before
    // the workbook or the answers file exists.
    void SetUp() override {
        ASSERT_EQ(Esegui(std::string("register ") + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
        // A plate-cam workbook whose computation ends normally: a run that stops
        // early saves nothing.
        file = cartella / "camma.xlsx";
        auto app = spreadsheet::Application::Nuova();
        // Every test starts from these same saved bytes; several tests later expect "5" in A2 of
        // "Calcolo " after a run has saved the workbook.
        prova::CartellaCamma(app, 5).SaveAs(file.string());
        risposte = cartella / "risposte.txt";
        // The answers file holds only a comment line, so it answers nothing; a run that opens no
        // box still completes with it.
        std::ofstream(risposte) << "# nothing to answer\n";
    }
    // Every run gets an Italian locale, the temporary folder as configuration and working folder,
    // and stdin from /dev/null so the host cannot wait on a terminal. The arguments are pasted in
    // unquoted, so callers quote paths and labels with prova::Argomento.
    prova::Esito Esegui(const std::string& argomenti) {
        return prova::EseguiComando("LC_ALL=it_IT.UTF-8 ROTAVIA_CONFIG_DIR=" + prova::Argomento(cartella.string()) +
                                    " TMPDIR=" + prova::Argomento(cartella.string()) + " " +
                                    prova::Argomento(ROTAVIA_HOST_EXE) + " " + argomenti + " </dev/null");
    }
    // Rotavia.ini is read from the folder that Esegui passes as ROTAVIA_CONFIG_DIR.
    std::string Impostazioni() { return prova::ContenutoFile(cartella / "Rotavia.ini"); }

    // Members are initialised in declaration order, so provvisoria must stay above cartella; the
    // reference would otherwise bind to an object not yet built.
    prova::CartellaProvvisoria provvisoria{"rotavia-prova-host"};
    const fs::path& cartella = *provvisoria;
    // Both paths are filled in by SetUp, not here.
    fs::path file, risposte;
};

TEST_F(ComandiHost, ElencoDeiComandiNellaLinguaDellAddIn) {
    // lingua is the stored Lingua setting, where empty means "0", opzione is the command-line
    // flag, and righe are lines that must appear: id, menu path and handler separated by tabs,
    // plus the state for a check box.
    struct Caso { std::string lingua, opzione; std::vector<std::string> righe; };
    // The cases show that a nonzero stored setting wins over --lang. With Lingua 0, "--lang en"
    // gives "Calculate" and "--lang it" or no flag gives "Ricalcola Excel". With Lingua 2, "--lang
    // it" still gives "Calculate", and Lingua 3 gives "Bewegungs" and "Neu".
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
        // Lingua is written on every pass because settings persist in Rotavia.ini between runs; a
        // case that skipped this would inherit the previous case's language.
        ASSERT_EQ(Esegui("settings Lingua " + (c.lingua.empty() ? std::string("0") : c.lingua)).codice, 0);
        const prova::Esito r = Esegui("commands " + c.opzione);
        EXPECT_EQ(r.codice, 0) << r.uscita;
        // Only containment is checked, so neither the order of lines nor any extra lines affect
        // the result.
        for (const std::string& riga : c.righe) EXPECT_NE(r.uscita.find(riga), std::string::npos) << riga << r.uscita;
    }
}

TEST_F(ComandiHost, RicalcolaScriveLaLinguaESalva) {
    const prova::Esito r = Esegui("run --workbook " + prova::Argomento(file.string()) + " --answers " +
                                  prova::Argomento(risposte.string()) + " --lang en \"Calculate\"");
    EXPECT_EQ(r.codice, 0) << r.uscita;
    // I69 holds the run's language: "2" after --lang en and "1" in Italian, as the later tests
    // also expect.
    EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "I69"), "2");
    // A2 still reads "5" from a file that was saved, not left as set up.
    EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "A2"), "5");
}

// Usage errors: a clear message, status 2, nothing run or saved.
TEST_F(ComandiHost, ErroriDUso) {
    // The leading space lets w be appended directly after the subcommand.
    const std::string w = " --workbook " + prova::Argomento(file.string());
    // This answers file cannot be parsed; its own text, "salta", must appear in the refusal.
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
        {"new Sconosciuto --output " + prova::Argomento((cartella / "x.xlsx").string()), "no template \"Sconosciuto\""},
        {"new 2D-polare", "--output is required"},
        {"run" + w + " \"Rotavia/Nuova camma\"", "no command \"Rotavia/Nuova camma\""},
        {"run" + w + " \"Nuova camma/Coclea/Rotavia\"", "no command"},
        {"new 2D-polare --lang fr --output " + prova::Argomento((cartella / "x.xlsx").string()), "fr"},
        {"rotola", "rotola"},
        // The host's own options before a command that does not read them there.
        {"--answers " + prova::Argomento(risposte.string()) + " compute " + prova::Argomento(file.string()),
         "the option --answers is given before the command compute"},
        {"--lang en run" + w + " Button203", "the option --lang is given before the command run"},
        {"--workbook " + prova::Argomento(file.string()) + " macro RotaviaRiCalcola" + w,
         "the option --workbook is given before the command macro"},
        {"--cad SolidEdge --cad-record " + prova::Argomento((cartella / "rec").string()) + " run" + w + " Button203",
         "is given before the command run"},
        {"--lang en settings Lingua 2", "the option --lang is given before the command settings"},
        {"--answers " + prova::Argomento(risposte.string()) + " start --answers " + prova::Argomento(risposte.string()),
         "the option --answers is given before the command start, and again after it"},
    };
    // The original bytes are taken once, so a case that did save would also fail the comparison in
    // every later case.
    const std::string originale = prova::ContenutoFile(file);
    for (const Caso& c : casi) {
        const prova::Esito r = Esegui(c.argomenti);
        EXPECT_EQ(r.codice, 2) << c.argomenti << "\n" << r.uscita;
        EXPECT_NE(r.uscita.find(c.messaggio), std::string::npos) << c.argomenti << "\n" << r.uscita;
        // "not built yet" must not appear in any output; the test reads its absence as proof that
        // no command ran.
        EXPECT_EQ(r.uscita.find("not built yet"), std::string::npos) << c.argomenti << ": nothing runs\n" << r.uscita;
        EXPECT_EQ(prova::ContenutoFile(file), originale) << c.argomenti;
    }
}

// A new user makes a plate-cam workbook from its template, then computes it.
TEST_F(ComandiHost, NuovaCartellaDaUnModello) {
    const fs::path cam = cartella / "cam.xlsx";
    const std::string modello = std::string(ROTAVIA_MODELLI_XLTX) + "/2D-polare.xltx";
    prova::Esito r = Esegui("new \"Piana, a disco\" --output " + prova::Argomento(cam.string()));
    ASSERT_EQ(r.codice, 0) << r.uscita;
    // Template cells must arrive unchanged in the new workbook.
    for (const char* cella : {"A2", "H9", "C27", "E27"})
        EXPECT_EQ(prova::CellaDaOpenpyxl(cam.string(), "Calcolo ", cella),
                  prova::CellaDaOpenpyxl(modello, "Calcolo ", cella)) << cella;
    // "1" in I69 is the Italian language, the default when no --lang is given and Lingua is unset.
    EXPECT_EQ(prova::CellaDaOpenpyxl(cam.string(), "Calcolo ", "I69"), "1");

    // An existing file is kept unless it is to be replaced.
    const std::string salvato = prova::ContenutoFile(cam);
    // Without --force an existing output is refused with status 2 and its bytes stay the same.
    r = Esegui("new 2D-polare --lang en --output " + prova::Argomento(cam.string()));
    EXPECT_EQ(r.codice, 2) << r.uscita;
    EXPECT_NE(r.uscita.find("exists and is kept"), std::string::npos) << r.uscita;
    EXPECT_EQ(prova::ContenutoFile(cam), salvato);
    r = Esegui("new 2D-polare --lang en --force --output " + prova::Argomento(cam.string()));
    EXPECT_EQ(r.codice, 0) << r.uscita;
    // --force replaces the file, and I69 becomes "2" because this run used --lang en.
    EXPECT_EQ(prova::CellaDaOpenpyxl(cam.string(), "Calcolo ", "I69"), "2");

    // The computation runs on it from start to end.
    r = Esegui("run --workbook " + prova::Argomento(cam.string()) + " --answers " +
               prova::Argomento(risposte.string()) + " \"Ricalcola Excel\"");
    EXPECT_EQ(r.codice, 0) << r.uscita;
    // The test takes "-" in K6 as the mark that the computation ran to its end.
    EXPECT_EQ(prova::CellaDaOpenpyxl(cam.string(), "Calcolo ", "K6"), "-") << r.uscita;
}

// A cam developed on a cylinder made from its template and computed as made: the
// development's DXF is written beside the workbook, and no box stops the run (the
// user's script answers none).
TEST_F(ComandiHost, CilindricaOscillanteDalModelloCalcolataComeFatta) {
    const fs::path cam = cartella / "oscillante.xlsx";
    prova::Esito r = Esegui("new cilindrica_oscillante --output " + prova::Argomento(cam.string()));
    ASSERT_EQ(r.codice, 0) << r.uscita;
    // Run from the workbook's folder: a bare name there is beside the workbook
    // whichever folder a relative path is taken from.
    r = prova::EseguiComando("cd " + prova::Argomento(cartella.string()) + " && ROTAVIA_CONFIG_DIR=" +
                             prova::Argomento(cartella.string()) + " TMPDIR=" + prova::Argomento(cartella.string()) +
                             " " + prova::Argomento(ROTAVIA_HOST_EXE) + " run --workbook " +
                             prova::Argomento(cam.string()) + " --answers " + prova::Argomento(risposte.string()) +
                             " --lang it \"Ricalcola Excel\" </dev/null");
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_EQ(prova::CellaDaOpenpyxl(cam.string(), "Calcolo ", "K6"), "-") << r.uscita;
    // The DXF's bare name comes from the template, so it must land beside the workbook whichever
    // folder a relative name is taken from.
    const fs::path dxf = cartella / "sviluppo.dxf";
    ASSERT_TRUE(fs::is_regular_file(dxf)) << r.uscita;
    EXPECT_NE(prova::ContenutoFile(dxf).find("LINE"), std::string::npos);
}

// How many lines of the text begin with the given one.
long Righe(const std::string& testo, const std::string& inizio) {
    long n = 0;
    std::istringstream righe(testo);
    // rfind(inizio, 0) == 0 is a starts-with test, and the bool adds 0 or 1. For "a\tb\nab\n" with
    // prefix "a\t" the count is 1; an empty prefix counts every line.
    for (std::string riga; std::getline(righe, riga);) n += riga.rfind(inizio, 0) == 0;
    return n;
}

// The host keeps its command bars from one run to the next: the add-in finds and
// replaces its toolbar (where the user docked it) and its popup; a damaged file
// of bars gives the host's own bars and a message.
TEST_F(ComandiHost, BarreTraUnAvvioELAltro) {
    // This local file shadows the fixture's workbook path and names the command-bar XML kept in
    // the configuration folder.
    const fs::path file = cartella / "BarreComandi.xml";
    prova::Esito r = Esegui("commands");
    ASSERT_EQ(r.codice, 0) << r.uscita;
    EXPECT_NE(r.uscita.find("no command bars kept yet"), std::string::npos) << r.uscita;
    // On the first listing, with no bar file yet, the Rotavia menu's items appear exactly once.
    EXPECT_EQ(Righe(r.uscita, "menu\tbutton\tRotavia/Nuova camma/Piana, a disco\tenabled"), 1) << r.uscita;
    EXPECT_EQ(Righe(r.uscita, "menu\tbutton\tRotavia/Lingua/Italiano\tenabled\tticked"), 1) << r.uscita;
    std::string barre = prova::ContenutoFile(file);
    // The first run saved the toolbar at position 4; the ASSERT guards the replace below, which
    // throws out_of_range on npos.
    const std::string mobile = "nome=\"Rotavia (icone)\" posizione=\"4\"";
    ASSERT_NE(barre.find(mobile), std::string::npos) << barre;
    barre.replace(barre.find(mobile), mobile.size(), "nome=\"Rotavia (icone)\" posizione=\"0\"");
    // Rewriting the position to 0 stands for the user docking the toolbar elsewhere.
    std::ofstream(file) << barre;
    // In both languages the add-in must find its own toolbar and popup in the kept file and
    // replace them, not add a second one, leaving position 0 untouched.
    for (const char* lingua : {"it", "en"}) {
        r = Esegui(std::string("commands --lang ") + lingua);
        EXPECT_EQ(r.codice, 0) << r.uscita;
        EXPECT_EQ(r.uscita.find("cannot be read"), std::string::npos) << r.uscita;
        EXPECT_EQ(Righe(r.uscita, "toolbar\tbutton\tRotavia (icone)/Leggi di moto\t"), 1) << r.uscita;
        EXPECT_EQ(Righe(r.uscita, "menu\tpopup\tRotavia\t"), 1) << r.uscita;
        EXPECT_NE(prova::ContenutoFile(file).find("nome=\"Rotavia (icone)\" posizione=\"0\""), std::string::npos)
            << "the toolbar stays where the user put it";
    }
    // The first text is cut-off XML; the second is well formed but lists a bar "x". Both are
    // refused whole: a message, the host's own bars, and no button under "x/".
    for (const char* guasto : {"<barreComandi><barra nome='x'",
                               "<barreComandi><barra nome='x' posizione='9' abilitata='1' visibile='1'/></barreComandi>"}) {
        std::ofstream(file) << guasto;
        r = Esegui("commands");
        EXPECT_EQ(r.codice, 0) << r.uscita;
        EXPECT_NE(r.uscita.find("the command-bar file " + file.string() + " cannot be read"), std::string::npos)
            << r.uscita;
        EXPECT_EQ(Righe(r.uscita, "toolbar\tbutton\tRotavia (icone)/Leggi di moto\t"), 1) << r.uscita;
        EXPECT_EQ(Righe(r.uscita, "menu\tpopup\tRotavia\t"), 1) << r.uscita;
        EXPECT_EQ(Righe(r.uscita, "toolbar\tbutton\tx/"), 0) << r.uscita;
    }
}

// A menu item or a toolbar button, named by its path, is clicked.
TEST_F(ComandiHost, ClicDaMenuEDaBarra) {
    // w carries both the workbook and the answers file, with a leading space.
    const std::string w = " --workbook " + prova::Argomento(file.string()) + " --answers " +
                          prova::Argomento(risposte.string());
    // i69 is the expected language mark after the run, visto a text that must appear, codice the
    // exit status.
    struct Caso { std::string comando, lingua, i69, visto; int codice; };
    // The third path is all lowercase yet still found, so paths match regardless of case. Its
    // warning box gives status 3, while I69 "1" shows the workbook was saved.
    const Caso casi[] = {
        {"Rotavia/Calculate", "en", "2", "", 0},
        {"Rotavia (icone)/RiCalcola Excel", "it", "1", "", 0},
        // Its warning box is named, and the workbook is saved all the same.
        {"rotavia/disegna su cad/me10", "it", "1", "Impossibile esportare su ME10", 3},
    };
    for (const Caso& c : casi) {
        const prova::Esito r = Esegui("run" + w + " --lang " + c.lingua + " " + prova::Argomento(c.comando));
        EXPECT_EQ(r.codice, c.codice) << c.comando << r.uscita;
        EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "I69"), c.i69) << c.comando;
        // An empty visto skips the output check.
        if (!c.visto.empty()) {
            EXPECT_NE(r.uscita.find(c.visto), std::string::npos) << r.uscita;
        }
    }
    // In the archive variant the menu's "RiCalcola Excel" is disabled; the toolbar's
    // is not, and "Salva su ME10" files the workbook in the archive.
    const fs::path archivio = cartella / "archivio";
    fs::create_directory(archivio);
    // Settings persist between Esegui calls, so these two switch every later run in this test to
    // the archive variant.
    ASSERT_EQ(Esegui("settings ModoArchivioME10 1").codice, 0);
    ASSERT_EQ(Esegui("settings dirArch " + prova::Argomento(archivio.string())).codice, 0);
    const std::string originale = prova::ContenutoFile(file);
    prova::Esito r = Esegui("run" + w + " \"Rotavia/RiCalcola Excel\"");
    // A disabled menu item is refused with status 2, and the file keeps its original bytes.
    EXPECT_EQ(r.codice, 2) << r.uscita;
    EXPECT_NE(r.uscita.find("\"Rotavia/RiCalcola Excel\" is disabled"), std::string::npos) << r.uscita;
    EXPECT_EQ(prova::ContenutoFile(file), originale);
    // Both commands run in order in one invocation. --no-save leaves the workbook file alone, yet
    // "Salva su ME10" still copies the workbook into the archive as camma.xlsx, after the prompt
    // for the cam code.
    r = Esegui("run" + w + " --no-save \"Rotavia (icone)/RiCalcola Excel\" \"Rotavia/Salva su ME10\"");
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_NE(r.uscita.find("Inserire il codice della camma"), std::string::npos) << r.uscita;
    EXPECT_EQ(prova::CellaDaOpenpyxl((archivio / "camma.xlsx").string(), "Calcolo ", "A2"), "5");
}

TEST_F(ComandiHost, MacroComeLaChiamaUnaCartella) {
    // --save-as comes before --workbook here, so options after the macro name are accepted in
    // either order.
    const prova::Esito r = Esegui("macro RotaviaRiCalcola --save-as " +
                                  prova::Argomento((cartella / "copia.xlsx").string()) + " --workbook " +
                                  prova::Argomento(file.string()));
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_EQ(prova::CellaDaOpenpyxl((cartella / "copia.xlsx").string(), "Calcolo ", "A2"), "5");
}

TEST_F(ComandiHost, ImpostazioniControllate) {
    struct Caso { std::string argomenti; int codice; std::string chiave, valore; };
    const std::string esistente = (cartella / "modelli").string();
    // DirXLT is only accepted for a folder that exists, so one is made.
    fs::create_directory(esistente);
    // ndecimali accepts whole numbers from 0 to 16 only, so "5.0" and an empty value are refused.
    // Key names match regardless of case and are stored in their own spelling. DirXLT loses its
    // trailing slash, and dirArch refuses a regular file. An unknown key is refused.
    const Caso casi[] = {
        {"settings ndecimali 17", 2, "ndecimali", ""},
        {"settings ndecimali -1", 2, "ndecimali", ""},
        {"settings ndecimali 5.0", 2, "ndecimali", ""},
        {"settings ndecimali ''", 2, "ndecimali", ""},
        {"settings ndecimali 16", 0, "ndecimali", "16"},
        {"settings ndecimali 0", 0, "ndecimali", "0"},
        {"settings Lingua 4", 2, "Lingua", ""},
        {"settings ModoArchivioME10 2", 2, "ModoArchivioME10", ""},
        {"settings modoarchivioME10 1", 0, "ModoArchivioME10", "1"},
        {"settings lingua 3", 0, "Lingua", "3"},
        {"settings DirXLT " + prova::Argomento((cartella / "manca").string()), 2, "DirXLT", ""},
        {"settings DirXLT " + prova::Argomento(esistente + "/"), 0, "DirXLT", esistente},
        {"settings dirArch " + prova::Argomento((cartella / "risposte.txt").string()), 2, "dirArch", ""},
        {"settings colore 3", 2, "", ""},
    };
    for (const Caso& c : casi) {
        // prima is read before each case because the file already carries the values of earlier
        // accepted cases.
        const std::string prima = Impostazioni();
        const prova::Esito r = Esegui(c.argomenti);
        EXPECT_EQ(r.codice, c.codice) << c.argomenti << "\n" << r.uscita;
        if (c.codice != 0) {
            // A refused setting must leave Rotavia.ini byte for byte as it was.
            EXPECT_EQ(Impostazioni(), prima) << c.argomenti;
            continue;
        }
        // The newline after the value keeps "ndecimali=16" from matching a line such as
        // "ndecimali=160".
        EXPECT_NE(Impostazioni().find(c.chiave + "=" + c.valore + "\n"), std::string::npos) << Impostazioni();
        const prova::Esito letta = Esegui("settings " + c.chiave);
        // Reading a single key prints exactly the key, a tab, the value and a newline.
        EXPECT_EQ(letta.uscita, c.chiave + "\t" + c.valore + "\n");
    }
    // dirArch is never accepted in this test, so the full listing still reports it as not set.
    EXPECT_NE(Esegui("settings").uscita.find("dirArch\t(not set"), std::string::npos);
}

TEST_F(ComandiHost, OgniComandoHaLaSuaGuida) {
    // The empty entry tests the bare "--help" given with no subcommand.
    for (const char* comando : {"", "start", "register", "unregister", "addins", "commands", "run", "macro",
                                "settings", "new", "compute"}) {
        // Every subcommand must answer --help with status 0 and a "Usage:" text.
        const prova::Esito r = Esegui(std::string(comando) + " --help");
        EXPECT_EQ(r.codice, 0) << comando;
        EXPECT_NE(r.uscita.find("Usage:"), std::string::npos) << comando << r.uscita;
    }
}

} // namespace
