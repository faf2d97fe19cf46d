/*
 * Tests the error box, the working folder, folder creation and resource extraction, using the fake
 * user and, for files, a scratch directory. The error tests check the box text and how the global
 * UltimoErrore spares a repeat of the last error number. The folder tests point HOME and TMPDIR
 * into the scratch area and check where the working folder lands, its mode, and the fallback used
 * when its name is taken. The illustration tests check the GIF data written, file modes, link
 * handling, and that a failed write leaves the earlier file whole.
 */
#include "services/ModWin32.h"

#include "platform/os/ResocontoComando.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "support/DiscoPieno.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// --- the error report --------------------------------------------------------

class Errori : public ::testing::Test {
protected:
    // UltimoErrore is global and decides whether a box appears, so each test starts and ends with
    // it at 0.
    void SetUp() override { ModWin32::UltimoErrore = 0; }
    void TearDown() override { ModWin32::UltimoErrore = 0; }
    // Builds an error state holding only a number and a description.
    static runtime::StatoErrore Errore(int32_t numero, const std::string& descrizione) {
        runtime::StatoErrore e;
        e.Number = numero;
        e.Description = descrizione;
        return e;
    }
    // A member, so the fake user lives for the whole test and records every box.
    ui::UtenteDiProva utente;
};

// The box joins a fixed Italian line, "Error #:" with the number, and the description, separated
// by CR LF. It also stores the number in UltimoErrore.
TEST_F(Errori, ScatolaConTitoloIconaETesto) {
    ModWin32::MostraErrore(Errore(13, "Type mismatch"));
    ASSERT_EQ(utente->messaggi.size(), 1u);
    const auto& m = utente->messaggi[0];
    EXPECT_EQ(m.testo, "Errore durante l'elaborazione di 'Rotavia'.\r\nError #:13\r\nType mismatch");
    EXPECT_EQ(m.titolo, "Errore!");
    EXPECT_EQ(m.Icona(), ui::vbExclamation);
    EXPECT_EQ(m.Pulsanti(), ui::vbOKOnly);
    EXPECT_EQ(ModWin32::UltimoErrore, 13);
}

// Trace: 13 is shown; 13 again is spared; 5 is shown; 13 is shown again because the last was 5.
// Error 6 shows nothing, is not reported and leaves 13 in place. -2 and 40000 behave like any
// other number. The boxes are therefore 13, 5, 13 and -2, so index 3 holds -2.
TEST_F(Errori, UnaVoltaPerNumeroMaiPerOverflow) {
    struct Passo { int32_t numero; bool mostrato; int32_t ultimoDopo; };
    const std::vector<Passo> passi = {
        {13, true, 13}, {13, false, 13}, {5, true, 5}, {13, true, 13},
        {6, false, 13},                        // overflow: nothing, the memory stays
        {6, false, 13}, {-2, true, -2}, {40000, true, 40000}, {40000, false, 40000},
        {7, true, 7},
    };
    std::size_t attesi = 0, segnalati = 0;
    // The host's error list is global; it is cleared before and after so the count starts at zero
    // and nothing leaks into other tests.
    os::AzzeraErroriTerminali();
    for (const auto& p : passi) {
        ModWin32::MostraErrore(Errore(p.numero, "descrizione"));
        if (p.mostrato) ++attesi;
        // The host learns of every error but the overflow, also of a repeated
        // one whose box is spared the user.
        if (p.numero != 6) ++segnalati;
        EXPECT_EQ(utente->messaggi.size(), attesi) << "errore " << p.numero;
        EXPECT_EQ(ModWin32::UltimoErrore, p.ultimoDopo) << "errore " << p.numero;
        EXPECT_EQ(os::ErroriTerminali().size(), segnalati) << "errore " << p.numero;
    }
    EXPECT_EQ(os::ErroriTerminali().front(), "error 13: descrizione");
    os::AzzeraErroriTerminali();
    // The number is printed as is, sign included.
    EXPECT_EQ(utente->messaggi[3].testo, "Errore durante l'elaborazione di 'Rotavia'.\r\nError #:-2\r\ndescrizione");
}

// The reset makes the third call a new error, so only the second call is spared.
TEST_F(Errori, DopoLAzzeramentoLoStessoErroreSiRivede) {
    ModWin32::MostraErrore(Errore(11, "Division by zero"));
    ModWin32::MostraErrore(Errore(11, "Division by zero"));
    ModWin32::UltimoErrore = 0;     // what a command does when it starts
    ModWin32::MostraErrore(Errore(11, "Division by zero"));
    EXPECT_EQ(utente->messaggi.size(), 2u);
}

