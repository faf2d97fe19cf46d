// The host's commands beside a user's hidden files: `new`, `compute`, `run` and
// `macro` leave every one of them byte for byte, whatever its name looks like,
// before and after a run killed with its files set aside, whose leftovers the
// next command removes; and a run that still holds its files set aside keeps
// them while a command from another pid namespace commits into the same folder.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/runtime/NomiNascosti.h"
#include "support/Ambiente.h"
#include "support/CartellaDiUscite.h"
#include "support/CartelleCamma.h"
#include "support/Comando.h"
#include "support/CorsaViva.h"

namespace fs = std::filesystem;

namespace {

class AvanziHost : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sotto : {"config", "tmp", "camme"}) fs::create_directories(cartella / sotto);
        const passwd* utente = getpwuid(geteuid());
        lavoro = cartella / "tmp" / ("rotavia-" + std::string(utente && utente->pw_name ? utente->pw_name : "Anonimo"));
        fs::create_directories(lavoro);
        fs::permissions(lavoro, fs::perms::owner_all, fs::perm_options::replace);
        ASSERT_EQ(Esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    }
    std::string Comando(const std::string& argomenti, const std::string& prima = {}) const {
        return "env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 ROTAVIA_CONFIG_DIR=" +
               prova::Argomento((cartella / "config").string()) +
               " TMPDIR=" + prova::Argomento((cartella / "tmp").string()) + " " + prima +
               prova::Argomento(ROTAVIA_HOST_EXE) + " " + argomenti + " </dev/null";
    }
    prova::Esito Esegui(const std::string& argomenti, const std::string& prima = {}) const {
        return prova::EseguiComando(Comando(argomenti, prima));
    }
    static std::map<std::string, std::string> Contenuto(const fs::path& dove) { return prova::ContenutoCartella(dove); }
    static std::vector<std::string> Nomi(const fs::path& dove) {
        std::vector<std::string> nomi;
        for (const auto& [nome, cosa] : Contenuto(dove)) nomi.push_back(nome);
        return nomi;
    }
    // The names of the program's marked forms in a folder: hidden names, the NC
    // passes' working files, lock files.
    static std::vector<std::string> Segnati(const fs::path& dove) {
        std::vector<std::string> nomi;
        for (const auto& [nome, cosa] : Contenuto(dove))
            if (runtime::SegnoDelBlocco(nome) || runtime::LeggiNomeNascosto(nome, runtime::FineAvanzo) ||
                runtime::LeggiNomeSegnato(nome, ".txt"))
                nomi.push_back(nome);
        return nomi;
    }
    // The user's hidden files beside the names of a cam k, and in the working
    // folder: every form that an earlier clean-up judged by its shape, a process
    // number or a file time, a link and a pipe.
    void FileDellUtente(const fs::path& dove) const {
        std::vector<std::string> nomi = {".notes.2024.tmp", ".backup.9.tmp", ".thesis.odt.1.tmp",
                                         ".report.txt.31337-1.tmp"};
        for (const std::string nome : {"k.xlsx", "k..dxf", "centrale-dxf.txt"})
            for (const std::string& numero : std::vector<std::string>{"1", "1-2", std::to_string(getpid()) + "-1", "4242-7"})
                nomi.push_back("." + nome + "." + numero + ".tmp");
        for (const std::string& nome : nomi) std::ofstream(dove / nome, std::ios::binary) << "dell'utente: " << nome;
        std::ofstream(dove / "appunti.txt") << "appunti";
        fs::create_symlink("appunti.txt", dove / ".k..nc.1.tmp");
        ASSERT_EQ(mkfifo((dove / ".k..nc.1-2.tmp").c_str(), 0600), 0);
    }

    // The cams' folder and the folder of the working folders shared, with the
    // sticky bit, and a second user (uid and gid 65534) with the add-in
    // registered in a settings folder of its own: what goes before the host to
    // run it as that user; empty where no second user can be made here.
    std::string Condividi() const {
        fs::permissions(cartella, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec |
                                      fs::perms::group_read | fs::perms::group_exec,
                        fs::perm_options::replace);
        for (const char* sotto : {"camme", "tmp"})
            fs::permissions(cartella / sotto, fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
        const fs::path suaConfigurazione = cartella / "config-altro";
        fs::create_directory(suaConfigurazione);
        if (chown(suaConfigurazione.c_str(), 65534, 65534) != 0) return {};
        const std::string altro = "setpriv --reuid=65534 --regid=65534 --clear-groups env ROTAVIA_CONFIG_DIR=" +
                                  prova::Argomento(suaConfigurazione.string()) + " ";
        return Esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE), altro).codice == 0 ? altro : std::string();
    }

    prova::CartellaProvvisoria provvisoria{"rotavia-prova-avanzi"};
    const fs::path& cartella = *provvisoria;
    fs::path lavoro;
};

