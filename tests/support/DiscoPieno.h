#pragma once
// A disk that fills up: while the object lives, files larger than the limit cannot
// be written, and a write past it fails as on a full disk (EFBIG instead of
// ENOSPC, the same path through the program).
#include <csignal>
#include <sys/resource.h>

namespace prova {

class DiscoPieno {
public:
    explicit DiscoPieno(rlim_t limite) {
        getrlimit(RLIMIT_FSIZE, &prima_);
        segnale_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = prima_;
        r.rlim_cur = limite;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~DiscoPieno() {
        setrlimit(RLIMIT_FSIZE, &prima_);
        std::signal(SIGXFSZ, segnale_);
    }
    DiscoPieno(const DiscoPieno&) = delete;
    DiscoPieno& operator=(const DiscoPieno&) = delete;

private:
    rlimit prima_{};
    void (*segnale_)(int) = nullptr;
};

} // namespace prova
