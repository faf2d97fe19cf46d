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
    // A shared folder with the sticky bit, and a colleague's workbook that the
    // group may write. Another user's `compute` of it links the workbook aside,
    // is refused the rename (another's file in a sticky folder) and cannot remove
    // the link either: the command fails naming the workbook, the workbook is as
    // it was, and the link stays with its run's lock file, named in one line by
    // the run. Every marked name there has its lock file. The colleague's own
    // `compute` then removes the link and the lock, and saves.
    if (geteuid() != 0) GTEST_SKIP() << "a second user is made by root";
    const fs::path camme = cartella / "camme", k = camme / "k.xlsx";
    prova::SalvaPiana(k.string());
    const std::string primo = prova::ContenutoFile(k.string());
    ASSERT_EQ(chown(k.c_str(), 0, 65534), 0);
    ASSERT_EQ(chmod(k.c_str(), 0664), 0);
    fs::permissions(cartella, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec |
                                  fs::perms::group_read | fs::perms::group_exec,
                    fs::perm_options::replace);
    fs::permissions(camme, fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
    fs::permissions(cartella / "tmp", fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
    const fs::path suaConfigurazione = cartella / "config-altro";
    fs::create_directory(suaConfigurazione);
    ASSERT_EQ(chown(suaConfigurazione.c_str(), 65534, 65534), 0);
    const std::string altro = "setpriv --reuid=65534 --regid=65534 --clear-groups env ROTAVIA_CONFIG_DIR=" +
                              prova::Argomento(suaConfigurazione.string()) + " ";
    prova::Esito r = Esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE), altro);
    if (r.codice != 0) GTEST_SKIP() << "no second user here: " << r.uscita;
    r = Esegui("compute " + prova::Argomento(k.string()), altro);
    EXPECT_EQ(r.codice, 1) << r.uscita;
    EXPECT_EQ(prova::ContenutoFile(k.string()), primo);
    std::map<std::string, std::vector<std::string>> perSegno;
    for (const std::string& nome : Segnati(camme))
        if (const auto letto = runtime::LeggiNomeNascosto(nome, runtime::FineAvanzo))
            perSegno[std::string(letto->segno)].push_back(nome);
    ASSERT_EQ(perSegno.size(), 1u) << r.uscita;
    const auto& [segno, nomi] = *perSegno.begin();
    ASSERT_EQ(nomi.size(), 1u) << r.uscita;
    EXPECT_TRUE(nomi.front().starts_with(".k.xlsx.")) << nomi.front();
    EXPECT_TRUE(fs::exists(camme / runtime::NomeDelBlocco(segno)));
    EXPECT_NE(r.uscita.find("rotavia: " + (camme / nomi.front()).string() +
                            ", a hidden file of this run, cannot be removed (Operation not permitted)"),
              std::string::npos)
        << r.uscita;
    EXPECT_NE(r.uscita.find(k.string()), std::string::npos) << r.uscita;
    r = Esegui("compute " + prova::Argomento(k.string()));
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_EQ(Segnati(camme), std::vector<std::string>{});
}

} // namespace