// The box stays in Italian with the runtime's English description even when the interface is
// English. The language is restored by hand because this fixture does not save it.
TEST_F(Errori, IlTestoNonVieneTradotto) {
    ModLingua::CaricaTesti();
    const auto lingua = ModLingua::LinguaCorrente;
    ModLingua::LinguaCorrente = 2;
    ModWin32::MostraErrore(runtime::StatoErrore::Da(runtime::ErroreRuntime(9)));
    ModLingua::LinguaCorrente = lingua;
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo,
              "Errore durante l'elaborazione di 'Rotavia'.\r\nError #:9\r\nSubscript out of range");
}

// --- the working folder and folder creation -------------------------------------

// A scratch area with HOME and TMPDIR pointing into it, restored afterwards.
class Cartelle : public ::testing::Test {
protected:
    // mkdtemp makes a unique root. The three variables are saved as present or absent, so TearDown
    // can unset the ones that were missing. XDG_CACHE_HOME is removed so the fallback folder lands
    // under HOME/.cache, and Italian is set so messages match the expected Italian texts.
    void SetUp() override {
        char modello[] = "/tmp/rotavia-prova-servizi-XXXXXX";
        ASSERT_NE(mkdtemp(modello), nullptr);
        radice_ = modello;
        for (const char* nome : {"HOME", "TMPDIR", "XDG_CACHE_HOME"}) {
            const char* v = std::getenv(nome);
            salvate_.push_back({nome, v ? std::optional<std::string>(v) : std::nullopt});
        }
        fs::create_directory(radice_ / "tmp");
        fs::create_directory(radice_ / "home");
        setenv("TMPDIR", (radice_ / "tmp").c_str(), 1);
        setenv("HOME", (radice_ / "home").c_str(), 1);
        unsetenv("XDG_CACHE_HOME");
        ModLingua::CaricaTesti();
        lingua_ = ModLingua::LinguaCorrente;
        ModLingua::LinguaCorrente = 1;
        ModWin32::CartellaPerUtente = false;
    }
    void TearDown() override {
        for (const auto& [nome, valore] : salvate_) {
            if (valore) setenv(nome.c_str(), valore->c_str(), 1);
            else unsetenv(nome.c_str());
        }
        ModLingua::LinguaCorrente = lingua_;
        ModWin32::CartellaPerUtente = false;
        std::error_code ec;
        // Owner permissions are added back first, because one test leaves a folder without its
        // write bit, which would stop remove_all.
        fs::permissions(radice_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(radice_, ec);
    }
    // The user name from the password database, which the working folder's name includes;
    // "Anonimo" when there is no entry.
    static std::string Utente() {
        const passwd* p = getpwuid(geteuid());
        return p ? p->pw_name : "Anonimo";
    }
    // Uses lstat, so a symbolic link is described as itself. Only the permission bits are kept: a
    // folder's mode 040700 gives 0700.
    static unsigned Modo(const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(lstat(p.c_str(), &st), 0) << p;
        return st.st_mode & 07777;
    }

    fs::path radice_;
    std::vector<std::pair<std::string, std::optional<std::string>>> salvate_;
    int16_t lingua_ = 0;
    ui::UtenteDiProva utente;
};

// The working folder is TMPDIR/rotavia-<user>, created with mode 0700 and no message. An existing
// one is kept along with its content.
TEST_F(Cartelle, CartellaTemporaneaPrivataCreataSenzaMessaggi) {
    ModWin32::ImpostaCartellaLavoro();
    const fs::path attesa = radice_ / "tmp" / ("rotavia-" + Utente());
    EXPECT_EQ(ModWin32::CartellaLavoro, attesa.string());
    EXPECT_TRUE(fs::is_directory(attesa));
    EXPECT_EQ(Modo(attesa), 0700u);
    EXPECT_TRUE(utente->messaggi.empty());

    // Already there: left as it is, no message.
    std::ofstream(attesa / "dentro.txt") << "x";
    ModWin32::ImpostaCartellaLavoro();
    EXPECT_EQ(ModWin32::CartellaLavoro, attesa.string());
    EXPECT_TRUE(fs::exists(attesa / "dentro.txt"));
    EXPECT_TRUE(utente->messaggi.empty());
}

// A trailing slash on TMPDIR must not double the separator.
TEST_F(Cartelle, TmpdirConBarraFinale) {
    setenv("TMPDIR", ((radice_ / "tmp").string() + "/").c_str(), 1);
    ModWin32::ImpostaCartellaLavoro();
    EXPECT_EQ(ModWin32::CartellaLavoro, (radice_ / "tmp" / ("rotavia-" + Utente())).string());
}

// Per-user mode uses HOME/temp and a name built from the host name and the user. An empty host
// name, or one longer than 59 characters, becomes "PC".
TEST_F(Cartelle, CartellaPerUtenteNellaHome) {
    ModWin32::CartellaPerUtente = true;
    char nome[256] = {};
    ASSERT_EQ(gethostname(nome, sizeof nome - 1), 0);
    std::string computer = nome;
    if (computer.empty() || computer.size() > 59) computer = "PC";
    ModWin32::ImpostaCartellaLavoro();
    const fs::path attesa = radice_ / "home" / "temp" / ("Dolvane_RV_" + computer + "_" + Utente() + "_I");
    EXPECT_EQ(ModWin32::CartellaLavoro, attesa.string());
    EXPECT_TRUE(fs::is_directory(attesa));
    EXPECT_TRUE(utente->messaggi.empty());
}

// The user's own folder open to everyone is reused and narrowed to 0700 without a message.
TEST_F(Cartelle, CartellaPropriaApertaATuttiResaPrivata) {
    const fs::path nome = radice_ / "tmp" / ("rotavia-" + Utente());
    fs::create_directory(nome);
    fs::permissions(nome, fs::perms::all);
    ModWin32::ImpostaCartellaLavoro();
    EXPECT_EQ(ModWin32::CartellaLavoro, nome.string());
    EXPECT_EQ(Modo(nome), 0700u);
    EXPECT_TRUE(utente->messaggi.empty());
}

// Someone else controls the folder's name: files written there could be read or
// redirected by them. Every start uses the same private folder of the user's
// instead, and says which and why; nothing new is left in the shared area.
TEST_F(Cartelle, NomeOccupatoUsaSempreLaStessaCartellaDiRiserva) {
    // Each case rebuilds tmp and home, places the occupant, and then runs two starts. Both must
    // pick HOME/.cache/rotavia and show one message naming the taken path, the reason and the
    // fallback. Afterwards the fallback is a real 0700 folder, the link target stays empty, and
    // tmp holds only the occupant.
    const fs::path nome = radice_ / "tmp" / ("rotavia-" + Utente());
    const fs::path riserva = radice_ / "home" / ".cache" / "rotavia";
    struct Caso {
        const char* descrizione;
        std::function<void()> prepara;
        const char* perche;
    };
    std::vector<Caso> casi = {
        {"a link", [&] { fs::create_directory_symlink(radice_ / "altrove", nome); }, "is a symbolic link"},
        {"a file", [&] { std::ofstream(nome) << "x"; }, "is not a folder"},
    };
    // Giving a path to another uid needs root, so those two cases run only as root.
    if (geteuid() == 0) {
        casi.push_back({"another user's folder",
                        [&] {
                            fs::create_directory(nome);
                            EXPECT_EQ(chown(nome.c_str(), 12345, 12345), 0);
                        },
                        "belongs to another user"});
        casi.push_back({"another user's file",
                        [&] {
                            std::ofstream(nome) << "x";
                            EXPECT_EQ(chown(nome.c_str(), 12345, 12345), 0);
                        },
                        "is not a folder"});
    }
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        fs::remove_all(radice_ / "tmp");
        fs::remove_all(radice_ / "home");
        fs::create_directories(radice_ / "tmp");
        fs::create_directories(radice_ / "home");
        fs::create_directories(radice_ / "altrove");
        c.prepara();
        for (int avvio = 1; avvio <= 2; ++avvio) {
            utente->messaggi.clear();
            ModWin32::ImpostaCartellaLavoro();
            EXPECT_EQ(ModWin32::CartellaLavoro, riserva.string()) << "start " << avvio;
            ASSERT_EQ(utente->messaggi.size(), 1u);
            const std::string& testo = utente->messaggi[0].testo;
            EXPECT_EQ(testo.rfind("Impossibile creare la directory temporanea " + nome.string(), 0), 0u) << testo;
            EXPECT_NE(testo.find(c.perche), std::string::npos) << testo;
            EXPECT_NE(testo.find(riserva.string() + " is used instead"), std::string::npos) << testo;
        }
        EXPECT_FALSE(fs::is_symlink(riserva));
        EXPECT_EQ(Modo(riserva), 0700u);
        EXPECT_TRUE(fs::is_empty(radice_ / "altrove"));
        std::vector<std::string> nellaTemporanea;
        for (const auto& voce : fs::directory_iterator(radice_ / "tmp")) nellaTemporanea.push_back(voce.path().string());
        EXPECT_EQ(nellaTemporanea, std::vector<std::string>{nome.string()});
    }
}

