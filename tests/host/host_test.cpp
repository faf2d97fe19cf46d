// The host program as a user runs it: register the add-in, start, load, connect.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <string>
#include <dlfcn.h>
#include <sstream>
#include <unistd.h>

#include "host/CaricatoreAddIn.h"
#include "host/Esiti.h"
#include "host/FileRisposte.h"

namespace fs = std::filesystem;

namespace {

// Exit status and combined stdout/stderr of one run of the host executable.
struct Esito {
    int codice;
    std::string uscita;
};

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test process gets its own folder, named after its process id, and any leftover from
        // an earlier run with the same id is removed first, so every test starts with no Host.ini
        // or Classes.ini.
        cartella = fs::temp_directory_path() / ("rotavia-host-" + std::to_string(getpid()));
        fs::remove_all(cartella);
        fs::create_directories(cartella);
    }
    void TearDown() override { fs::remove_all(cartella); }

    // Runs the host (from the given folder), stopped if it has not ended within a
    // minute.
    Esito Esegui(const std::string& argomenti, const fs::path& da = {}) {
        // The shell command optionally enters the given folder first. It fixes the locale and
        // points ROTAVIA_CONFIG_DIR at the test folder. It merges stderr into the captured stream
        // and reads stdin from /dev/null, so the host can never wait for typed input.
        std::string comando = (da.empty() ? "" : "cd '" + da.string() + "' && ") + "LC_ALL=it_IT.UTF-8 ROTAVIA_CONFIG_DIR='" +
                              cartella.string() + "' timeout 60 '" ROTAVIA_HOST_EXE "' " + argomenti +
                              " 2>&1 </dev/null";
        Esito e{0, {}};
        FILE* p = popen(comando.c_str(), "r");
        std::array<char, 4096> buf{};
        std::size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) e.uscita.append(buf.data(), n);
        // pclose returns a wait status, and WEXITSTATUS takes the process's exit code out of it.
        e.codice = WEXITSTATUS(pclose(p));
        return e;
    }
    fs::path cartella;
};

// The whole cycle runs as separate host processes, which share state only through the files in the
// test folder.
TEST_F(HostTest, RegistersLoadsAndConnectsTheAddIn) {
    Esito r = Esegui(std::string("register '") + ROTAVIA_ADDIN_FILE + "'");
    ASSERT_EQ(r.codice, 0) << r.uscita;
    Esito elenco = Esegui("addins");
    // The listing shows one tab-separated line per registration: name, friendly name, description,
    // then LoadBehavior.
    EXPECT_NE(elenco.uscita.find("Rotavia.AddInDesigner1\tRaziz\tRaziz per Excel\tLoadBehavior=3"), std::string::npos)
        << elenco.uscita;
    Esito avvio = Esegui("start");
    EXPECT_EQ(avvio.codice, 0);
    EXPECT_NE(avvio.uscita.find("Loaded add-in Rotavia.AddInDesigner1 \"Raziz\""), std::string::npos) << avvio.uscita;
    EXPECT_NE(avvio.uscita.find("1 add-in(s) loaded"), std::string::npos) << avvio.uscita;

    // Once unregistered, a new start finds nothing to load.
    ASSERT_EQ(Esegui(std::string("unregister '") + ROTAVIA_ADDIN_FILE + "'").codice, 0);
    EXPECT_NE(Esegui("start").uscita.find("0 add-in(s) loaded"), std::string::npos);
}

// In process, as the host does it: the add-in sees the connection and the disconnection.
TEST_F(HostTest, TheAddInObservesItsConnection) {
    // The in-process loader reads the same variable the host command sets, so registration writes
    // into the test folder.
    setenv("ROTAVIA_CONFIG_DIR", cartella.c_str(), 1);
    std::ostringstream log;
    ASSERT_TRUE(host::RegistraLibreria(ROTAVIA_ADDIN_FILE, true, log)) << log.str();
    host::CaricatoreAddIn caricatore(log);
    caricatore.CaricaTutti(nullptr);
    ASSERT_EQ(caricatore.Caricati().size(), 1u) << log.str();
    // Looks up the export in the handle the loader kept, so the add-in's own answer can be asked
    // before and after ScaricaTutti.
    auto puoScaricare = reinterpret_cast<os::FunzioneRegistrazione>(
        dlsym(caricatore.Caricati()[0].maniglia, "DllCanUnloadNow"));
    ASSERT_NE(puoScaricare, nullptr);
    EXPECT_EQ(puoScaricare(), 1);  // connected: the add-in refuses to be unloaded
    caricatore.ScaricaTutti();
    // Called through the same pointer after ScaricaTutti, it returns 0: the add-in has seen the
    // disconnection.
    EXPECT_EQ(puoScaricare(), 0);
    unsetenv("ROTAVIA_CONFIG_DIR");
}

