#pragma once
// Work in a process that is pid 1 of a pid namespace of its own, with a /proc of
// its own (what `unshare --pid --fork --mount-proc` gives, and a container): the
// process numbers it sees, its own first, are none of the test's.
#include <functional>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace prova {

// The status a process started below ends with where the system refuses a
// namespace (no privilege, a sandbox).
inline constexpr int SpazioRifiutato = 77;

// Starts lavoro (its value is the status) in a new pid namespace; the process to
// wait for, which ends with the work's status (with 128 and the signal where the
// work is ended by one, or SpazioRifiutato).
inline pid_t AvviaInUnAltroSpazio(const std::function<int()>& lavoro) {
    const pid_t figlio = fork();
    if (figlio != 0) return figlio;
    if (unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) _exit(SpazioRifiutato);
    const pid_t primo = fork();
    if (primo == 0) {
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
            _exit(SpazioRifiutato);
        _exit(getpid() == 1 ? lavoro() : SpazioRifiutato);
    }
    int stato = 0;
    if (primo < 0 || waitpid(primo, &stato, 0) != primo) _exit(SpazioRifiutato);
    _exit(WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato));
}

// The status that the process of AvviaInUnAltroSpazio ends with.
inline int StatoDellAltroSpazio(pid_t processo) {
    int stato = 0;
    if (waitpid(processo, &stato, 0) != processo) return -1;
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
}

// The pid namespace of this process, as the kernel names it ("pid:[4026531836]"),
// or nothing where it cannot be read.
inline std::string QuestoSpazio() {
    char nome[64];
    const ssize_t n = readlink("/proc/self/ns/pid", nome, sizeof nome);
    return n > 0 ? std::string(nome, std::size_t(n)) : std::string();
}

} // namespace prova
