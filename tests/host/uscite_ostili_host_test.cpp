// "rotavia compute" on workbooks that try to send the outputs elsewhere: a link
// planted at an output name, a cell that names a hidden file of the home folder, a
// relative name in a cell; and a run whose default working folder is taken by
// someone else.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/spreadsheet/Spreadsheet.h"
#include "support/Ambiente.h"
#include "support/CartelleCamma.h"
#include "support/Comando.h"

namespace fs = std::filesystem;

namespace {

std::string Utente() {
    const passwd* p = getpwuid(geteuid());
    return p && p->pw_name ? p->pw_name : "Anonimo";
}

// Every test gets its own temporary folder, and the add-in is registered in it before the test
// body runs; the fixture's commands all run the host with that folder's config, tmp, home and
// cache.
class UsciteOstili : public ::testing::Test {
protected:
    void SetUp() override {
        // config, tmp, home and cache back the environment variables set in Esegui; lavoro holds
        // the workbooks and their outputs; altrove is the working directory, so an output written
        // relative to it would appear there.
        for (const char* sotto : {"config", "tmp", "home", "cache", "lavoro", "altrove"})
            fs::create_directories(cartella / sotto);
        // An ASSERT in SetUp ends the test before its body when registration fails, so no test
        // runs against an unregistered host.
        ASSERT_EQ(Esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    }
    // The host run from the folder "altrove", with a home and a cache of the test's own.
    prova::Esito Esegui(const std::string& argomenti) const {
        auto a = [&](const char* sotto) { return prova::Argomento((cartella / sotto).string()); };
        // Standard input comes from /dev/null, so anything the host reads from it gets end of file
        // at once.
        return prova::EseguiComando("cd " + a("altrove") + " && ROTAVIA_CONFIG_DIR=" + a("config") + " TMPDIR=" +
                                    a("tmp") + " HOME=" + a("home") + " XDG_CACHE_HOME=" + a("cache") + " " +
                                    prova::Argomento(ROTAVIA_HOST_EXE) + " " + argomenti + " </dev/null");
    }
    // All answers go to the one file risposte.txt, rewritten on each call; an empty string adds no
    // --answers option at all.
    prova::Esito Calcola(const fs::path& file, const std::string& risposte = "") const {
        std::string argomenti = "compute " + prova::Argomento(file.string());
        if (!risposte.empty()) {
            const fs::path r = cartella / "risposte.txt";
            std::ofstream(r) << risposte;
            argomenti += " --answers " + prova::Argomento(r.string());
        }
        return Esegui(argomenti);
    }
    // The workbook comes from prova::CartellaCamma(app, 5); the given cells are written to the
    // sheet "Calcolo " (the trailing space belongs to the name), and the file is saved in lavoro,
    // overwriting one of the same name.
    fs::path Piana(const std::string& nome, const prova::Celle& celle = {}) const {
        const fs::path file = cartella / "lavoro" / nome;
        auto app = spreadsheet::Application::Nuova();
        auto wb = prova::CartellaCamma(app, 5);
        for (const auto& [cella, valore] : celle) wb.Worksheets("Calcolo ").Range(cella).Value(valore);
        wb.SaveAs(file.string());
        return file;
    }

    prova::CartellaProvvisoria provvisoria{"rotavia-prova-ostili"};
    const fs::path& cartella = *provvisoria;
};

// Links at the four output names derived from s.xlsx all lead to one file in altrove: the run must
// leave that file as it was and put a regular file at each name.
TEST_F(UsciteOstili, UnCollegamentoAUnNomeDUscitaVieneSostituito) {
    const fs::path file = Piana("s.xlsx");
    const fs::path bersaglio = cartella / "altrove" / "altrui.txt";
    std::ofstream(bersaglio) << "non toccare";
    for (const char* nome : {"s..dxf", "s._UG.dat", "s..ibl", "s..nc"})
        fs::create_symlink(bersaglio, cartella / "lavoro" / nome);
    const prova::Esito r = Calcola(file);
    ASSERT_EQ(r.codice, 0) << r.uscita;
    EXPECT_EQ(prova::ContenutoFile(bersaglio), "non toccare");
    for (const char* nome : {"s..dxf", "s._UG.dat", "s..ibl", "s..nc"}) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(fs::is_symlink(cartella / "lavoro" / nome));
        EXPECT_TRUE(fs::is_regular_file(cartella / "lavoro" / nome));
    }
    // rfind with position 0 tests only for a prefix: the DXF must begin with group code 0 and
    // SECTION on CRLF-ended lines.
    EXPECT_EQ(prova::ContenutoFile(cartella / "lavoro" / "s..dxf").rfind("0\r\nSECTION", 0), 0u);
}

TEST_F(UsciteOstili, IlFoglioSalvatoSostituisceUnCollegamentoAlSuoNome) {
    // --save-as and --output name the file they write: a link standing at that name
    // is replaced by the workbook, and the file it led to stays as it was, in
    // another folder or beside it.
    const fs::path file = Piana("k.xlsx");
    // This first computation writes lavoro/k..nc, which the second case below uses as a link
    // target.
    ASSERT_EQ(Calcola(file).codice, 0);
    const fs::path lavoro = cartella / "lavoro";
    std::ofstream(cartella / "home" / "notes.txt") << "appunti\n";
    struct Caso {
        std::string comando;  // the name it saves as follows
        fs::path nome, bersaglio;
    };
    // The first link target is relative and leads from lavoro to home/notes.txt; the second is the
    // absolute path of the NC program written at the first computation.
    const Caso casi[] = {
        {"run --workbook " + prova::Argomento(file.string()) + " Button203 --save-as", lavoro / "s2.xlsx",
         "../home/notes.txt"},
        {"new 2D-polare --force --output", lavoro / "s.xlsx", lavoro / "k..nc"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.comando);
        fs::create_symlink(c.bersaglio, c.nome);
        // A relative link target resolves against the folder holding the link, so it is read
        // through lavoro.
        const fs::path bersaglio = c.bersaglio.is_absolute() ? c.bersaglio : lavoro / c.bersaglio;
        const std::string prima = prova::ContenutoFile(bersaglio);
        const prova::Esito r = Esegui(c.comando + " " + prova::Argomento(c.nome.string()));
        ASSERT_EQ(r.codice, 0) << r.uscita;
        EXPECT_EQ(prova::ContenutoFile(bersaglio), prima);
        // symlink_status does not follow links, so this holds only when the link itself was
        // replaced by a file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.nome)));
        // "PK\x03\x04" is the signature that opens a zip entry, and an xlsx workbook is a zip
        // package.
        EXPECT_EQ(prova::ContenutoFile(c.nome).rfind("PK\x03\x04", 0), 0u);  // a workbook
    }
}

// A pipe, a device, a socket or a folder at the name the workbook is saved under
// is refused as in a cell: status 1, the name in the message, the entry and the
// workbook read left as they were, whatever --force says.
class NomeSenzaFile : public UsciteOstili {
protected:
    // crea makes the entry at the name and reports success, genere is the type it must still have
    // afterwards, and detto is how the message must describe it. Each of the four commands gets a
    // freshly made entry, removed at the end of its turn.
    void Rifiutato(const std::function<bool(const fs::path&)>& crea, fs::file_type genere, const char* detto) {
        const fs::path file = Piana("k.xlsx");
        const std::string prima = prova::ContenutoFile(file);
        const fs::path lavoro = cartella / "lavoro";
        const std::string w = " --workbook " + prova::Argomento(file.string());
        const struct {
            std::string comando;
            const char* opzione;
        } casi[] = {
            {"run" + w + " Button203 --save-as", "--save-as"},
            {"macro RotaviaRiCalcola" + w + " --save-as", "--save-as"},
            {"new 2D-polare --output", "--output"},
            {"new 2D-polare --force --output", "--output"},
        };
        for (const auto& c : casi) {
            SCOPED_TRACE(c.comando);
            const fs::path nome = lavoro / "f.xlsx";
            ASSERT_TRUE(crea(nome));
            const prova::Esito r = Esegui(c.comando + " " + prova::Argomento(nome.string()));
            EXPECT_EQ(r.codice, 1) << r.uscita;
            EXPECT_NE(r.uscita.find(std::string(c.opzione) + " " + nome.string() + ": is not a regular file (" +
                                    detto + ")"),
                      std::string::npos)
                << r.uscita;
            EXPECT_NE(r.uscita.find("nothing saved"), std::string::npos) << r.uscita;
            // Checked without following links: the entry must have kept its type, so the command
            // neither replaced nor removed it.
            EXPECT_EQ(fs::symlink_status(nome).type(), genere);
            EXPECT_EQ(prova::ContenutoFile(file), prima);
            // Piana writes no NC program, so k..nc can only appear when a computation ran.
            EXPECT_FALSE(fs::exists(lavoro / "k..nc"));  // nothing ran
            fs::remove(nome);
        }
    }
};

TEST_F(NomeSenzaFile, TuboPresaECartella) {
    Rifiutato([](const fs::path& p) { return mkfifo(p.c_str(), 0600) == 0; }, fs::file_type::fifo, "a named pipe");
    Rifiutato([](const fs::path& p) { return fs::create_directory(p); }, fs::file_type::directory, "a folder");
    Rifiutato(
        [](const fs::path& p) {
            // Binding a Unix socket to a path creates the socket file there; the path plus its
            // terminating NUL must fit in sun_path, hence the >= test.
            const int s = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un indirizzo{};
            indirizzo.sun_family = AF_UNIX;
            if (s < 0 || p.string().size() >= sizeof indirizzo.sun_path) return false;
            std::strcpy(indirizzo.sun_path, p.c_str());
            const bool fatto = bind(s, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof indirizzo) == 0;
            // Closing the descriptor leaves the bound entry in the folder, which is what the check
            // needs.
            close(s);
            return fatto;
        },
        fs::file_type::socket, "a socket");
}

TEST_F(NomeSenzaFile, Dispositivo) {
    // The node of the null device: made only where mknod is allowed (as root).
    const fs::path prova = cartella / "lavoro" / "nullo";
    // A first node is made and removed only to learn whether mknod is allowed, so an unprivileged
    // run skips instead of failing inside Rifiutato.
    if (mknod(prova.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) GTEST_SKIP() << "mknod refused: " << std::strerror(errno);
    fs::remove(prova);
    Rifiutato([](const fs::path& p) { return mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
              fs::file_type::character, "a device");
}

TEST_F(UsciteOstili, IlSegnoDellaDemoNonScriveAttraversoUnCollegamento) {
    // The demo marks its own folder with a file, written as any other: a link in its
    // place is replaced.
    const fs::path demo = cartella / "lavoro" / "demo";
    fs::create_directories(demo);
    std::ofstream(cartella / "home" / "notes.txt") << "appunti\n";
    // From lavoro/demo the relative target ../../home/notes.txt leads to the test's
    // home/notes.txt.
    fs::create_symlink("../../home/notes.txt", demo / ".rotavia-demo");
    const prova::Esito r = Esegui("demo " + prova::Argomento(demo.string()));
    // Either status 0 or 3 is accepted; the test checks only where the marker and the workbook end
    // up.
    EXPECT_TRUE(r.codice == 0 || r.codice == 3) << r.uscita;
    EXPECT_EQ(prova::ContenutoFile(cartella / "home" / "notes.txt"), "appunti\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(demo / ".rotavia-demo")));
    EXPECT_TRUE(fs::is_regular_file(demo / "camma-piana.xlsx"));
}

TEST_F(UsciteOstili, UnNomeDaScrivereConUnCarattereDiControlloERifiutato) {
    // As in a cell: a name of the command line where the command writes may hold no
    // control character; the command runs nothing and writes nothing.
    const fs::path file = Piana("c.xlsx");
    const fs::path nuove = cartella / "nuove";
    fs::create_directories(nuove);
    const std::string w = " --workbook " + prova::Argomento(file.string());
    const auto in = [&](const std::string& nome) { return prova::Argomento((nuove / nome).string()); };
    struct Caso {
        std::string argomenti, opzione;
        int codice;
    };
    // The code expected is that of the control character: newline 10, tab 9, escape 27, carriage
    // return 13, and U+0085 (the bytes C2 85 in UTF-8) as 0x85, that is 133. The literal
    // "a\xc2\x85" "capo.xlsx" is split in two because a hex escape takes every hex digit that
    // follows it, and the c of capo is one. For demo the message names the argument FOLDER.
    const Caso casi[] = {
        {"new 2D-polare --output " + in("riga\nnuova.xlsx"), "--output", 10},
        {"new 2D-polare --output " + in("a\xc2\x85" "capo.xlsx"), "--output", 0x85},
        {"run" + w + " --save-as " + in("tab\t.xlsx") + " Button203", "--save-as", 9},
        {"macro RotaviaRiCalcola" + w + " --save-as " + in("\x1b[31mrosso.xlsx"), "--save-as", 27},
        {"run" + w + " --cad SolidEdge --cad-record " + in("reg\nistro") + " Button203", "--cad-record", 10},
        {"demo " + in("demo\r"), "FOLDER", 13},
    };
    const std::string prima = prova::ContenutoFile(file);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.argomenti);
        const prova::Esito r = Esegui(c.argomenti);
        // Status 2 is expected for every case, whichever option holds the name.
        EXPECT_EQ(r.codice, 2) << r.uscita;
        EXPECT_NE(r.uscita.find(c.opzione + ": names a path holding a control character (code " +
                                std::to_string(c.codice) + ")"),
                  std::string::npos)
            << r.uscita;
        // nuove stays empty only when no case wrote any file there.
        EXPECT_TRUE(fs::is_empty(nuove));
        EXPECT_EQ(prova::ContenutoFile(file), prima);
        EXPECT_FALSE(fs::exists(cartella / "lavoro" / "c..nc"));  // nothing ran
    }
}

// The text goes into B11 (the DXF) or B12 (the NC program): an absolute path to .bashrc, a file
// inside the hidden folder .config, and a relative path that leads from lavoro to home/.bashrc.
// Each case must end with status 1, error 75 and a message naming the cell and its text.
TEST_F(UsciteOstili, UnaCellaNonSostituisceIFileNascostiDellaHome) {
    const fs::path home = cartella / "home";
    std::ofstream(home / ".bashrc") << "# mio\n";
    fs::create_directories(home / ".config");
    struct Caso {
        const char* cella;
        std::string testo;
        fs::path protetto;
    };
    const Caso casi[] = {
        {"B12", (home / ".bashrc").string(), home / ".bashrc"},
        {"B11", (home / ".config" / "autostart.dxf").string(), home / ".config" / "autostart.dxf"},
        {"B12", "../home/.bashrc", home / ".bashrc"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.testo);
        // The same workbook name is rebuilt for each case, so every case starts from its own cells
        // only.
        const fs::path file = Piana("ostile.xlsx", {{caso.cella, caso.testo}});
        const std::string prima = prova::ContenutoFile(file);
        const prova::Esito r = Calcola(file, "msgbox ok\n");
        EXPECT_EQ(r.codice, 1) << r.uscita;
        EXPECT_NE(r.uscita.find("Error #:75"), std::string::npos) << r.uscita;
        EXPECT_NE(r.uscita.find(std::string("cell ") + caso.cella + " names a hidden file or folder: '" + caso.testo +
                                "'"),
                  std::string::npos)
            << r.uscita;
        // .bashrc existed before the run, so its content is compared; autostart.dxf did not, so it
        // must still be absent.
        if (caso.protetto.filename() == ".bashrc") EXPECT_EQ(prova::ContenutoFile(caso.protetto), "# mio\n");
        else EXPECT_FALSE(fs::exists(caso.protetto));
        EXPECT_EQ(prova::ContenutoFile(file), prima);
    }
}

// Relative names resolve against the workbook's folder lavoro, not the working directory altrove:
// nc/../nc/programma.nc comes down to lavoro/nc/programma.nc, and altrove must stay empty.
TEST_F(UsciteOstili, UnNomeRelativoVaAccantoAlFoglio) {
    fs::create_directories(cartella / "lavoro" / "nc");
    const fs::path file = Piana("r.xlsx", {{"B11", "disegno.dxf"}, {"B12", "nc/../nc/programma.nc"}});
    const prova::Esito r = Calcola(file);
    ASSERT_EQ(r.codice, 0) << r.uscita;
    EXPECT_TRUE(fs::is_regular_file(cartella / "lavoro" / "disegno.dxf"));
    EXPECT_TRUE(fs::is_regular_file(cartella / "lavoro" / "nc" / "programma.nc"));
    EXPECT_TRUE(fs::is_empty(cartella / "altrove"));
}

TEST_F(UsciteOstili, LaCartellaDiRiservaServeTuttaLaCorsa) {
    // Someone else holds the default working folder's name with a link: the run
    // says so, then works entirely in the user's fallback folder.
    fs::create_directories(cartella / "altrove" / "presa");
    // The link at tmp/rotavia-<user> leads to a folder in altrove, so anything the run wrote
    // through it would show up in presa.
    fs::create_directory_symlink(cartella / "altrove" / "presa", cartella / "tmp" / ("rotavia-" + Utente()));
    const fs::path file = Piana("f.xlsx");
    const prova::Esito r = Calcola(file, "msgbox ok\n");
    // Any status but 1 passes, and no "Error #:" may appear in the output.
    EXPECT_NE(r.codice, 1) << r.uscita;
    EXPECT_NE(r.uscita.find("is used instead"), std::string::npos) << r.uscita;
    EXPECT_EQ(r.uscita.find("Error #:"), std::string::npos) << r.uscita;
    EXPECT_TRUE(fs::is_empty(cartella / "altrove" / "presa"));
    // The cache folder comes from XDG_CACHE_HOME, set to the test's cache folder in Esegui.
    EXPECT_TRUE(fs::is_regular_file(cartella / "cache" / "rotavia" / "esprit_centro.txt"));
    EXPECT_TRUE(fs::is_regular_file(cartella / "lavoro" / "f..dxf"));
}

} // namespace