TEST_F(AvanziHost, IFileNascostiDellUtenteRestanoAOgniComando) {
    const fs::path camme = cartella / "camme", k = camme / "k.xlsx";
    FileDellUtente(camme);
    FileDellUtente(lavoro);
    const auto utenteCamme = Contenuto(camme), utenteLavoro = Contenuto(lavoro);
    // What a command leaves: the user's files as they were, its own, and no name
    // of the program's forms.
    auto intatti = [&](const char* dopo) {
        SCOPED_TRACE(dopo);
        const auto ora = Contenuto(camme), oraLavoro = Contenuto(lavoro);
        for (const auto& [nome, cosa] : utenteCamme) EXPECT_EQ(ora.count(nome) ? ora.at(nome) : "(gone)", cosa) << nome;
        for (const auto& [nome, cosa] : utenteLavoro)
            EXPECT_EQ(oraLavoro.count(nome) ? oraLavoro.at(nome) : "(gone)", cosa) << nome;
        EXPECT_EQ(Segnati(camme), std::vector<std::string>{});
        EXPECT_EQ(Segnati(lavoro), std::vector<std::string>{});
    };
    prova::Esito r = Esegui("new 2D-polare --output " + prova::Argomento((camme / "n.xlsx").string()));
    ASSERT_EQ(r.codice, 0) << r.uscita;
    intatti("new");
    prova::SalvaPiana(k.string());
    r = Esegui("compute " + prova::Argomento(k.string()));
    ASSERT_EQ(r.codice, 0) << r.uscita;
    intatti("compute");
    r = Esegui("run --workbook " + prova::Argomento(k.string()) + " Button203");
    ASSERT_EQ(r.codice, 0) << r.uscita;
    intatti("run");
    r = Esegui("macro RotaviaRiCalcola --workbook " + prova::Argomento(k.string()));
    ASSERT_EQ(r.codice, 0) << r.uscita;
    intatti("macro");

    // A run killed with every file set aside, as it waits for the cams' folder
    // (held here) to give them their names.
    prova::SalvaPiana(k.string(), {{"H12", 45.0}});
    const int presa = ::open(camme.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(presa, LOCK_EX), 0);
    const fs::path detto = cartella / "config" / "uccisa.err";
    const pid_t uccisa = fork();
    ASSERT_GE(uccisa, 0);
    if (uccisa == 0) {
        setpgid(0, 0);
        const std::string comando = Comando("compute " + prova::Argomento(k.string())) + " 2>" +
                                    prova::Argomento(detto.string());
        execl("/bin/sh", "sh", "-c", comando.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    setpgid(uccisa, uccisa);
    bool attende = false;
    for (int i = 0; i < 1200 && !attende; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        attende = prova::ContenutoFile(detto).find("waiting for another run") != std::string::npos;
    }
    kill(-uccisa, SIGKILL);
    waitpid(uccisa, nullptr, 0);
    ::close(presa);
    ASSERT_TRUE(attende) << prova::ContenutoFile(detto);
    EXPECT_FALSE(Segnati(camme).empty()) << "the killed run's files wait under their hidden names";
    r = Esegui("compute " + prova::Argomento(k.string()));
    ASSERT_EQ(r.codice, 0) << r.uscita;
    intatti("a run killed, then compute");
}

TEST_F(AvanziHost, UnaCorsaVivaRestaMentreUnAltroSpazioDiProcessiCalcola) {
    // A run (pid 1 of a pid namespace of its own) holds the cam's drawing set
    // aside; `rotavia compute` of the cam, started by `unshare --pid --fork
    // --mount-proc` (pid 1 of another), commits into the same folder. The live
    // run's file stays, and the run then ends well, its drawing in place.
    const fs::path camme = cartella / "camme", k = camme / "k.xlsx";
    const std::string dxf = (camme / "k..dxf").string();
    prova::SalvaPiana(k.string());
    prova::CorsaViva viva({dxf}, "della corsa viva", true);
    if (viva.Rifiutata()) GTEST_SKIP() << "pid namespaces refused here";
    ASSERT_TRUE(viva.Pronta());
    const std::vector<std::string> sospesi = Segnati(camme);
    ASSERT_EQ(sospesi.size(), 2u) << "its drawing set aside, and its lock file";
    const prova::Esito r = Esegui("compute " + prova::Argomento(k.string()), "unshare --pid --fork --mount-proc ");
    if (r.codice != 0 && r.uscita.starts_with("unshare:")) GTEST_SKIP() << r.uscita;
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_EQ(Segnati(camme), sospesi);
    EXPECT_EQ(viva.Finisci(), 0);
    EXPECT_EQ(prova::ContenutoFile(dxf), "della corsa viva");
    EXPECT_EQ(Segnati(camme), std::vector<std::string>{});
}

TEST_F(AvanziHost, UnaCartellaCondivisaNonLasciaNomiSenzaProva) {
    // A shared folder with the sticky bit, and root's workbook that the group (the
    // second user's) may write. The second user could not replace the workbook,
    // nor remove a second link to it: each `compute`, and `new --force` over it,
    // ends with status 1 before the work runs, saying whose the workbook is and
    // why, and leaves the folder as it was however often it is tried: no marked
    // name, no lock file, the workbook byte for byte with its one link.
    if (geteuid() != 0) GTEST_SKIP() << "a second user is made by root";
    const fs::path camme = cartella / "camme", k = camme / "k.xlsx";
    prova::SalvaPiana(k.string());
    ASSERT_EQ(chown(k.c_str(), 0, 65534), 0);
    ASSERT_EQ(chmod(k.c_str(), 0664), 0);
    const std::string altro = Condividi();
    if (altro.empty()) GTEST_SKIP() << "no second user here";
    const std::vector<std::string> prima = Nomi(camme);
    const std::string primo = prova::ContenutoFile(k);
    const std::string comandi[] = {"compute " + prova::Argomento(k.string()), "compute " + prova::Argomento(k.string()),
                                   "compute " + prova::Argomento(k.string()),
                                   "new 2D-polare --force --output " + prova::Argomento(k.string())};
    for (const std::string& comando : comandi) {
        SCOPED_TRACE(comando);
        const prova::Esito r = Esegui(comando, altro);
        EXPECT_EQ(r.codice, 1) << r.uscita;
        EXPECT_NE(r.uscita.find("the workbook cannot be saved: error 75: Path/File access error: '" + k.string() +
                                "' (the file and its folder belong to root, and the folder has the sticky bit: "
                                "only root, or a privileged user, can replace or remove it); nothing saved"),
                  std::string::npos)
            << r.uscita;
        EXPECT_EQ(Nomi(camme), prima);
        EXPECT_TRUE(prova::ContenutoFile(k) == primo) << "the workbook's bytes changed";
        EXPECT_EQ(fs::hard_link_count(k), 1u);
    }
    // What it can do there, it does: a run that saves no workbook writes its new
    // files beside it, and leaves the workbook as it was.
    const prova::Esito r = Esegui("run --no-save --workbook " + prova::Argomento(k.string()) + " Button203", altro);
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_TRUE(prova::ContenutoFile(k) == primo) << "the workbook's bytes changed";
    EXPECT_EQ(fs::hard_link_count(k), 1u);
    EXPECT_GT(Nomi(camme).size(), prima.size()) << r.uscita;
}

TEST_F(AvanziHost, IlCalcoloDiRootLasciaAlCollegaISuoiFile) {
    // A colleague's workbook in a shared folder with the sticky bit, computed by
    // the colleague, then by root: every file there stays the colleague's (owner
    // and group), so that the colleague's next `compute` replaces them all.
    if (geteuid() != 0) GTEST_SKIP() << "a second user is made by root";
    const fs::path camme = cartella / "camme", k = camme / "k.xlsx";
    prova::SalvaPiana(k.string());
    ASSERT_EQ(chown(k.c_str(), 65534, 65534), 0);
    const std::string collega = Condividi();
    if (collega.empty()) GTEST_SKIP() << "no second user here";
    prova::Esito r = Esegui("compute " + prova::Argomento(k.string()), collega);
    ASSERT_EQ(r.codice, 0) << r.uscita;
    const std::vector<std::string> suoi = Nomi(camme);
    ASSERT_GT(suoi.size(), 1u) << "the workbook and its outputs";
    r = Esegui("compute " + prova::Argomento(k.string()));
    ASSERT_EQ(r.codice, 0) << r.uscita;
    const std::vector<std::string> ora = Nomi(camme);
    EXPECT_EQ(ora, suoi);
    for (const std::string& nome : ora) {
        struct stat s{};
        ASSERT_EQ(lstat((camme / nome).c_str(), &s), 0) << nome;
        EXPECT_EQ(s.st_uid, 65534u) << nome;
        EXPECT_EQ(s.st_gid, 65534u) << nome;
    }
    r = Esegui("compute " + prova::Argomento(k.string()), collega);
    EXPECT_EQ(r.codice, 0) << r.uscita;
}

} // namespace
