// The lock of a working folder: one process at a time, nested runs of one process
// at once, a holder named to whoever waits, and a lock that cannot be taken
// refused by the folder's name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <csignal>
#include <sys/wait.h>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

#include "platform/os/BloccoCartella.h"
#include "platform/runtime/ErroreRuntime.h"
#include "support/Ambiente.h"
#include "support/NumeroErrore.h"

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

} // namespace
