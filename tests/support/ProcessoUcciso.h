#pragma once
// Work done in a child process that ends by a signal, as a user or the system
// ends a run: what it left on disk, and what it said, are for the test to see.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace prova {

// The work in a child, which must end by the signal (objects it holds then are
// never destroyed); a child that returns from the work ends normally.
inline ::testing::AssertionResult FinitoDalSegnale(int segnale, const std::function<void()>& lavoro) {
    const pid_t figlio = fork();
    if (figlio < 0) return ::testing::AssertionFailure() << "fork failed";
    if (figlio == 0) {
        lavoro();
        _exit(0);
    }
    int stato = 0;
    if (waitpid(figlio, &stato, 0) != figlio) return ::testing::AssertionFailure() << "waitpid failed";
    if (!WIFSIGNALED(stato) || WTERMSIG(stato) != segnale)
        return ::testing::AssertionFailure() << "the child did not end by signal " << segnale << " (status " << stato
                                             << ")";
    return ::testing::AssertionSuccess();
}

// The work in a child that is killed (SIGKILL): the work raises the signal where
// it wants to die, else it dies when the work returns.
inline ::testing::AssertionResult UccisoDopo(const std::function<void()>& lavoro) {
    return FinitoDalSegnale(SIGKILL, [&] {
        lavoro();
        raise(SIGKILL);
    });
}

} // namespace prova
