/*
 * Test starting programs and the system helpers. The Avvio fixture swaps the launcher for one that
 * records each argument list and reports success, so opening a destination is checked without
 * starting anything; the AvvioReale tests clear the launcher and start real programs. The Ambiente
 * fixture saves TMPDIR and makes a scratch folder, restoring and deleting both afterwards, for the
 * checks on the temporary folder, private folders and files, and which entries exist.
 */
#include "platform/os/Avvio.h"
#include "platform/os/Sistema.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Avvio : public ::testing::Test {
protected:
    void SetUp() override {
        os::ImpostaAvviatore([this](const std::vector<std::string>& a) {
            avviati.push_back(a);
            return true;
        });
    }
    // An empty launcher puts the real one back for later tests.
    void TearDown() override { os::ImpostaAvviatore({}); }
    std::vector<std::vector<std::string>> avviati;
};

TEST_F(Avvio, DestinazioniPassateComeArgomentoUnico) {
    // A relative destination is expected resolved against the current folder.
    const std::string qui = fs::current_path().string();
    struct Caso { std::string destinazione; std::optional<std::string> argomento; };
    const std::vector<Caso> casi = {
        {"/tmp/cartella di lavoro", "/tmp/cartella di lavoro"},
        {"relativo/file.htm", qui + "/relativo/file.htm"},
        {"https://esempio.org/a?b=1;c", "https://esempio.org/a?b=1;c"},
        {"mailto:supporto@esempio.org?subject=Richiesta supporto", "mailto:supporto@esempio.org?subject=Richiesta supporto"},
        {"-x", std::nullopt},                 // would read as an option
        {"", std::nullopt},
        {"/tmp/$(rm -rf ~); `x`", "/tmp/$(rm -rf ~); `x`"},   // no shell: just a name
    };
    for (const auto& c : casi) {
        avviati.clear();
        const bool ok = os::ApriConProgrammaPredefinito(c.destinazione);
        EXPECT_EQ(ok, c.argomento.has_value()) << c.destinazione;
        if (c.argomento) {
            ASSERT_EQ(avviati.size(), 1u);
            // One launch with exactly two words: xdg-open and the destination, unquoted.
            EXPECT_EQ(avviati[0], (std::vector<std::string>{"xdg-open", *c.argomento}));
        } else {
            EXPECT_TRUE(avviati.empty());
        }
    }
}

TEST(AvvioReale, ProgrammaMancanteNonParte) {
    os::ImpostaAvviatore({});
    EXPECT_FALSE(os::AvviaProgramma({"rotavia-programma-che-non-esiste"}));
    // An empty argument list starts nothing and reports false; true is a program that exists.
    EXPECT_FALSE(os::AvviaProgramma({}));
    EXPECT_TRUE(os::AvviaProgramma({"true"}));
}

// A program started in a folder runs there; a folder that cannot be entered
// starts nothing. The program writes where it ran into a file that the test
// waits for.
TEST(AvvioReale, ProgrammaNellaCartellaDiLavoro) {
    os::ImpostaAvviatore({});
    // mkdtemp fills in the XXXXXX in place, so the template must be a writable array.
    char modello[] = "/tmp/rotavia-prova-avvio-XXXXXX";
    ASSERT_NE(mkdtemp(modello), nullptr);
    const fs::path radice = modello;
    const fs::path lavoro = radice / "cartella di lavoro";
    fs::create_directory(lavoro);
    const fs::path esito = radice / "pwd.txt";
    // sh gets the result path as $0; writing a .tmp file first and renaming it makes the result
    // appear whole, so the wait below never reads half a line.
    const std::vector<std::string> scrivi = {"sh", "-c", "pwd > \"$0.tmp\" && mv \"$0.tmp\" \"$0\"", esito.string()};
    EXPECT_FALSE(os::AvviaProgrammaInCartella(scrivi, (radice / "manca").string()));
    ASSERT_TRUE(os::AvviaProgrammaInCartella(scrivi, lavoro.string()));
    // Waits up to 1000 × 10 ms = 10 s for the child to write.
    for (int i = 0; i < 1000 && !fs::exists(esito); ++i) usleep(10000);
    std::string riga;
    std::getline(std::ifstream(esito), riga);
    EXPECT_EQ(riga, lavoro.string());
    fs::remove_all(radice);
}

