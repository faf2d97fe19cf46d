// The hand-over of the last ME10 macro and SolidDesigner lisp file to their
// helper programs, and "Salva su ME10" in an archive folder of its own.
#include "AmbienteShell.h"

#include <fstream>
#include <set>
#include <sys/stat.h>

#include "cam/ModME10.h"
#include "platform/os/Sistema.h"
#include "services/ImpostazioniUtente.h"

namespace fs = std::filesystem;

namespace {

// Missing parent folders are created first, so paths in new folders (such as "a b" or "sotto") can
// be written; the default content "x" only makes the file exist.
void Scrivi(const fs::path& file, const std::string& testo = "x") {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << testo;
}

// The fixture installs the two helper programs as small shell scripts that the owner may run, and
// points DirXLT at their folder. FileMacroME10 and FileLspSolidDesigner are static, so they are
// cleared both before and after each test; otherwise a path would leak into the next test.
class ME10 : public prova::AmbienteShell {
protected:
    void SetUp() override {
        AmbienteShell::SetUp();
        installazione = radice / "Programmi" / "Rotavia";
        for (const char* programma : {"me10-dde.exe", "sd-dde.exe"}) {
            Scrivi(installazione / programma, "#!/bin/sh\n");
            fs::permissions(installazione / programma, fs::perms::owner_all);
        }
        Salva("DirXLT", installazione.string());
        ModME10::FileMacroME10.clear();
        ModME10::FileLspSolidDesigner.clear();
    }
    void TearDown() override {
        ModME10::FileMacroME10.clear();
        ModME10::FileLspSolidDesigner.clear();
        AmbienteShell::TearDown();
    }
    // Visto is called once before the click so that the list returned afterwards holds only what
    // this click showed. The handler gets a null control and a cancel flag that starts false.
    std::vector<std::string> Clic(void (AddInDesigner1::*gestore)(const PulsanteComando*, bool&)) {
        Visto();
        bool annulla = false;
        (addIn.*gestore)(nullptr, annulla);
        return Visto();
    }
    fs::path installazione;
};

TEST_F(ME10, ConsegnaAlProgrammaDiAiuto) {
    addIn.OnConnection(&app, 1);
    // Each expected line starts with "start: " and the helper's full path. ME10 then gets `input
    // '<path>'`, and SolidDesigner gets `(load "<path>") ` with a trailing blank.
    const std::string me10 = "start: " + (installazione / "me10-dde.exe").string() + " ";
    const std::string sd = "start: " + (installazione / "sd-dde.exe").string() + " ";
    struct Caso { std::string file; bool lisp; std::string visto; };
    const std::string p = (radice / "progetti").string(), b = (radice / "a b").string();
    // Paths with blanks pass unchanged. Each command wraps its path in its own quote character. A
    // path containing the other quote character passes, but one containing the command's own quote
    // character is refused with a box naming that character.
    const Caso casi[] = {
        {p + "/disco.m", false, me10 + "input '" + p + "/disco.m'"},
        {b + "/c.m", false, me10 + "input '" + b + "/c.m'"},
        {b + "/c.lsp", true, sd + "(load \"" + b + "/c.lsp\") "},
        {p + "/doppie\"virgolette.m", false, me10 + "input '" + p + "/doppie\"virgolette.m'"},
        {p + "/l'apice.lsp", true, sd + "(load \"" + p + "/l'apice.lsp\") "},
        // The quote of the CAD command's own text is refused.
        {p + "/l'apice.m", false, "box: Il percorso non può contenere il carattere ': " + p + "/l'apice.m"},
        {p + "/doppie\"virgolette.lsp", true,
         "box: Il percorso non può contenere il carattere \": " + p + "/doppie\"virgolette.lsp"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        // The file must exist on disk; NienteDaConsegnare shows that a missing file gives the
        // export warning instead.
        Scrivi(c.file);
        (c.lisp ? ModME10::FileLspSolidDesigner : ModME10::FileMacroME10) = c.file;
        EXPECT_EQ(Clic(c.lisp ? &AddInDesigner1::MenuSD_Click : &AddInDesigner1::MenuME_Click),
                  std::vector<std::string>{c.visto});
    }
    // Each argument is one element of the vector: the command text with its blanks.
    ModME10::FileLspSolidDesigner = b + "/c.lsp";
    bool annulla = false;
    addIn.MenuSD_Click(nullptr, annulla);
    ASSERT_EQ(avviati.size(), 1u);
    EXPECT_EQ(avviati[0], (std::vector<std::string>{(installazione / "sd-dde.exe").string(),
                                                    "(load \"" + b + "/c.lsp\") "}));
}

// No file written yet, or deleted since: the warning, nothing started. A helper
// program that is not installed is named.
TEST_F(ME10, NienteDaConsegnare) {
    addIn.OnConnection(&app, 1);
    const std::string macro = (radice / "disco.m").string(), lisp = (radice / "disco.lsp").string();
    struct Caso { const char* nome; std::string file; bool lisp; std::string visto; };
    // An empty path, a file that was never written, and a folder in place of the file all give the
    // same export warning, and no helper is started.
    const Caso casi[] = {
        {"no macro yet", "", false, "box: Impossibile esportare su ME10"},
        {"no lisp yet", "", true, "box: Impossibile esportare su SolidDesigner"},
        {"macro deleted", macro, false, "box: Impossibile esportare su ME10"},
        {"lisp deleted", lisp, true, "box: Impossibile esportare su SolidDesigner"},
        {"a folder in its place", radice.string(), false, "box: Impossibile esportare su ME10"},
    };
    for (const Caso& c : casi) {
        (c.lisp ? ModME10::FileLspSolidDesigner : ModME10::FileMacroME10) = c.file;
        EXPECT_EQ(Clic(c.lisp ? &AddInDesigner1::MenuSD_Click : &AddInDesigner1::MenuME_Click),
                  std::vector<std::string>{c.visto})
            << c.nome;
    }
    // With language 2 the same warning comes in English. Language 1 is set back so the last check
    // reads the Italian text.
    ModLingua::LinguaCorrente = 2;
    EXPECT_EQ(Clic(&AddInDesigner1::MenuME_Click), std::vector<std::string>{"box: I can't export to ME10"});
    ModLingua::LinguaCorrente = 1;

    Scrivi(macro);
    ModME10::FileMacroME10 = macro;
    // The macro now exists but the helper does not, so the message names the helper's full path.
    fs::remove(installazione / "me10-dde.exe");
    EXPECT_EQ(Clic(&AddInDesigner1::MenuME_Click),
              std::vector<std::string>{"box: Impossibile avviare il programma " + (installazione / "me10-dde.exe").string()});
}

// The files of the last computation are handed over, whatever workbook it ran on.
TEST_F(ME10, VinceLUltimoCalcolo) {
    ConnettiConRegistratori();
    const std::string tamburo = (radice / "tamburo_svil.m").string(), piana = (radice / "piana.m").string();
    Scrivi(tamburo);
    Scrivi(piana);
    std::string prossimo;
    // Each computation sets the macro path to whatever `prossimo` holds at that moment. The two
    // calls below therefore leave the path of the second one, piana.
    EntrateComandi::Entrate().CalcolaCamma = [&] { ModME10::FileMacroME10 = prossimo; };
    bool annulla = false;
    for (const std::string& file : {tamburo, piana}) {
        CartellaCamma();
        prossimo = file;
        addIn.NuovoComando1_Click(nullptr, annulla);
    }
    // Activating the first window puts another workbook in front. The handed-over macro is still
    // piana, so the choice follows the last computation and not the active workbook.
    app.Windows(1).Activate();
    EXPECT_EQ(Clic(&AddInDesigner1::MenuME_Click),
              std::vector<std::string>{"start: " + (installazione / "me10-dde.exe").string() + " input '" + piana + "'"});
}

// This fixture fills the archive folder with files of many extensions. It adds a subfolder, a
// folder named like a .dxf file, and a symbolic link to a file outside the archive, then turns on
// archive mode. Its computation records the workbook it ran on and writes derivato.dxf into the
// archive.
class SalvaSuME10 : public ME10 {
protected:
    void SetUp() override {
        ME10::SetUp();
        archivio = radice / "archivio";
        for (const char* f : {"a.txt", "b.NC", "c.mi", "d.lsp", "e.dxf", "f.dat", "g.sldcrv", "camma.m", "vecchia.xlsx",
                              "nota.txt.bak", "sotto/x.txt"})
            Scrivi(archivio / f);
        fs::create_directory(archivio / "cartella.dxf");
        Scrivi(radice / "fuori.txt", "da non toccare");
        fs::create_symlink(radice / "fuori.txt", archivio / "collegamento.txt");
        Salva("ModoArchivioME10", "1");
        Salva("dirArch", archivio.string());
        ConnettiConRegistratori();
        EntrateComandi::Entrate().CalcolaCamma = [this] {
            registro.push_back("CalcolaCamma " + app.ActiveWorkbook().FullName());
            Scrivi(archivio / "derivato.dxf");
        };
    }
    // What is in the archive folder, by name.
    std::set<std::string> Contenuto() const {
        std::set<std::string> nomi;
        for (const fs::directory_entry& v : fs::directory_iterator(archivio)) nomi.insert(v.path().filename().string());
        return nomi;
    }
    fs::path archivio;
};

// These entries are expected to survive every run: camma.m, the workbook and the .bak file, the
// "sotto" folder, the folder named cartella.dxf, and the link. The other files, h.txt (written
// before each click) and derivato.dxf are absent from the expected set.
const std::set<std::string> Conservati = {"camma.m", "vecchia.xlsx", "nota.txt.bak", "sotto", "cartella.dxf",
                                          "collegamento.txt"};

TEST_F(SalvaSuME10, ArchiviaCalcolaEPulisce) {
    struct Caso { std::string risposta; std::string salvata; };
    // "C123" saves as C123.xlsx. An empty case queues no answer, so the default, which is the
    // workbook's current name (C123.xlsx after the first run), is taken, and that file is already
    // in the archive. "C124" adds a file and keeps C123.xlsx. "C125.xls" keeps the extension it
    // was given.
    const Caso casi[] = {
        {"C123", "C123.xlsx"},
        {"", ""},               // the default: the workbook's own name, already in the archive
        {"C124", "C124.xlsx"},  // the earlier file stays
        {"C125.xls", "C125.xls"},
    };
    CartellaCamma();
    std::set<std::string> attesi = Conservati;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta);
        const std::string prima = app.ActiveWorkbook().Name();
        if (!c.risposta.empty()) utente->risposteInput = {c.risposta};
        registro.clear();
        Scrivi(archivio / "h.txt");
        EXPECT_EQ(Clic(&AddInDesigner1::NuovoComandoME10_Click),
                  std::vector<std::string>{"input: Inserire il codice della camma"});
        const std::string salvata = c.salvata.empty() ? prima : c.salvata;
        // `attesi` grows across the cases, so every workbook saved in an earlier case must still
        // be there.
        attesi.insert(salvata);
        EXPECT_EQ(app.ActiveWorkbook().FullName(), (archivio / salvata).string());
        EXPECT_EQ(registro, std::vector<std::string>{"CalcolaCamma " + (archivio / salvata).string()});
        EXPECT_EQ(Contenuto(), attesi);
        // The link in the archive may be removed, but the file it points to must keep its text,
        // and the file inside "sotto" must remain.
        EXPECT_EQ(prova::ContenutoFile(radice / "fuori.txt"), "da non toccare");
        EXPECT_TRUE(fs::exists(archivio / "sotto" / "x.txt"));
    }
}