// When the fallback name is itself a link, HOME is used, still with a single message.
TEST_F(Cartelle, RiservaOccupataAncheLeiPortaAllaHome) {
    const fs::path nome = radice_ / "tmp" / ("rotavia-" + Utente());
    fs::create_directory_symlink(radice_ / "tmp", nome);
    fs::create_directories(radice_ / "home" / ".cache");
    fs::create_directory_symlink(radice_ / "tmp", radice_ / "home" / ".cache" / "rotavia");
    ModWin32::ImpostaCartellaLavoro();
    EXPECT_EQ(ModWin32::CartellaLavoro, (radice_ / "home").string());
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_NE(utente->messaggi[0].testo.find((radice_ / "home").string() + " is used instead"), std::string::npos);
}

TEST_F(Cartelle, CartellaImpossibileAvvisaEProsegue) {
    // TMPDIR names a file: nothing can be created below it.
    std::ofstream(radice_ / "unfile") << "x";
    setenv("TMPDIR", (radice_ / "unfile").c_str(), 1);
    ModLingua::LinguaCorrente = 2;
    ModWin32::ImpostaCartellaLavoro();
    const std::string attesa = (radice_ / "unfile" / ("rotavia-" + Utente())).string();
    ASSERT_EQ(utente->messaggi.size(), 1u);
    // The message is in the interface language, here English.
    EXPECT_EQ(utente->messaggi[0].testo, "I can't create the working directory " + attesa);
    EXPECT_EQ(ModWin32::CartellaLavoro, attesa);   // kept all the same
}

