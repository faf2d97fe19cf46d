#pragma once
// Work done in a child process that is killed (SIGKILL) as a user or the system
// kills a run: the work raises the signal where it wants to die (objects it holds
// then are never destroyed), else it dies when the work returns. What it left on
// disk is for the test to see.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace prova {

inline ::testing::AssertionResult UccisoDopo(const std::function<void()>& lavoro) {
    const pid_t figlio = fork();
    if (figlio < 0) return ::testing::AssertionFailure() << "fork failed";
    if (figlio == 0) {
        lavoro();
        raise(SIGKILL);
        _exit(0);
    }
    int stato = 0;
    if (waitpid(figlio, &stato, 0) != figlio) return ::testing::AssertionFailure() << "waitpid failed";
    if (!WIFSIGNALED(stato) || WTERMSIG(stato) != SIGKILL)
        return ::testing::AssertionFailure() << "the child was not killed";
    return ::testing::AssertionSuccess();
}

} // namespace prova
