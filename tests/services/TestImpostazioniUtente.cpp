/*
 * Checks how ImpostaAllaConnessione derives the install path, help file, language, decimals,
 * number format and work folder from values saved with os::SalvaImpostazione under
 * Rotavia/Settings. Each test first saves its values and then calls ImpostaAllaConnessione with a
 * host number, which the language falls back on. The Connessione fixture points the config, tmp
 * and share environment variables at folders of its own, empties the language texts, and restores
 * all of it afterwards. The cases show which saved values are taken and which fall back to
 * defaults.
 */
#include "services/ImpostazioniUtente.h"

#include "platform/os/Impostazioni.h"
#include "platform/ui/Utente.h"
#include "services/ModForm.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Settings, temporary and installation folders of the test's own.
class Connessione : public ::testing::Test {
protected:
    void SetUp() override {
        char modello[] = "/tmp/rotavia-prova-connessione-XXXXXX";
        // mkdtemp replaces the X's with a unique suffix. An ASSERT failure in SetUp ends the test
        // before its body runs.
        ASSERT_NE(mkdtemp(modello), nullptr);
        radice_ = modello;
        // An unset variable is recorded as nullopt, so TearDown unsets it instead of setting it
        // empty.
        for (const char* nome : {"ROTAVIA_CONFIG_DIR", "TMPDIR", "ROTAVIA_SHARE_DIR"}) {
            const char* v = std::getenv(nome);
            salvate_.push_back({nome, v ? std::optional<std::string>(v) : std::nullopt});
        }
        fs::create_directory(radice_ / "config");
        fs::create_directory(radice_ / "tmp");
        setenv("ROTAVIA_CONFIG_DIR", (radice_ / "config").c_str(), 1);
        setenv("TMPDIR", (radice_ / "tmp").c_str(), 1);
        setenv("ROTAVIA_SHARE_DIR", "/opt/rotavia/share", 1);
        lingua_ = ModLingua::LinguaCorrente;
        // With the texts emptied, a test sees only the texts that ImpostaAllaConnessione loads.
        // TearDown reloads them for the original language.
        ModLingua::SvuotaTesti();
    }
    void TearDown() override {
        for (const auto& [nome, valore] : salvate_) {
            if (valore) setenv(nome.c_str(), valore->c_str(), 1);
            else unsetenv(nome.c_str());
        }
        ModLingua::LinguaCorrente = lingua_;
        ModLingua::CaricaTesti();
        // The tests change the global number format, so the default of 3 decimals is put back.
        ModForm::ImpostaDecimali(3);
        fs::remove_all(radice_);
    }
    static void Salva(const std::string& chiave, const std::string& valore) {
        ASSERT_TRUE(os::SalvaImpostazione("Rotavia", "Settings", chiave, valore));
    }

    fs::path radice_;
    std::vector<std::pair<std::string, std::optional<std::string>>> salvate_;
    int16_t lingua_ = 0;
    ui::UtenteDiProva utente;
};

TEST_F(Connessione, SenzaImpostazioni) {
    // With nothing saved, the paths come from ROTAVIA_SHARE_DIR, host 1040 gives language 1,
    // decimals default to 3, and the work folder rotavia-<user> is created under TMPDIR.
    ImpostazioniUtente::ImpostaAllaConnessione(1040);
    EXPECT_EQ(ImpostazioniUtente::PercorsoXLT, "/opt/rotavia/share");
    EXPECT_EQ(ImpostazioniUtente::FileGuida, "/opt/rotavia/share/Rotavia.chm");
    EXPECT_EQ(ModLingua::LinguaCorrente, 1);
    EXPECT_EQ(ImpostazioniUtente::NumDecimali, 3);
    EXPECT_EQ(ModForm::FormatoNumeri, "#0.###");
    const passwd* p = getpwuid(geteuid());
    EXPECT_EQ(ModWin32::CartellaLavoro, (radice_ / "tmp" / (std::string("rotavia-") + p->pw_name)).string());
    EXPECT_TRUE(fs::is_directory(ModWin32::CartellaLavoro));
    EXPECT_TRUE(utente->messaggi.empty());
    // Nothing is written back.
    EXPECT_TRUE(os::ChiaviImpostazioni("Rotavia", "Settings").empty());
}

TEST_F(Connessione, LinguaDalleImpostazioniODallHost) {
    // A saved 1, 2 or 3 is used as it is. A missing value, 0 or anything else falls back to the
    // host: 1040 gives 1, other hosts give 2.
    struct Caso { std::optional<std::string> lingua; long host; int16_t attesa; };
    const std::vector<Caso> casi = {
        {std::nullopt, 1040, 1}, {std::nullopt, 1033, 2}, {std::nullopt, 1031, 2},
        {"0", 1040, 1}, {"0", 1033, 2},
        {"1", 1033, 1}, {"2", 1040, 2}, {"3", 1040, 3}, {"3", 1033, 3},
        // Values the system never writes count as 0.
        {"4", 1040, 1}, {"-1", 1033, 2}, {"inglese", 1040, 1}, {"", 1033, 2}, {"99999999999", 1040, 1},
    };
    for (const auto& c : casi) {
        if (c.lingua) Salva("Lingua", *c.lingua);
        else os::CancellaImpostazione("Rotavia", "Settings", "Lingua");
        ImpostazioniUtente::ImpostaAllaConnessione(c.host);
        EXPECT_EQ(ModLingua::LinguaCorrente, c.attesa) << c.lingua.value_or("(none)") << " host " << c.host;
    }
}

TEST_F(Connessione, IlTestoDellaTabellaECaricato) {
    Salva("Lingua", "2");
    ImpostazioniUtente::ImpostaAllaConnessione(1040);
    EXPECT_EQ(ModLingua::Traduci("sosta"), "dwell");
}

TEST_F(Connessione, DecimaliEFormato) {
    struct Caso { std::string valore; int16_t decimali; std::string formato; };
    // From 0 to 16 decimals are accepted, and the format is "#0." followed by that many '#'. A
    // value out of range or not a number gives 3.
    const std::vector<Caso> casi = {
        {"0", 0, "#0."}, {"5", 5, "#0.#####"}, {"16", 16, "#0.################"},
        {"17", 3, "#0.###"}, {"-2", 3, "#0.###"}, {"tre", 3, "#0.###"}, {"", 3, "#0.###"},
    };
    for (const auto& c : casi) {
        Salva("ndecimali", c.valore);
        ImpostazioniUtente::ImpostaAllaConnessione(1040);
        EXPECT_EQ(ImpostazioniUtente::NumDecimali, c.decimali) << c.valore;
        EXPECT_EQ(ModForm::FormatoNumeri, c.formato) << c.valore;
    }
}

TEST_F(Connessione, CartellaDiInstallazioneSalvata) {
    // A saved DirXLT takes the place of ROTAVIA_SHARE_DIR, both for the path and for the help file
    // inside it.
    Salva("DirXLT", "/srv/rotavia");
    ImpostazioniUtente::ImpostaAllaConnessione(1040);
    EXPECT_EQ(ImpostazioniUtente::PercorsoXLT, "/srv/rotavia");
    EXPECT_EQ(ImpostazioniUtente::FileGuida, "/srv/rotavia/Rotavia.chm");
}

} // namespace