// True only when the last folder is created; missing parents are made on the way with mode 0700.
// An existing folder, a name with no slash, and a folder directly under the root all give false.
TEST_F(Cartelle, CreaCartellaConIGenitoriMancanti) {
    const fs::path base = radice_ / "tmp";
    struct Caso { std::string percorso; bool atteso; };
    const std::vector<Caso> casi = {
        {(base / "a" / "b").string(), true},    // creates a, then b
        {(base / "a" / "b").string(), false},   // exists already
        {(base / "a").string(), false},
        {"senzabarra", false},
        {"/senzagenitore", false},
    };
    for (const auto& c : casi) EXPECT_EQ(ModWin32::CreaCartella(c.percorso), c.atteso) << c.percorso;
    EXPECT_TRUE(fs::is_directory(base / "a" / "b"));
    EXPECT_EQ(Modo(base / "a"), 0700u);
    EXPECT_FALSE(fs::exists("senzabarra"));
    // A parent that is a file, and a folder that cannot be written into: False, no error.
    std::ofstream(base / "file") << "x";
    EXPECT_FALSE(ModWin32::CreaCartella((base / "file" / "sotto").string()));
    // Root ignores permission bits, so the closed-folder case runs only for other users.
    if (geteuid() != 0) {
        fs::create_directory(base / "chiusa");
        fs::permissions(base / "chiusa", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(ModWin32::CreaCartella((base / "chiusa" / "x" / "y").string()));
    }
}

// --- the illustrations ---------------------------------------------------------

std::vector<unsigned char> Leggi(const fs::path& p) {
    // Reads the whole file as bytes, for exact comparison.
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Ids 101 to 116 must each give a GIF whose width and height, little-endian 16-bit values at
// offsets 6 and 8, are 540 and 505. 540 is 0x021C, so bytes 6 and 7 are 0x1C and 0x02. More than
// 13 bytes are required so these reads stay inside the data.
TEST_F(Cartelle, IllustrazioniGifDa540Per505) {
    const fs::path file = radice_ / "mytmp.gif";
    for (int id = 101; id <= 116; ++id) {
        ModWin32::EstraiRisorsa(static_cast<int16_t>(id), file.string());
        const auto dati = Leggi(file);
        ASSERT_GT(dati.size(), 13u) << id;
        EXPECT_EQ(std::string(dati.begin(), dati.begin() + 6).substr(0, 4), "GIF8") << id;
        EXPECT_EQ(dati[6] | (dati[7] << 8), 540) << id;     // logical screen width
        EXPECT_EQ(dati[8] | (dati[9] << 8), 505) << id;     // and height
        EXPECT_EQ(dati.back(), 0x3B) << id;                 // the GIF trailer
    }
}

// The same id twice gives identical bytes and the 100000-byte filler is gone, so the file is
// replaced as a whole; another id gives different bytes.
TEST_F(Cartelle, EstraiRisorsaDueVolteLasciaSoloLaRisorsa) {
    const fs::path file = radice_ / "mytmp.gif";
    std::ofstream(file) << std::string(100000, 'z');    // a longer file is replaced, not overwritten in place
    ModWin32::EstraiRisorsa(101, file.string());
    const auto prima = Leggi(file);
    ModWin32::EstraiRisorsa(101, file.string());
    EXPECT_EQ(Leggi(file), prima);
    EXPECT_LT(prima.size(), 100000u);
    ModWin32::EstraiRisorsa(102, file.string());
    EXPECT_NE(Leggi(file), prima);
}

TEST_F(Cartelle, EstraiRisorsaSoloPerLUtente) {
    // Under the usual mask a new file would be readable by all: the picture is
    // the user's alone, new or written over an earlier one that others could read.
    struct Maschera {
        // umask 022 is set here and restored by the destructor. Under it a plainly created file
        // would be 0666 & ~022 = 0644, so 0600 shows the mode is set on purpose, also for a file
        // written over.
        mode_t prima = umask(022);
        ~Maschera() { umask(prima); }
    } maschera;
    const fs::path nuovo = radice_ / "mytmp.gif", vecchio = radice_ / "vecchio.gif";
    std::ofstream(vecchio) << "gif di prima";
    fs::permissions(vecchio, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                 fs::perms::others_read);
    ModWin32::EstraiRisorsa(104, nuovo.string());
    ModWin32::EstraiRisorsa(105, vecchio.string());
    EXPECT_EQ(Modo(nuovo), 0600u);
    EXPECT_EQ(Modo(vecchio), 0600u);
}

// A link at the destination is replaced by a regular file, and the link's target keeps its
// content.
TEST_F(Cartelle, EstraiRisorsaNonSegueUnCollegamento) {
    const fs::path bersaglio = radice_ / "bersaglio.txt";
    std::ofstream(bersaglio) << "da non toccare";
    const fs::path file = radice_ / "mytmp.gif";
    fs::create_symlink(bersaglio, file);
    ModWin32::EstraiRisorsa(103, file.string());
    EXPECT_FALSE(fs::is_symlink(file));
    std::ifstream f(bersaglio);
    std::string contenuto;
    std::getline(f, contenuto);
    EXPECT_EQ(contenuto, "da non toccare");
}

TEST_F(Cartelle, EstraiRisorsaCheNonRiesceLasciaIlFileDiPrima) {
    // The disk fills up while the illustration is written: the earlier one stays
    // whole, nothing cut short is left beside it, and the error names the file.
    const fs::path file = radice_ / "mytmp.gif";
    ModWin32::EstraiRisorsa(102, file.string());
    const auto prima = Leggi(file);
    std::string descrizione;
    int numero = 0;
    {
        // The disk limit holds only inside this block; the checks below run after it ends.
        prova::DiscoPieno pieno(1024);
        try {
            ModWin32::EstraiRisorsa(101, file.string());
        } catch (const runtime::ErroreRuntime& e) {
            numero = e.Number();
            descrizione = e.Description();
        }
    }
    EXPECT_EQ(numero, runtime::ErrAccessoPercorso);
    EXPECT_NE(descrizione.find("'" + file.string() + "'"), std::string::npos) << descrizione;
    EXPECT_EQ(Leggi(file), prima);
    std::vector<std::string> nomi;
    for (const auto& voce : fs::directory_iterator(radice_)) nomi.push_back(voce.path().filename().string());
    std::sort(nomi.begin(), nomi.end());
    // Only what the fixture made plus the file: no partial file is left beside it.
    EXPECT_EQ(nomi, (std::vector<std::string>{"home", "mytmp.gif", "tmp"}));
}

// Ids 100 and 117, just outside 101 to 116, raise 326. A destination whose folder does not exist
// raises 76.
TEST_F(Cartelle, EstraiRisorsaErrori) {
    struct Caso { int16_t id; std::string percorso; int errore; };
    const std::vector<Caso> casi = {
        {100, (radice_ / "a.gif").string(), 326},
        {117, (radice_ / "a.gif").string(), 326},
        {101, (radice_ / "manca" / "a.gif").string(), 76},
    };
    for (const auto& c : casi) {
        try {
            ModWin32::EstraiRisorsa(c.id, c.percorso);
            ADD_FAILURE() << c.id << " " << c.percorso;
        } catch (const runtime::ErroreRuntime& e) {
            EXPECT_EQ(e.Number(), c.errore) << c.id << " " << c.percorso;
        }
    }
}

} // namespace
