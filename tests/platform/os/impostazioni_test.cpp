#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/os/AddIn.h"
#include "platform/os/Impostazioni.h"

namespace fs = std::filesystem;

namespace {

class ImpostazioniTest : public ::testing::Test {
protected:
    void SetUp() override {
        cartella = fs::temp_directory_path() / ("rotavia-cfg-" + std::to_string(getpid()));
        fs::remove_all(cartella);
        setenv("ROTAVIA_CONFIG_DIR", cartella.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ROTAVIA_CONFIG_DIR");
        fs::remove_all(cartella);
    }
    fs::path cartella;
};

TEST_F(ImpostazioniTest, SaveReadDeleteWithDefaults) {
    EXPECT_EQ(os::LeggiImpostazione("Rotavia", "Settings", "Lingua", "0"), "0");
    ASSERT_TRUE(os::SalvaImpostazione("Rotavia", "Settings", "Lingua", "2"));
    ASSERT_TRUE(os::SalvaImpostazione("Rotavia", "Settings", "DirXLT", "/opt/rotavia\\modelli=x"));
    ASSERT_TRUE(os::SalvaImpostazione("Rotavia", "Settings", "Lingua", "3"));
    EXPECT_EQ(os::LeggiImpostazione("Rotavia", "settings", "LINGUA"), "3");  // names ignore case
    EXPECT_EQ(os::LeggiImpostazione("Rotavia", "Settings", "DirXLT"), "/opt/rotavia\\modelli=x");
    EXPECT_EQ(os::LeggiImpostazioneNumero("Rotavia", "Settings", "Lingua", 0), 3);
    EXPECT_EQ(os::ChiaviImpostazioni("Rotavia", "Settings"), (std::vector<std::string>{"Lingua", "DirXLT"}));
    ASSERT_TRUE(os::CancellaImpostazione("Rotavia", "Settings", "Lingua"));
    EXPECT_EQ(os::LeggiImpostazione("Rotavia", "Settings", "Lingua", "none"), "none");
    EXPECT_TRUE(fs::exists(cartella / "Rotavia.ini"));
}

TEST_F(ImpostazioniTest, DamagedFileGivesDefaultsNeverACrash) {
    fs::create_directories(cartella);
    std::ofstream(cartella / "Rotavia.ini") << "garbage without section\n[Settings]\nndecimali=abc\nLingua=2\n!!!\n";
    EXPECT_EQ(os::LeggiImpostazioneNumero("Rotavia", "Settings", "ndecimali", 3), 3);
    EXPECT_EQ(os::LeggiImpostazioneNumero("Rotavia", "Settings", "Lingua", 0), 2);
    std::ofstream(cartella / "Binario.ini", std::ios::binary) << std::string("[S]\nk=\0\x01\x02", 9);
    EXPECT_EQ(os::LeggiImpostazione("Binario", "S", "k", "def"), "def");
    fs::create_directories(cartella / "Cartella.ini");  // not a readable file
    EXPECT_EQ(os::LeggiImpostazione("Cartella", "S", "k", "def"), "def");
}

TEST_F(ImpostazioniTest, AddInRegistrationEntries) {
    ASSERT_TRUE(os::RegistraClasse("Prova.Connessione", "/x/libprova.so"));
    ASSERT_TRUE(os::RegistraAddInHost({"Prova.Connessione", "Prova", "Prova per host", os::CaricaAllAvvio}));
    auto voci = os::AddInRegistrati();
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].progId, "Prova.Connessione");
    EXPECT_EQ(voci[0].nomeAmichevole, "Prova");
    EXPECT_EQ(voci[0].descrizione, "Prova per host");
    EXPECT_EQ(voci[0].comportamentoCaricamento, 3);
    EXPECT_EQ(os::LibreriaDellaClasse("Prova.Connessione"), "/x/libprova.so");
    ASSERT_TRUE(os::CancellaAddInHost("Prova.Connessione"));
    ASSERT_TRUE(os::CancellaClasse("Prova.Connessione"));
    EXPECT_TRUE(os::AddInRegistrati().empty());
    EXPECT_EQ(os::LibreriaDellaClasse("Prova.Connessione"), "");
}

} // namespace