class Ambiente : public ::testing::Test {
protected:
    void SetUp() override {
        const char* v = std::getenv("TMPDIR");
        // TMPDIR is saved because the tests change it, and TearDown puts back its value or its
        // absence.
        tmpdir_ = v ? std::optional<std::string>(v) : std::nullopt;
        char modello[] = "/tmp/rotavia-prova-sistema-XXXXXX";
        ASSERT_NE(mkdtemp(modello), nullptr);
        radice_ = modello;
    }
    void TearDown() override {
        if (tmpdir_) setenv("TMPDIR", tmpdir_->c_str(), 1);
        else unsetenv("TMPDIR");
        fs::remove_all(radice_);
    }
    std::optional<std::string> tmpdir_;
    fs::path radice_;
};

TEST_F(Ambiente, CartellaTemporanea) {
    unsetenv("TMPDIR");
    EXPECT_EQ(os::CartellaTemporanea(), "/tmp");
    setenv("TMPDIR", "   ", 1);
    // A blank TMPDIR counts as unset; a trailing slash is dropped.
    EXPECT_EQ(os::CartellaTemporanea(), "/tmp");
    setenv("TMPDIR", "/var/tmp/", 1);
    EXPECT_EQ(os::CartellaTemporanea(), "/var/tmp");
}

TEST_F(Ambiente, EsameDellaCartellaPrivata) {
    using S = os::StatoCartellaPrivata;
    EXPECT_EQ(os::EsaminaCartellaPrivata((radice_ / "nulla").string()), S::Assente);
    fs::create_directory(radice_ / "mia");
    EXPECT_EQ(os::EsaminaCartellaPrivata((radice_ / "mia").string()), S::Propria);
    fs::create_directory_symlink(radice_ / "mia", radice_ / "link");
    // Links are reported as links, whether they point at a folder or at nothing.
    EXPECT_EQ(os::EsaminaCartellaPrivata((radice_ / "link").string()), S::Collegamento);
    fs::create_directory_symlink(radice_ / "nulla", radice_ / "link-rotto");
    EXPECT_EQ(os::EsaminaCartellaPrivata((radice_ / "link-rotto").string()), S::Collegamento);
    std::ofstream(radice_ / "file") << "x";
    EXPECT_EQ(os::EsaminaCartellaPrivata((radice_ / "file").string()), S::NonCartella);
    // Handing a folder to uid 4242 needs root, so the other-owner case runs only then.
    if (geteuid() == 0) {
        fs::create_directory(radice_ / "altrui");
        ASSERT_EQ(chown((radice_ / "altrui").c_str(), 4242, 4242), 0);
        EXPECT_EQ(os::EsaminaCartellaPrivata((radice_ / "altrui").string()), S::AltroProprietario);
    }
}

// What answers as a file, as a folder, as anything.
TEST_F(Ambiente, FileCartellaOVoce) {
    fs::create_directory(radice_ / "cartella");
    std::ofstream(radice_ / "file") << "x";
    fs::create_symlink(radice_ / "file", radice_ / "link-file");
    fs::create_directory_symlink(radice_ / "cartella", radice_ / "link-cartella");
    fs::create_symlink(radice_ / "nulla", radice_ / "link-rotto");
    // A broken link counts as an entry though it is neither file nor folder; links to a file or
    // folder count as what they point at.
    struct Caso { std::string nome; bool file, cartella, voce; };
    const Caso casi[] = {
        {"file", true, false, true},           {"cartella", false, true, true},
        {"link-file", true, false, true},      {"link-cartella", false, true, true},
        {"link-rotto", false, false, true},    {"nulla", false, false, false},
    };
    for (const Caso& c : casi) {
        const std::string p = (radice_ / c.nome).string();
        EXPECT_EQ(os::FileEsiste(p), c.file) << c.nome;
        EXPECT_EQ(os::CartellaEsiste(p), c.cartella) << c.nome;
        EXPECT_EQ(os::VoceEsiste(p), c.voce) << c.nome;
    }
    EXPECT_FALSE(os::FileEsiste(""));
}