// The prompt's default is the workbook's name; "Inserire il codice della camma"
// is shown as written, also in English.
TEST_F(SalvaSuME10, IlCodiceChiesto) {
    CartellaCamma();
    // English is active, yet the prompt text must stay Italian. The default must be the unsaved
    // workbook's name, Cartel1, and the title must be Rotavia.
    ModLingua::LinguaCorrente = 2;
    utente->risposteInput = {""};
    Visto();
    bool annulla = false;
    addIn.NuovoComandoME10_Click(nullptr, annulla);
    ASSERT_EQ(utente->richieste.size(), 1u);
    EXPECT_EQ(utente->richieste[0].testo, "Inserire il codice della camma");
    EXPECT_EQ(utente->richieste[0].predefinito, "Cartel1");
    EXPECT_EQ(utente->richieste[0].titolo, "Rotavia");
}

// A code that is no plain file name, or an archive folder that could hold more
// than the archive: a message, nothing saved, computed or deleted. A cancelled
// prompt ends quietly.
TEST_F(SalvaSuME10, CodiciECartelleRifiutati) {
    struct Caso { std::string cartella, risposta, messaggio; };
    const std::string a = archivio.string();
    // A code is refused if it has a folder part, is absolute, or contains ".." anywhere, even as
    // "C..1". An empty answer is a cancel and shows no message. An archive folder is refused if it
    // is empty, the root, the home folder, missing, or a plain file.
    const Caso casi[] = {
        {a, "../fuori", "Codice della camma non valido: ../fuori"},
        {a, "sotto/C1", "Codice della camma non valido: sotto/C1"},
        {a, "..", "Codice della camma non valido: .."},
        {a, "C..1", "Codice della camma non valido: C..1"},
        {a, "/tmp/C1", "Codice della camma non valido: /tmp/C1"},
        {a, "", ""},
        {"", "C1", "La cartella di archivio non è utilizzabile: "},
        {"/", "C1", "La cartella di archivio non è utilizzabile: /"},
        {os::CartellaHome(), "C1", "La cartella di archivio non è utilizzabile: " + os::CartellaHome()},
        {a + "/manca", "C1", "La cartella di archivio non è utilizzabile: " + a + "/manca"},
        {a + "/a.txt", "C1", "La cartella di archivio non è utilizzabile: " + a + "/a.txt"},
    };
    CartellaCamma();
    const std::set<std::string> prima = Contenuto();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cartella + " " + c.risposta);
        // The archive path is set directly on the setting object, not through Salva, so each case
        // can use its own folder.
        ImpostazioniUtente::PercorsoArchivio = c.cartella;
        utente->risposteInput = {c.risposta};
        registro.clear();
        const std::vector<std::string> visto = Clic(&AddInDesigner1::NuovoComandoME10_Click);
        std::vector<std::string> messaggi;
        for (const std::string& v : visto)
            if (v.rfind("box: ", 0) == 0) messaggi.push_back(v.substr(5));
        EXPECT_EQ(messaggi, c.messaggio.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.messaggio});
        EXPECT_TRUE(registro.empty()) << registro.front();
        // No case may compute, change the archive, or save the workbook, which keeps its unsaved
        // name Cartel1.
        EXPECT_EQ(Contenuto(), prima);
        EXPECT_EQ(app.ActiveWorkbook().FullName(), "Cartel1");
    }
}

} // namespace
