#include "platform/runtime/CopieMesseDaParte.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/BloccoCartelleUscita.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/NomiNascosti.h"
#include "platform/runtime/Stringhe.h"

namespace runtime {
namespace {

bool PiuRecente(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

bool Manca(const std::string& percorso) {
    struct stat s{};
    return ::lstat(percorso.c_str(), &s) != 0 && errno == ENOENT;
}

} // namespace

CopieMesseDaParte::CopieMesseDaParte(const std::string& cartella) : cartella_(cartella) {
    DIR* d = ::opendir(cartella.c_str());
    if (!d) return;
    while (const dirent* voce = ::readdir(d)) {
        const std::string_view nome = voce->d_name;
        if (!nome.starts_with('.')) continue;
        for (const std::string_view fine : {FinePrecedente, FineCustodito}) {
            if (!nome.ends_with(fine)) continue;
            // ".<name>.<process>-<random><fine>": the prefix is all up to the number.
            const std::string_view senza = nome.substr(0, nome.size() - fine.size());
            const auto punto = senza.rfind('.');
            if (punto == std::string_view::npos || punto == 0) continue;
            const long processo = ProcessoDiAvanzo(senza.substr(punto + 1));
            struct stat s{};
            if (processo <= 0 || !ProcessoFinito(processo) ||
                ::fstatat(::dirfd(d), voce->d_name, &s, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(s.st_mode))
                continue;
            perPrefisso_[std::string(senza.substr(0, punto + 1))].push_back(
                {cartella + "/" + std::string(nome), s.st_ctim, s.st_uid});
        }
    }
    ::closedir(d);
}

bool CopieMesseDaParte::Rimetti(const std::string& destinazione) {
    const auto trovate = perPrefisso_.find(PrefissoAvanzo(destinazione));
    if (trovate == perPrefisso_.end() || trovate->second.empty() || !Manca(destinazione)) return false;
    // The copy moved aside last, where killed runs left several.
    std::vector<Copia>& copie = trovate->second;
    const auto ultima = std::max_element(copie.begin(), copie.end(), [](const Copia& a, const Copia& b) {
        return PiuRecente(b.cambio, a.cambio);
    });
    const std::string inizio = "rotavia: the earlier file of " + TestoStampabile(destinazione) + ", left aside as " +
                               TestoStampabile(ultima->percorso) + " by a run that did not end its commit, ";
    const int errore = RinominaSenzaSostituire(ultima->percorso, destinazione);
    if (errore == 0) {
        std::cerr << inizio << "is put back\n" << std::flush;
        copie.erase(ultima);
        return true;
    }
    // A file that stands at the name by now is a later one: the copy is no longer
    // the name's last. A file system that can only rename over whatever stands
    // there leaves the copy to the user.
    if (ScambioAssente(errore))
        std::cerr << inizio << "stays there: this file system cannot put it back without the risk of replacing a "
                     "later file ("
                  << std::strerror(errore) << ")\n"
                  << std::flush;
    return false;
}

void CopieMesseDaParte::TogliSuperate(const std::string& destinazione) {
    const auto trovate = perPrefisso_.find(PrefissoAvanzo(destinazione));
    if (trovate == perPrefisso_.end()) return;
    // Only the user's own: another user's copy in a shared folder stays theirs.
    for (const Copia& copia : trovate->second)
        if (copia.utente == ::getuid()) ::unlink(copia.percorso.c_str());
    perPrefisso_.erase(trovate);
}

bool RimettiIlPrecedente(const std::string& destinazione) {
    if (!Manca(destinazione)) return false;
    // A commit under way in that folder ends first; then the name is looked at
    // again, as that commit left it.
    std::optional<BloccoCartelleUscita> blocco;
    try {
        blocco.emplace(std::vector<std::string>{destinazione}, false);
    } catch (const ErroreRuntime&) {
        return false;  // a folder that cannot be opened cannot be read for copies either
    }
    return CopieMesseDaParte(CartellaDi(destinazione)).Rimetti(destinazione);
}

} // namespace runtime
