// The host program as a user runs it: register the add-in, start, load, connect.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <dlfcn.h>
#include <sstream>
#include <unistd.h>

#include "host/CaricatoreAddIn.h"

namespace fs = std::filesystem;

namespace {

struct Esito {
    int codice;
    std::string uscita;
};

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        cartella = fs::temp_directory_path() / ("rotavia-host-" + std::to_string(getpid()));
        fs::remove_all(cartella);
        fs::create_directories(cartella);
    }
    void TearDown() override { fs::remove_all(cartella); }

    Esito Esegui(const std::string& argomenti) {
        std::string comando = "ROTAVIA_CONFIG_DIR='" + cartella.string() + "' '" ROTAVIA_HOST_EXE "' " + argomenti + " 2>&1";
        Esito e{0, {}};
        FILE* p = popen(comando.c_str(), "r");
        std::array<char, 4096> buf{};
        std::size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) e.uscita.append(buf.data(), n);
        e.codice = WEXITSTATUS(pclose(p));
        return e;
    }
    fs::path cartella;
};

TEST_F(HostTest, RegistersLoadsAndConnectsTheAddIn) {
    Esito r = Esegui(std::string("register '") + ROTAVIA_ADDIN_FILE + "'");
    ASSERT_EQ(r.codice, 0) << r.uscita;
    Esito elenco = Esegui("addins");
    EXPECT_NE(elenco.uscita.find("Rotavia.AddInDesigner1\tRaziz\tRaziz per Excel\tLoadBehavior=3"), std::string::npos)
        << elenco.uscita;
    Esito avvio = Esegui("start");
    EXPECT_EQ(avvio.codice, 0);
    EXPECT_NE(avvio.uscita.find("Loaded add-in Rotavia.AddInDesigner1 \"Raziz\""), std::string::npos) << avvio.uscita;
    EXPECT_NE(avvio.uscita.find("1 add-in(s) loaded"), std::string::npos) << avvio.uscita;

    ASSERT_EQ(Esegui(std::string("unregister '") + ROTAVIA_ADDIN_FILE + "'").codice, 0);
    EXPECT_NE(Esegui("start").uscita.find("0 add-in(s) loaded"), std::string::npos);
}

// In process, as the host does it: the add-in sees the connection and the disconnection.
TEST_F(HostTest, TheAddInObservesItsConnection) {
    setenv("ROTAVIA_CONFIG_DIR", cartella.c_str(), 1);
    std::ostringstream log;
    ASSERT_TRUE(host::RegistraLibreria(ROTAVIA_ADDIN_FILE, true, log)) << log.str();
    host::CaricatoreAddIn caricatore(log);
    caricatore.CaricaTutti(nullptr);
    ASSERT_EQ(caricatore.Caricati().size(), 1u) << log.str();
    auto puoScaricare = reinterpret_cast<os::FunzioneRegistrazione>(
        dlsym(caricatore.Caricati()[0].maniglia, "DllCanUnloadNow"));
    ASSERT_NE(puoScaricare, nullptr);
    EXPECT_EQ(puoScaricare(), 1);  // connected: the add-in refuses to be unloaded
    caricatore.ScaricaTutti();
    EXPECT_EQ(puoScaricare(), 0);
    unsetenv("ROTAVIA_CONFIG_DIR");
}

TEST_F(HostTest, MissingOrBrokenLibraryIsNamedAndTheHostGoesOn) {
    fs::create_directories(cartella);
    fs::path rotta = cartella / "librotta.so";
    FILE* f = fopen(rotta.c_str(), "w");
    fputs("not a library", f);
    fclose(f);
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
    Esito r = Esegui("start");
    EXPECT_EQ(r.codice, 0);
    EXPECT_NE(r.uscita.find("cannot load " + rotta.string()), std::string::npos) << r.uscita;
    EXPECT_NE(r.uscita.find("cannot load " + (cartella / "manca.so").string()), std::string::npos) << r.uscita;
    EXPECT_NE(r.uscita.find("0 add-in(s) loaded"), std::string::npos) << r.uscita;
    EXPECT_NE(Esegui(std::string("register '") + rotta.string() + "'").uscita.find("Cannot load the add-in library"),
              std::string::npos);
}

} // namespace
