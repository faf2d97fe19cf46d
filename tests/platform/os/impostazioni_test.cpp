/*
 * Tests a settings store kept in one .ini file per application, and the add-in and class
 * registration built on it. It covers saving, reading with defaults, deleting and listing keys,
 * and the tolerance of damaged files. It checks that folders or files reached through links or
 * owned by another user are refused, that a file not read whole is never rewritten, and that
 * rewrites keep lines the store does not parse. ImpostazioniTest points ROTAVIA_CONFIG_DIR at a
 * fresh temporary folder for each test, and AmbienteSenzaHome clears the variables that locate the
 * folder. ComeUtenteComune runs permission-dependent steps without root.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/os/AddIn.h"
#include "platform/os/Impostazioni.h"

namespace fs = std::filesystem;

namespace {

class ImpostazioniTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string prova = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and the test name keep separate runs and separate tests from sharing
        // files, and remove_all clears anything left by an earlier run.
        cartella = fs::temp_directory_path() / ("rotavia-cfg-" + std::to_string(getpid()) + "-" + prova);
        fs::remove_all(cartella);
        // The store reads and writes this folder, as the file check at the end of the first test
        // shows.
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
    // A backslash and an equals sign in the value must come back unchanged, so neither is taken as
    // syntax when the value is written or read.
    ASSERT_TRUE(os::SalvaImpostazione("Rotavia", "Settings", "DirXLT", "/opt/rotavia\\modelli=x"));
    // Saving an existing key overwrites it in place, so it keeps its first position in the key
    // list below.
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
    // The non-numeric "abc" gives the default 3 instead of raising, while the valid Lingua line in
    // the same file is still read.
    EXPECT_EQ(os::LeggiImpostazioneNumero("Rotavia", "Settings", "ndecimali", 3), 3);
    EXPECT_EQ(os::LeggiImpostazioneNumero("Rotavia", "Settings", "Lingua", 0), 2);
    // The count 9 keeps the NUL and the two control bytes after it, and a value holding them gives
    // the default.
    std::ofstream(cartella / "Binario.ini", std::ios::binary) << std::string("[S]\nk=\0\x01\x02", 9);
    EXPECT_EQ(os::LeggiImpostazione("Binario", "S", "k", "def"), "def");
    // A folder in place of the file cannot be read as one and gives the default too.
    fs::create_directories(cartella / "Cartella.ini");  // not a readable file
    EXPECT_EQ(os::LeggiImpostazione("Cartella", "S", "k", "def"), "def");
}

TEST_F(ImpostazioniTest, AddInRegistrationEntries) {
    // The class entry records the library that serves the class, and the add-in entry is separate;
    // each is deleted by its own call.
    ASSERT_TRUE(os::RegistraClasse("Prova.Connessione", "/x/libprova.so"));
    ASSERT_TRUE(os::RegistraAddInHost({"Prova.Connessione", "Prova", "Prova per host", os::CaricaAllAvvio}));
    auto voci = os::AddInRegistrati();
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].progId, "Prova.Connessione");
    EXPECT_EQ(voci[0].nomeAmichevole, "Prova");
    EXPECT_EQ(voci[0].descrizione, "Prova per host");
    // os::CaricaAllAvvio is stored as load behavior 3.
    EXPECT_EQ(voci[0].comportamentoCaricamento, 3);
    EXPECT_EQ(os::LibreriaDellaClasse("Prova.Connessione"), "/x/libprova.so");
    ASSERT_TRUE(os::CancellaAddInHost("Prova.Connessione"));
    ASSERT_TRUE(os::CancellaClasse("Prova.Connessione"));
    EXPECT_TRUE(os::AddInRegistrati().empty());
    // After deletion, the library lookup gives an empty string rather than raising.
    EXPECT_EQ(os::LibreriaDellaClasse("Prova.Connessione"), "");
}

// Runs the step as a user without privileges: the permission checks of the
// system do not stop root. The step's result is its exit status (0 for success).
int ComeUtenteComune(const fs::path& cartella, const std::function<int()>& passo) {
    // Without root the permission checks already apply, so the step runs in this process.
    if (geteuid() != 0) return passo();
    constexpr uid_t Nessuno = 65534;
    for (const auto& voce : fs::recursive_directory_iterator(cartella))
        if (lchown(voce.path().c_str(), Nessuno, Nessuno) != 0) return 90;
    if (lchown(cartella.c_str(), Nessuno, Nessuno) != 0) return 91;
    pid_t figlio = fork();
    if (figlio == 0) {
        // The group is dropped before the user: once the user id is no longer root, setgid would
        // be refused.
        if (setgid(Nessuno) != 0 || setuid(Nessuno) != 0) _exit(92);
        // _exit skips the parent's atexit handlers and copied stream buffers, and the step's int
        // becomes the exit status, of which only the low 8 bits reach the parent.
        _exit(passo());
    }
    int stato = 0;
    waitpid(figlio, &stato, 0);
    // A child that did not exit normally, for instance one killed by a signal, gives 93.
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : 93;
}

std::string Contenuto(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A missing or unreadable file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AmbienteSenzaHome : public ::testing::Test {
protected:
    void SetUp() override {
        // Only variables that were set are saved, so TearDown restores those and leaves the others
        // unset.
        for (const char* nome : {"HOME", "XDG_CONFIG_HOME", "ROTAVIA_CONFIG_DIR"})
            if (const char* v = std::getenv(nome)) salvati_.emplace_back(nome, v);
        unsetenv("HOME");
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("ROTAVIA_CONFIG_DIR");
    }
    void TearDown() override {
        for (const auto& [nome, valore] : salvati_) setenv(nome.c_str(), valore.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::string>> salvati_;
};

TEST_F(AmbienteSenzaHome, TheFolderComesFromThePasswordDatabase) {
    const passwd* p = getpwuid(geteuid());
    ASSERT_NE(p, nullptr);
    // With HOME and XDG_CONFIG_HOME unset, the folder comes from the password entry of the
    // effective user, under .config/Rotavia.
    EXPECT_EQ(os::CartellaImpostazioni(), std::string(p->pw_dir) + "/.config/Rotavia");
    // Once XDG_CONFIG_HOME is set, it takes the place of the .config folder under home.
    setenv("XDG_CONFIG_HOME", "/altrove/config", 1);
    EXPECT_EQ(os::CartellaImpostazioni(), "/altrove/config/Rotavia");
}

// A settings folder or file that someone else controls is neither read nor
// written, and the message names it.
TEST_F(ImpostazioniTest, PlantedFoldersAndFilesAreRefusedByName) {
    // The planted folder lies beside the test folder, outside it, and holds a value that the store
    // must never return.
    const fs::path altrove = cartella.string() + "-piantati";
    fs::create_directories(altrove);
    std::ofstream(altrove / "Host.ini") << "[Settings]\nchiave=piantata\n";
    struct Caso {
        const char* descrizione;
        std::function<fs::path()> prepara;  // the settings folder to use
        fs::path nominato;                  // what the message must name
    };
    std::vector<Caso> casi = {
        {"the folder is a link",
         [&] {
             // The folder itself becomes a link, so the refusal must come from checking the folder
             // and not only the file.
             fs::create_directory_symlink(altrove, cartella);
             return cartella;
         },
         cartella},
        {"the file is a link",
         [&] {
             fs::create_directories(cartella);
             fs::create_symlink(altrove / "Host.ini", cartella / "Host.ini");
             return cartella;
         },
         cartella / "Host.ini"},
    };
    // Giving files to another owner needs root, so these two cases are added only then.
    if (geteuid() == 0) {
        casi.push_back({"the folder belongs to another user",
                        [&] {
                            // Copying the folder without options creates it with Host.ini inside,
                            // owned by the test, before its ownership is changed below.
                            fs::copy(altrove, cartella);
                            EXPECT_EQ(chown(cartella.c_str(), 4242, 4242), 0);
                            return cartella;
                        },
                        cartella});
        casi.push_back({"the file belongs to another user",
                        [&] {
                            fs::copy(altrove, cartella);
                            EXPECT_EQ(chown((cartella / "Host.ini").c_str(), 4242, 4242), 0);
                            return cartella;
                        },
                        cartella / "Host.ini"});
    }
    for (std::size_t i = 0; i < casi.size(); ++i) {
        SCOPED_TRACE(casi[i].descrizione);
        // Each case starts with no folder, since the previous case left a link or a copy in its
        // place.
        fs::remove_all(cartella);
        casi[i].prepara();
        // The planted text is taken before the store runs, so the checks below show it was neither
        // returned nor overwritten.
        const std::string piantato = Contenuto(altrove / "Host.ini");
        ::testing::internal::CaptureStderr();
        // The read must give the default and the save must fail, and the message that either
        // writes to stderr must name the refused path.
        EXPECT_EQ(os::LeggiImpostazione("Host", "Settings", "chiave", "predefinita"), "predefinita");
        EXPECT_FALSE(os::SalvaImpostazione("Host", "Settings", "chiave", "mia"));
        const std::string messaggi = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(messaggi.find(casi[i].nominato.string()), std::string::npos) << messaggi;
        EXPECT_EQ(Contenuto(altrove / "Host.ini"), piantato);
        // A copied file, as opposed to a link, must also be untouched by the refused save.
        if (fs::exists(cartella / "Host.ini") && !fs::is_symlink(cartella / "Host.ini")) {
            EXPECT_EQ(Contenuto(cartella / "Host.ini"), piantato);
        }
    }
    fs::remove_all(altrove);
}

// A file that could not be read whole is never rewritten: the other entries it
// holds would be lost.
TEST_F(ImpostazioniTest, AFileNotReadWholeIsKeptAndTheWriteRefused) {
    struct Caso {
        const char* descrizione;
        std::string contenuto;
        unsigned modo;
    };
    // The file holds another add-in's entry, which a rewrite of a partly read file would lose.
    const std::string altre = "[Addins\\Altro.AddIn]\nFriendlyName=Altro\nLoadBehavior=3\n";
    const std::vector<Caso> casi = {
        {"a NUL byte", altre + std::string("Description=a\0b\n", 16), 0600},
        {"no permission to read", altre, 0000},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        fs::remove_all(cartella);
        fs::create_directories(cartella);
        const fs::path file = cartella / "Host.ini";
        std::ofstream(file, std::ios::binary) << c.contenuto;
        ASSERT_EQ(chmod(file.c_str(), c.modo), 0);
        // The step reports through its return value rather than EXPECT, because under root it runs
        // in a forked child whose failures would not reach this process.
        const int esito = ComeUtenteComune(cartella, [&] {
            ::testing::internal::CaptureStderr();
            const bool salvato = os::RegistraAddInHost({"Nuovo.AddIn", "Nuovo", "d", os::CaricaAllAvvio});
            const std::string messaggi = ::testing::internal::GetCapturedStderr();
            if (salvato) return 1;
            if (messaggi.find(file.string()) == std::string::npos) return 2;
            return 0;
        });
        EXPECT_EQ(esito, 0) << "1: the write was not refused; 2: the message does not name the file";
        // Read permission is restored so the file can be checked against exactly what was written.
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
        EXPECT_EQ(Contenuto(file), c.contenuto);
    }
}

TEST_F(ImpostazioniTest, ARewriteKeepsCommentsAndLinesItDoesNotUnderstand) {
    fs::create_directories(cartella);
    // The text holds comment lines, a key with a space before the equals sign, an unparsed line
    // and a blank line, all of which a rewrite must keep.
    const std::string prima =
        "; settings of the host\n"
        "[Settings]\n"
        "# the language chosen at the first start\n"
        "Lingua =2\n"
        "a line of someone else's tool\n"
        "\n"
        "[Altro]\n"
        "k=v\n";
    std::ofstream(cartella / "Rotavia.ini", std::ios::binary) << prima;
    // One save adds a key to an existing section, and the next adds a whole new section.
    ASSERT_TRUE(os::SalvaImpostazione("Rotavia", "Settings", "ndecimali", "3"));
    ASSERT_TRUE(os::SalvaImpostazione("Rotavia", "Nuova", "x", "1"));
    const std::string dopo = Contenuto(cartella / "Rotavia.ini");
    for (const char* riga : {"; settings of the host\n", "# the language chosen at the first start\n", "Lingua =2\n",
                             "a line of someone else's tool\n", "[Altro]\nk=v\n"})
        EXPECT_NE(dopo.find(riga), std::string::npos) << riga << " lost from:\n" << dopo;
    EXPECT_EQ(os::LeggiImpostazione("Rotavia", "Settings", "ndecimali"), "3");
    // The space in "Lingua =2" is not part of the key, so the name Lingua still finds the value.
    EXPECT_EQ(os::LeggiImpostazione("Rotavia", "Settings", "Lingua"), "2");
    EXPECT_EQ(os::LeggiImpostazione("Rotavia", "Nuova", "x"), "1");
    // The unparsed line is not listed as a key, and the new key follows the existing one.
    EXPECT_EQ(os::ChiaviImpostazioni("Rotavia", "Settings"), (std::vector<std::string>{"Lingua", "ndecimali"}));
    ASSERT_TRUE(os::SalvaImpostazione("Rotavia", "Settings", "Lingua", "3"));
    // Deleting without a key name removes the whole [Altro] section, as the last check shows.
    ASSERT_TRUE(os::CancellaImpostazione("Rotavia", "Altro"));
    const std::string infine = Contenuto(cartella / "Rotavia.ini");
    // Overwriting Lingua leaves the comment above it in place.
    EXPECT_NE(infine.find("# the language chosen at the first start\n"), std::string::npos) << infine;
    EXPECT_EQ(os::LeggiImpostazione("Rotavia", "Settings", "Lingua"), "3");
    EXPECT_EQ(infine.find("[Altro]"), std::string::npos) << infine;
}

} // namespace
