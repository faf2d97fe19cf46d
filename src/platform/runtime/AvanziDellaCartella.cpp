// What ended runs left in a folder that a commit writes into, looked at under the
// folder's lock: their hidden new files and rollback copies go; a copy of an
// earlier file that a run could not put back stays, and is named.
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/NomiNascosti.h"
#include "platform/runtime/Stringhe.h"

namespace runtime {
namespace {

// A copy that an ended run kept of an earlier file: its hidden name, and the
// prefix ".<name>." of the name it belongs to.
struct CopiaRimasta {
    std::string nome, prefisso;
};

// The name a hidden prefix stands for, to be shown: a name cut in it (too long
// for its hidden names, "~" and a hash after the cut) is said by its beginning.
std::string NomeDelPrefisso(const std::string& cartella, const std::string& prefisso) {
    const std::string nome = prefisso.substr(1, prefisso.size() - 2);
    const auto tilde = nome.rfind('~');
    const bool tagliato = tilde != std::string::npos && nome.size() - tilde == 17 &&
                          nome.find_first_not_of("0123456789abcdef", tilde + 1) == std::string::npos;
    if (!tagliato) return TestoStampabile(cartella + "/" + nome);
    return "the long name beginning " + TestoStampabile(cartella + "/" + nome.substr(0, tilde));
}

} // namespace

void TogliAvanziDellaCartella(const std::string& cartella) {
    DIR* d = ::opendir(cartella.c_str());
    if (!d) return;  // the commit that follows says what is wrong with the folder
    std::vector<std::string> nomi;
    std::vector<CopiaRimasta> copie;
    while (const dirent* voce = ::readdir(d)) {
        const std::string_view nome = voce->d_name;
        std::string_view fine;
        for (const std::string_view f : {FineAvanzo, FinePrecedente, FineCustodito})
            if (nome.starts_with('.') && nome.ends_with(f)) fine = f;
        // ".<name>.<process>-<random><fine>": the prefix is all up to the number.
        const std::string_view senza = nome.substr(0, nome.size() - fine.size());
        const auto punto = fine.empty() ? std::string_view::npos : senza.rfind('.');
        const long processo = punto == std::string_view::npos || punto == 0 ? -1 : ProcessoDiAvanzo(senza.substr(punto + 1));
        if (processo < 0) {
            nomi.emplace_back(nome);  // a name of the folder, none of the hidden ones of this program
            continue;
        }
        struct stat s{};
        if (::fstatat(::dirfd(d), voce->d_name, &s, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // Only the user's own: another user's in a shared folder stays theirs.
        if ((!S_ISREG(s.st_mode) && !S_ISLNK(s.st_mode)) || s.st_uid != ::getuid()) continue;
        if (!ProcessoFinito(processo, s.st_ctim)) continue;
        if (fine == FineAvanzo) ::unlinkat(::dirfd(d), voce->d_name, 0);
        else copie.push_back({std::string(nome), std::string(senza.substr(0, punto + 1))});
    }
    ::closedir(d);
    if (copie.empty()) return;
    // The names that hold a file, by the prefix of their hidden names.
    std::map<std::string, std::string> occupati;
    for (const std::string& nome : nomi) occupati.emplace(PrefissoAvanzo(cartella + "/" + nome), nome);
    // Whatever its name holds now (a later file, or one that a command made where
    // the name was empty), only the user can tell which to keep.
    for (const CopiaRimasta& copia : copie) {
        const std::string percorso = TestoStampabile(cartella + "/" + copia.nome);
        const auto occupato = occupati.find(copia.prefisso);
        if (occupato != occupati.end())
            std::cerr << "rotavia: an earlier file of " << TestoStampabile(cartella + "/" + occupato->second)
                      << " is kept as " << percorso
                      << " by a run that did not end its commit: it stays there, for you to remove or put back\n";
        else
            std::cerr << "rotavia: " << NomeDelPrefisso(cartella, copia.prefisso) << " is empty, and the file that stood there is kept as " << percorso
                      << " by a run that did not end its commit: it stays there, for you to put back\n";
    }
    std::cerr << std::flush;
}

} // namespace runtime
