#include "platform/os/Processi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::optional<os::Processo> Trova(int pid) {
    os::ElencoProcessiProc elenco;
    for (auto& p : elenco.Processi())
        if (p.pid == pid) return p;
    return std::nullopt;
}

// A child of the test that waits to be ended: the only process these tests signal.
pid_t AvviaFiglio() {
    const char* argv[] = {"sleep", "30", nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawnp(&pid, "sleep", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    return pid;
}

TEST(ElencoProcessiProc, IlProcessoCorrenteConNomeEArgomenti) {
    os::ElencoProcessiProc elenco;
    EXPECT_EQ(elenco.ProcessoCorrente(), getpid());
    EXPECT_EQ(elenco.UtenteCorrente(), geteuid());
    auto io = Trova(getpid());
    ASSERT_TRUE(io);
    EXPECT_EQ(io->nome, "test_os");
    EXPECT_EQ(io->uid, geteuid());
    ASSERT_TRUE(io->argomenti);
    ASSERT_FALSE(io->argomenti->empty());
    EXPECT_NE((*io->argomenti)[0].find("test_os"), std::string::npos);
    EXPECT_GT(io->avvio, 0u);
}

TEST(ElencoProcessiProc, TerminaSoloLoStessoProcesso) {
    const pid_t figlio = AvviaFiglio();
    ASSERT_GT(figlio, 0);
    // Its command line comes once the program has started: waited for, a few seconds at most.
    auto p = Trova(figlio);
    for (int i = 0; i < 500 && !(p && p->argomenti); ++i) {
        usleep(10000);
        p = Trova(figlio);
    }
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->argomenti);
    EXPECT_EQ(p->nome, "sleep");
    EXPECT_EQ(*p->argomenti, (std::vector<std::string>{"sleep", "30"}));

    os::ElencoProcessiProc elenco;
    os::Processo diverso = *p;
    diverso.avvio += 1;                    // as if the pid had been given to another process
    EXPECT_FALSE(elenco.Termina(diverso));
    diverso = *p;
    diverso.nome = "rotavia";
    EXPECT_FALSE(elenco.Termina(diverso));
    EXPECT_EQ(waitpid(figlio, nullptr, WNOHANG), 0) << "the child must still run";

    EXPECT_TRUE(elenco.Termina(*p));
    int stato = 0;
    ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
    EXPECT_TRUE(WIFSIGNALED(stato));
    EXPECT_EQ(WTERMSIG(stato), SIGTERM);
    EXPECT_TRUE(elenco.Termina(*p)) << "a process that has ended counts as ended";
}

// The start time of a process, field 22 of its stat file (after the name); read
// with as little work as can be, so that a child just spawned is still starting.
unsigned long long Avvio(pid_t pid) {
    char percorso[64];
    std::snprintf(percorso, sizeof percorso, "/proc/%d/stat", static_cast<int>(pid));
    char stat[1024] = {};
    const int fd = open(percorso, O_RDONLY);
    const ssize_t n = fd < 0 ? -1 : read(fd, stat, sizeof stat - 1);
    if (fd >= 0) close(fd);
    const char* c = n > 0 ? std::strrchr(stat, ')') : nullptr;
    if (!c) return 0;
    for (int campo = 2; campo < 22 && c; ++campo) c = std::strchr(c + 1, ' ');
    return c ? std::strtoull(c + 1, nullptr, 10) : 0;
}

// True once the child has ended by SIGTERM; false when it still runs after a few seconds.
bool FinitoDaSigterm(pid_t figlio) {
    for (int i = 0; i < 500; ++i) {
        int stato = 0;
        if (waitpid(figlio, &stato, WNOHANG) == figlio) return WIFSIGNALED(stato) && WTERMSIG(stato) == SIGTERM;
        usleep(10000);
    }
    kill(figlio, SIGKILL);
    waitpid(figlio, nullptr, 0);
    return false;
}

// Right after posix_spawnp returns, the child's command line can still be empty:
// the kernel fills the new program's argument area after the parent resumes. A
// program that is starting is neither taken for ended (asked to end, it ends) nor
// left out of the list.
TEST(ElencoProcessiProc, UnProcessoCheSiAvviaNonEFinito) {
    os::ElencoProcessiProc elenco;
    for (int volta = 0; volta < 20; ++volta) {
        SCOPED_TRACE(volta);
        pid_t figlio = AvviaFiglio();
        ASSERT_GT(figlio, 0);
        EXPECT_TRUE(elenco.Termina({figlio, "sleep", std::nullopt, geteuid(), Avvio(figlio)}));
        EXPECT_TRUE(FinitoDaSigterm(figlio)) << "a starting program was taken for ended";

        figlio = AvviaFiglio();
        ASSERT_GT(figlio, 0);
        const auto p = Trova(figlio);
        EXPECT_TRUE(p);
        if (p) { EXPECT_EQ(p->nome, "sleep"); }
        kill(figlio, SIGKILL);
        ASSERT_EQ(waitpid(figlio, nullptr, 0), figlio);
    }
}

TEST(ElencoProcessiProc, UnProcessoCheFinisceNonEInElenco) {
    const char* argv[] = {"true", nullptr};
    pid_t figlio = 0;
    ASSERT_EQ(posix_spawnp(&figlio, "true", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    // Not waited for, the child stays a zombie: ended, but still in /proc.
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(figlio), &info, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(access(("/proc/" + std::to_string(figlio)).c_str(), F_OK), 0);
    EXPECT_FALSE(Trova(figlio));
    ASSERT_EQ(waitpid(figlio, nullptr, 0), figlio);
}

TEST(ElencoProcessiDiProva, SostituisceEdErestituisceLElenco) {
    {
        os::ProcessiDiProva prova;
        prova->processi = {{7, "rotavia", std::nullopt, 1, 1}};
        auto elenco = os::ElencoProcessiCorrente().Processi();
        ASSERT_EQ(elenco.size(), 1u);
        EXPECT_EQ(elenco[0].pid, 7);
    }
    EXPECT_NE(dynamic_cast<os::ElencoProcessiProc*>(&os::ElencoProcessiCorrente()), nullptr);
}

} // namespace
