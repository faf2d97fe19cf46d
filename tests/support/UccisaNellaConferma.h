#pragma once
// A file system with neither hard links nor (unless scambio is 0) the exchange of
// two names, as an exFAT stick or some network file systems are, and a run that is
// killed before the passo-th step of its commit: each rename, and each folder's
// sync after them. For the tests' child processes that end there.
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include "platform/runtime/FileProvvisorio.h"

namespace prova {

inline void UccisaAlPassoDellaConferma(int passo, int scambio = EINVAL) {
    using runtime::OperazioneUscita;
    runtime::FileProvvisorio::ImpostaGuasti(
        [passo, scambio, passi = 0, conferma = false](OperazioneUscita o, const std::string& d) mutable {
            if (o == OperazioneUscita::Riserva) return EPERM;
            if (o == OperazioneUscita::Scambio) return scambio;
            // The commit begins with the lock of its folders.
            if (o == OperazioneUscita::Blocco) conferma = true;
            const bool passoDellaConferma = o == OperazioneUscita::Nome ||
                                            (o == OperazioneUscita::Sincronizzazione && std::filesystem::is_directory(d));
            if (conferma && passoDellaConferma && ++passi == passo) raise(SIGKILL);
            return 0;
        });
}

} // namespace prova
