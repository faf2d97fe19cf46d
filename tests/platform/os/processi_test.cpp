#include "platform/os/Processi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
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
    auto p = Trova(figlio);
    ASSERT_TRUE(p);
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
