// The lock of a working folder: one process at a time, nested runs of one process
// at once, a holder named to whoever waits (in its pid namespace or another), and
// a lock that cannot be taken refused by the folder's name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

#include "platform/os/BloccoCartella.h"
#include "platform/runtime/ErroreRuntime.h"
#include "support/Ambiente.h"
#include "support/NumeroErrore.h"
#include "support/ProcessoUcciso.h"
#include "support/Segnale.h"
#include "support/SpazioDiProcessi.h"

namespace fs = std::filesystem;

namespace {

class BloccoCartellaTest : public ::testing::Test {
protected:
    // Some cases take the folder's rights away: they come back before it goes.
    void TearDown() override { fs::permissions(cartella, fs::perms::owner_all); }
    // Whether another open file of the lock can take it now (as another process would).
    bool Libero() const {
        const int fd = open((cartella / os::NomeFileBlocco).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return true;
        const bool libero = flock(fd, LOCK_EX | LOCK_NB) == 0;
        close(fd);
        return libero;
    }
    prova::CartellaProvvisoria provvisoria{"rotavia-blocco"};
    const fs::path cartella = *provvisoria;
};

// Runs lavoro in a child process, given a few seconds: a lock that waits for its
// own process (one not taken again at once) fails the test then, rather than
// hanging it. Its result is lavoro's (false: a check in it failed).
::testing::AssertionResult FinitoInPochiSecondi(const std::function<bool()>& lavoro) {
    const pid_t figlio = fork();
    if (figlio < 0) return ::testing::AssertionFailure() << "fork failed";
    if (figlio == 0) _exit(lavoro() ? 0 : 1);
    int stato = 0;
    for (int decimi = 0; decimi < 50; ++decimi) {
        if (waitpid(figlio, &stato, WNOHANG) == figlio)
            return WIFEXITED(stato) && WEXITSTATUS(stato) == 0 ? ::testing::AssertionSuccess()
                                                                 : ::testing::AssertionFailure() << "a check failed";
        usleep(100000);
    }
    kill(figlio, SIGKILL);
    waitpid(figlio, &stato, 0);
    return ::testing::AssertionFailure() << "still waiting after 5 s: the lock waited for its own process";
}

// The command line of this process with blanks between its words, as a holder
// forked from it shows it.
std::string RigaDiComando() {
    std::string riga = prova::ContenutoFile("/proc/self/cmdline");
    for (char& c : riga)
        if (c == '\0') c = ' ';
    while (!riga.empty() && riga.back() == ' ') riga.pop_back();
    return riga;
}

// Notices kept as text that also tell a process through a pipe each time they
// are flushed: a holder that waits on the pipe lets its lock go once the waiting
// run has spoken.
class AvvisiCheSegnalano : public std::stringbuf {
public:
    explicit AvvisiCheSegnalano(int fd) : fd_(fd) {}

private:
    int sync() override { return ::write(fd_, "x", 1) == 1 ? 0 : -1; }
    int fd_;
};

// What a run that waits for a holder says. The holder is started by avvia (a
// fork, or pid 1 of another pid namespace) and runs tieni, which takes the lock
// its own way and then calls the function it is given: that says the lock is
// held and returns once the waiting run has spoken (or after a few seconds, so
// that a run that never speaks fails the test rather than hanging it).
struct Attesa {
    bool rifiutata = false; // the system refused the holder's pid namespace
    pid_t detentore = -1;   // the holder's process, as this process sees it
    std::string detto;      // what the waiting run said
    int stato = -1;         // the holder's status (0: it held the lock and let it go)
};
Attesa AttesaDi(const fs::path& cartella, bool altroSpazio, const std::function<int(const std::function<void()>&)>& tieni) {
    prova::Segnale pronto, parlato;
    auto lavoro = [&] {
        return tieni([&] {
            pronto.Dai();
            pollfd p{parlato.fd[0], POLLIN, 0};
            poll(&p, 1, 5000);
        });
    };
    Attesa a;
    a.detentore = altroSpazio ? prova::AvviaInUnAltroSpazio(lavoro) : fork();
    if (a.detentore == 0) _exit(lavoro());
    // Only the holder writes here: a holder that never took the lock ends the wait.
    ::close(pronto.fd[1]);
    pronto.fd[1] = -1;
    if (a.detentore < 0 || !pronto.Attendi()) {
        a.stato = a.detentore < 0 ? -1 : prova::StatoDellAltroSpazio(a.detentore);
        a.rifiutata = altroSpazio && a.stato == prova::SpazioRifiutato;
        return a;
    }
    AvvisiCheSegnalano avvisi(parlato.fd[1]);
    {
        std::ostream flusso(&avvisi);
        const os::BloccoCartella b(cartella.string(), flusso);
    }
    a.detto = avvisi.str();
    a.stato = prova::StatoDellAltroSpazio(a.detentore);
    return a;
}

// A holder that takes the lock as a run does.
int DaCorsa(const fs::path& cartella, const std::function<void()>& tenuto) {
    std::ostringstream avvisi;
    const os::BloccoCartella b(cartella.string(), avvisi);
    tenuto();
    return 0;
}

// A holder that takes the lock and writes nothing in the file, as another program
// might.
int Muto(const fs::path& cartella, const std::function<void()>& tenuto) {
    const int fd = open((cartella / os::NomeFileBlocco).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) return 1;
    tenuto();
    return 0;
}

TEST_F(BloccoCartellaTest, TenutoFinCheServeEAnnidatoNelloStessoProcesso) {
    std::ostringstream avvisi;
    {
        const os::BloccoCartella esterno(cartella.string(), avvisi);
        EXPECT_FALSE(Libero());
        // A run nested in another of the same process does not wait for itself.
        EXPECT_TRUE(FinitoInPochiSecondi([&] {
            const os::BloccoCartella interno(cartella.string(), avvisi);
            return !Libero();
        }));
        EXPECT_FALSE(Libero());
        std::ifstream in(cartella / os::NomeFileBlocco);
        std::string chi;
        std::getline(in, chi);
        EXPECT_EQ(chi.rfind("pid " + std::to_string(getpid()) + ": ", 0), 0u) << chi;
    }
    EXPECT_TRUE(Libero());
    EXPECT_EQ(avvisi.str(), "");
    EXPECT_EQ(fs::status(cartella / os::NomeFileBlocco).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(BloccoCartellaTest, UnaCartellaConDueGrafieEUnSoloBlocco) {
    // "dir", "dir/", "dir/." and a link to it are one folder: a run nested in
    // another takes the lock again at once, whichever spelling each uses.
    fs::create_directory_symlink(cartella, cartella.string() + "-link");
    std::ostringstream avvisi;
    EXPECT_TRUE(FinitoInPochiSecondi([&] {
        bool tenuto = false;
        {
            const os::BloccoCartella esterno(cartella.string(), avvisi);
            const os::BloccoCartella barra(cartella.string() + "/", avvisi);
            const os::BloccoCartella punto(cartella.string() + "/.", avvisi);
            const os::BloccoCartella collegamento(cartella.string() + "-link", avvisi);
            tenuto = !Libero();
        }
        return tenuto && Libero() && avvisi.str().empty();
    }));
    fs::remove(cartella.string() + "-link");
}

TEST_F(BloccoCartellaTest, UnBloccoImpossibileNominaLaCartella) {
    std::ostringstream avvisi;
    const auto numero = [&](const fs::path& dove) {
        return prova::NumeroErrore([&] { os::BloccoCartella b(dove.string(), avvisi); });
    };
    const auto descrizione = [&](const fs::path& dove) {
        try {
            os::BloccoCartella b(dove.string(), avvisi);
        } catch (const runtime::ErroreRuntime& e) {
            return e.Description();
        }
        return std::string();
    };
    EXPECT_EQ(numero(cartella / "manca"), runtime::ErrAccessoPercorso);
    EXPECT_NE(descrizione(cartella / "manca").find("working folder " + (cartella / "manca").string()),
              std::string::npos);
    // A link or a folder at the lock's name: the message names the lock file.
    const std::string file = (cartella / os::NomeFileBlocco).string();
    fs::create_symlink(cartella / "altrove", cartella / os::NomeFileBlocco);
    EXPECT_EQ(numero(cartella), runtime::ErrAccessoPercorso);
    EXPECT_NE(descrizione(cartella).find("lock file " + file), std::string::npos) << descrizione(cartella);
    EXPECT_FALSE(fs::exists(cartella / "altrove"));
    fs::remove(cartella / os::NomeFileBlocco);
    fs::create_directory(cartella / os::NomeFileBlocco);
    EXPECT_EQ(numero(cartella), runtime::ErrAccessoPercorso);
    EXPECT_NE(descrizione(cartella).find("lock file " + file), std::string::npos) << descrizione(cartella);
    fs::remove(cartella / os::NomeFileBlocco);
    if (geteuid() != 0) {
        // A folder the run cannot write into, also when the lock file is there.
        std::ofstream(cartella / os::NomeFileBlocco) << "";
        fs::permissions(cartella, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(numero(cartella), runtime::ErrAccessoPercorso);
        EXPECT_NE(descrizione(cartella).find(cartella.string()), std::string::npos);
    }
    // A failure leaves nothing held: the next attempt takes the lock.
    fs::permissions(cartella, fs::perms::owner_all);
    fs::remove(cartella / os::NomeFileBlocco);
    const os::BloccoCartella b(cartella.string(), avvisi);
    EXPECT_FALSE(Libero());
    EXPECT_EQ(avvisi.str(), "");
}

TEST_F(BloccoCartellaTest, IlDetentoreScriveChiELoCancellaQuandoLascia) {
    // While it holds the lock, a run's line and its pid namespace on the next;
    // once it lets go, an empty file: only a run that was killed leaves a line.
    std::ostringstream avvisi;
    {
        const os::BloccoCartella b(cartella.string(), avvisi);
        EXPECT_EQ(prova::ContenutoFile(cartella / os::NomeFileBlocco),
                  "pid " + std::to_string(getpid()) + ": " + RigaDiComando() + "\n" + prova::QuestoSpazio() + "\n");
    }
    EXPECT_TRUE(Libero());
    EXPECT_TRUE(fs::is_regular_file(cartella / os::NomeFileBlocco));
    EXPECT_EQ(fs::file_size(cartella / os::NomeFileBlocco), 0u);
    EXPECT_EQ(avvisi.str(), "");
}

TEST_F(BloccoCartellaTest, UnDetentoreDelloStessoSpazioDiProcessiENominato) {
    const Attesa a = AttesaDi(cartella, false, [&](const auto& tenuto) { return DaCorsa(cartella, tenuto); });
    EXPECT_EQ(a.stato, 0);
    EXPECT_EQ(a.detto, "rotavia: waiting for another run that uses the working folder " + cartella.string() + " (pid " +
                           std::to_string(a.detentore) + ": " + RigaDiComando() + ")\n");
}

TEST_F(BloccoCartellaTest, UnDetentoreInUnAltroSpazioDiProcessiENominato) {
    // A run in a container: its pid (1 there) means nothing here, and is not
    // tested against the processes here; it is named as its line says.
    const Attesa a = AttesaDi(cartella, true, [&](const auto& tenuto) { return DaCorsa(cartella, tenuto); });
    if (a.rifiutata) GTEST_SKIP() << "pid namespaces refused here";
    EXPECT_EQ(a.stato, 0);
    EXPECT_EQ(a.detto, "rotavia: waiting for another run that uses the working folder " + cartella.string() +
                           " (pid 1 in another pid namespace: " + RigaDiComando() + ")\n");
}

TEST_F(BloccoCartellaTest, LaRigaDiUnDetentoreUccisoNonNominaNessuno) {
    // A run killed while it held the lock leaves its line; the lock is then taken
    // by a program that writes nothing, and the dead run is not named for it.
    ASSERT_TRUE(prova::UccisoDopo([&] {
        std::ostringstream avvisi;
        const os::BloccoCartella b(cartella.string(), avvisi);
        raise(SIGKILL);
    }));
    ASSERT_EQ(prova::ContenutoFile(cartella / os::NomeFileBlocco).rfind("pid ", 0), 0u);
    const Attesa a = AttesaDi(cartella, false, [&](const auto& tenuto) { return Muto(cartella, tenuto); });
    EXPECT_EQ(a.stato, 0);
    EXPECT_EQ(a.detto, "rotavia: waiting for another run that uses the working folder " + cartella.string() + "\n");
}

TEST_F(BloccoCartellaTest, LaRigaTrovataNelFileSecondoIlSuoSpazioDiProcessi) {
    // The lines a program that writes nothing finds in the file and holds the
    // lock under: a pid is tested here where the line's pid namespace is this
    // one, or where the line gives none (an earlier version wrote none); a line of
    // another namespace is shown as it is, saying so, control characters blanked.
    const pid_t morto = fork();
    if (morto == 0) _exit(0);
    ASSERT_GT(morto, 0);
    ASSERT_EQ(waitpid(morto, nullptr, 0), morto);
    const std::string m = std::to_string(morto), vivo = std::to_string(getpid());
    const std::string noi = prova::QuestoSpazio();
    ASSERT_FALSE(noi.empty());
    const struct {
        std::string file, detto;
    } casi[] = {
        {"pid " + vivo + ": rotavia compute a.xlsx\n" + noi + "\n", " (pid " + vivo + ": rotavia compute a.xlsx)"},
        {"pid " + m + ": rotavia compute a.xlsx\n" + noi + "\n", ""},
        {"pid " + m + ": rotavia compute a.xlsx\n", ""},
        {"pid " + m + ": rotavia compute a.xlsx", ""},
        {"pid " + vivo + ": rotavia compute a.xlsx", " (pid " + vivo + ": rotavia compute a.xlsx)"},
        {"pid 1: rotavia compute \x1b[2Ja.xlsx\tb\npid:[1]\n",
         " (pid 1 in another pid namespace: rotavia compute  [2Ja.xlsx b)"},
        {"pid " + m + ": rotavia compute a.xlsx\npid:[1]\n",
         " (pid " + m + " in another pid namespace: rotavia compute a.xlsx)"},
        {"", ""},
        {"\n" + noi + "\n", ""},
        {"rotavia compute a.xlsx\npid:[1]\n", ""},
        {"pid 0: rotavia\npid:[1]\n", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file);
        std::ofstream(cartella / os::NomeFileBlocco, std::ios::binary | std::ios::trunc) << c.file;
        const Attesa a = AttesaDi(cartella, false, [&](const auto& tenuto) { return Muto(cartella, tenuto); });
        EXPECT_EQ(a.stato, 0);
        EXPECT_EQ(a.detto,
                  "rotavia: waiting for another run that uses the working folder " + cartella.string() + c.detto + "\n");
    }
}

} // namespace
