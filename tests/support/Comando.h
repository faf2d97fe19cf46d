#pragma once
// A command line run by the shell, its exit status and what it wrote (standard
// output and standard error together).
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace prova {

struct Esito {
    int codice = -1;
    std::string uscita;
};

inline Esito EseguiComando(const std::string& comando) {
    Esito e;
    FILE* p = popen((comando + " 2>&1").c_str(), "r");
    if (!p) return e;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) e.uscita.append(buf.data(), n);
    const int stato = pclose(p);
    e.codice = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    return e;
}

// A text as one argument of a shell command line.
inline std::string Argomento(const std::string& testo) {
    std::string s = "'";
    for (char c : testo) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

} // namespace prova