TEST_F(HostTest, MissingOrBrokenLibraryIsNamedAndTheHostGoesOn) {
    fs::create_directories(cartella);
    fs::path rotta = cartella / "librotta.so";
    FILE* f = fopen(rotta.c_str(), "w");
    fputs("not a library", f);
    fclose(f);
    // Two registrations that both fail to load. The first points at a file holding plain text; the
    // second points at a path that does not exist. Host.ini lists the add-ins, and Classes.ini
    // gives each name its library through InprocServer.
    std::string ini = "[Addins\\Rotta.Uno]\nFriendlyName=Rotta\nDescription=d\nLoadBehavior=3\n"
                      "[Addins\\Manca.Due]\nFriendlyName=Manca\nDescription=d\nLoadBehavior=3\n";
    std::string classi = "[Rotta.Uno]\nInprocServer=" + rotta.string() + "\n[Manca.Due]\nInprocServer=" +
                         (cartella / "manca.so").string() + "\n";
    f = fopen((cartella / "Host.ini").c_str(), "w");
    fputs(ini.c_str(), f);
    fclose(f);
    f = fopen((cartella / "Classes.ini").c_str(), "w");
    fputs(classi.c_str(), f);
    fclose(f);
    // Exit code 0 with zero loaded: each failure is reported by path and start still finishes.
    Esito r = Esegui("start");
    EXPECT_EQ(r.codice, 0);
    EXPECT_NE(r.uscita.find("cannot load " + rotta.string()), std::string::npos) << r.uscita;
    EXPECT_NE(r.uscita.find("cannot load " + (cartella / "manca.so").string()), std::string::npos) << r.uscita;
    EXPECT_NE(r.uscita.find("0 add-in(s) loaded"), std::string::npos) << r.uscita;
    // Registering the text file fails up front, because registering needs the library to load.
    EXPECT_NE(Esegui(std::string("register '") + rotta.string() + "'").uscita.find("Cannot load the add-in library"),
              std::string::npos);
}

// The user's script is a small text file: anything else is refused at once,
// by name, and what it holds is shown escaped, never sent raw to the terminal.
TEST_F(HostTest, AScriptThatIsNoSmallTextFileIsRefusedAtOnce) {
    const fs::path grande = cartella / "grande.txt";
    {
        std::ofstream f(grande);
        const std::string riga = "msgbox ok\n";
        // n counts bytes written, and the loop stops only once n passes the limit. With a limit of
        // 25, writes happen at n = 0, 10 and 20, leaving 30 bytes, which is always over the limit.
        for (std::size_t n = 0; n <= host::DimensioneMassimaRisposte; n += riga.size()) f << riga;
    }
    const fs::path binario = cartella / "binario.txt";
    // Control bytes and bytes that are not valid UTF-8, which the host must print escaped.
    std::ofstream(binario, std::ios::binary) << "\x1b[2J\x07\xff\xfe zzz\n";
    struct Caso {
        std::string file;
        std::string atteso;  // in the message
    };
    const std::vector<Caso> casi = {
        {"/dev/zero", "/dev/zero is not a regular file"},
        {grande.string(), grande.string() + " is larger than"},
        {binario.string(), "\\x1B[2J\\x07\\xFF\\xFE"},
    };
    for (const Caso& c : casi) {
        Esito r = Esegui("start --answers '" + c.file + "'");
        // Each refusal must give the usage exit code, before any add-in work.
        EXPECT_EQ(r.codice, host::EsitoUso) << c.file << ": " << r.uscita;  // nothing run
        EXPECT_NE(r.uscita.find(c.atteso), std::string::npos) << r.uscita;
        // Every byte of the output, not just the quoted part, must be a newline or printable
        // ASCII, so a tab would also fail.
        for (unsigned char b : r.uscita)
            EXPECT_TRUE(b == '\n' || (b >= 0x20 && b < 0x7F)) << c.file << ": raw byte " << int(b) << " in " << r.uscita;
    }
}

// A registration goes by the library's path or one of its names, without
// loading the library: one deleted since can still be unregistered.
TEST_F(HostTest, UnregisteringNeedsNoLibrary) {
    const fs::path copia = cartella / "libcopia.so";
    // The same cycle runs twice, unregistering by path the first time and by registered name the
    // second.
    for (const std::string& come : {std::string("path"), std::string("name")}) {
        SCOPED_TRACE(come);
        fs::copy_file(ROTAVIA_ADDIN_FILE, copia, fs::copy_options::overwrite_existing);
        ASSERT_EQ(Esegui("register '" + copia.string() + "'").codice, 0);
        // The library is gone before unregistering, so unregister cannot be loading it.
        fs::remove(copia);
        Esito r = Esegui("unregister '" + (come == "path" ? copia.string() : "Rotavia.AddInDesigner1") + "'");
        EXPECT_EQ(r.codice, 0) << r.uscita;
        const Esito nessuno = Esegui("addins");
        EXPECT_EQ(nessuno.codice, 0);
        EXPECT_NE(nessuno.uscita.find("no add-in is registered"), std::string::npos) << nessuno.uscita;
        EXPECT_EQ(nessuno.uscita.find("libcopia"), std::string::npos) << nessuno.uscita;
        std::ifstream classi(cartella / "Classes.ini");
        // Reads the whole of Classes.ini to check that no class entry still names the copy.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(classi), {}).find("libcopia"), std::string::npos);
    }
    // With nothing left registered, unregistering the path is an error that names it.
    Esito niente = Esegui("unregister '" + copia.string() + "'");
    EXPECT_EQ(niente.codice, host::EsitoErrore);
    EXPECT_NE(niente.uscita.find(copia.string()), std::string::npos) << niente.uscita;
}

// A file name without a folder is the file in the current folder when there is one.
TEST_F(HostTest, RegisteringAFileOfTheCurrentFolder) {
    fs::copy_file(ROTAVIA_ADDIN_FILE, cartella / "libqui.so");
    // A bare file name, run from inside the test folder, is stored as the full path into that
    // folder.
    Esito r = Esegui("register libqui.so", cartella);
    ASSERT_EQ(r.codice, 0) << r.uscita;
    EXPECT_NE(Esegui("addins").uscita.find((cartella / "libqui.so").string()), std::string::npos);
}

} // namespace