TEST_F(Ambiente, CartellaPrivataPreparata) {
    using S = os::StatoCartellaPrivata;
    struct Caso {
        const char* nome;
        std::function<void(const fs::path&)> prepara;
        S atteso;
    };
    // A missing folder is made with its parents and an open one tightened to 0700; a link or a
    // file is refused as it stands.
    const std::vector<Caso> casi = {
        {"manca/con/genitori", [](const fs::path&) {}, S::Propria},
        {"aperta", [](const fs::path& p) { fs::create_directory(p); fs::permissions(p, fs::perms::all); }, S::Propria},
        {"link", [&](const fs::path& p) { fs::create_directory_symlink(radice_, p); }, S::Collegamento},
        {"file", [](const fs::path& p) { std::ofstream(p) << "x"; }, S::NonCartella},
    };
    // radice_ is set to 0755 so the final check can show the link case left the folder it points
    // at untouched.
    chmod(radice_.c_str(), 0755);
    for (const auto& c : casi) {
        const fs::path p = radice_ / c.nome;
        c.prepara(p);
        EXPECT_EQ(os::PreparaCartellaPrivata(p.string()), c.atteso) << c.nome;
        struct stat st {};
        // lstat looks at the entry itself, not at what a link points to.
        ASSERT_EQ(lstat(p.c_str(), &st), 0) << c.nome;
        if (c.atteso == S::Propria) {
            EXPECT_EQ(st.st_mode & 0777, 0700u) << c.nome;
        }
    }
    // Nothing was done through the link to the folder it points at.
    struct stat st {};
    ASSERT_EQ(stat(radice_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST_F(Ambiente, FilePrivato) {
    std::ofstream(radice_ / "aperto") << "x";
    chmod((radice_ / "aperto").c_str(), 0664);
    std::ofstream(radice_ / "bersaglio") << "x";
    chmod((radice_ / "bersaglio").c_str(), 0644);
    fs::create_symlink(radice_ / "bersaglio", radice_ / "link");
    ASSERT_EQ(mkfifo((radice_ / "tubo").c_str(), 0600), 0);
    chmod((radice_ / "tubo").c_str(), 0644);
    fs::create_directory(radice_ / "cartella");
    chmod((radice_ / "cartella").c_str(), 0755);
    struct Caso {
        const char* nome;
        bool riuscito;
        unsigned modo;  // after the call, read without following a link
    };
    const Caso casi[] = {
        {"aperto", true, 0600},   // the group's write goes with the rest
        {"link", false, 0777},    // never through a link: its target keeps 0644
        {"tubo", false, 0644},    // a pipe is no file, and opening it does not wait for a writer
        {"cartella", false, 0755},
        {"nulla", false, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(os::RendiFilePrivato((radice_ / c.nome).string()), c.riuscito);
        struct stat st {};
        // A modo of 0 marks the entry that does not exist, so there is nothing to lstat.
        if (c.modo != 0) {
            ASSERT_EQ(lstat((radice_ / c.nome).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, c.modo);
        }
    }
    struct stat st {};
    // The link's target, checked directly, must still be 0644.
    ASSERT_EQ(stat((radice_ / "bersaglio").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(Sistema, NomiDiUtenteEComputer) {
    EXPECT_FALSE(os::NomeUtente().empty());
    char nome[256] = {};
    // The buffer is zeroed and one byte is held back, so the name stays terminated even if cut
    // short.
    ASSERT_EQ(gethostname(nome, sizeof nome - 1), 0);
    // NomeComputer gives the host name only when it has at most 59 characters, and an empty string
    // otherwise.
    EXPECT_EQ(os::NomeComputer(), std::string(nome).size() <= 59 ? std::string(nome) : std::string());
    EXPECT_EQ(os::NomeComputer(0), "") << "a name that does not fit counts as none";
}

} // namespace
