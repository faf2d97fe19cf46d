#pragma once
// A process of its own that stops where the test wants it, and goes on when told:
// one byte through a pipe each way.
#include <gtest/gtest.h>

#include <unistd.h>

namespace prova {

struct Segnale {
    int fd[2] = {-1, -1};
    Segnale() { EXPECT_EQ(pipe(fd), 0); }
    ~Segnale() {
        ::close(fd[0]);
        ::close(fd[1]);
    }
    Segnale(const Segnale&) = delete;
    Segnale& operator=(const Segnale&) = delete;
    void Dai() const { EXPECT_EQ(::write(fd[1], "x", 1), 1); }
    bool Attendi() const {
        char c = 0;
        return ::read(fd[0], &c, 1) == 1;
    }
};

} // namespace prova
