#include "platform/runtime/NomiCondivisi.h"

#include <cerrno>
#include <linux/capability.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/Stringhe.h"

namespace runtime {
namespace {

// The owners of a name that the sticky bit keeps from this process.
struct Divieto {
    uid_t proprietario;  // of what stands at the name
    uid_t cartella;      // of its folder
};

// True where the process's effective capabilities hold CAP_FOWNER, as the
// kernel asks: a root that dropped it is bound by the rule, and a user given
// it is not.
bool ComeOgniProprietario() {
    __user_cap_header_struct intestazione{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct dati[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &intestazione, dati) != 0) return false;
    return (dati[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32))) != 0;
}

std::optional<Divieto> DivietoDi(const std::string& percorso) {
    struct stat nome{}, cartella{};
    // A free name is anyone's to take; a link standing there counts as itself.
    if (::lstat(percorso.c_str(), &nome) != 0) return std::nullopt;
    if (::stat(CartellaDi(percorso).c_str(), &cartella) != 0 || (cartella.st_mode & S_ISVTX) == 0) return std::nullopt;
    const uid_t io = ::geteuid();
    if (nome.st_uid == io || cartella.st_uid == io || ComeOgniProprietario()) return std::nullopt;
    return Divieto{nome.st_uid, cartella.st_uid};
}

// A user's name, or the number where the system knows none (or keeps an entry
// longer than any a line would show).
std::string NomeUtente(uid_t utente) {
    char spazio[4096];
    passwd voce{};
    passwd* trovata = nullptr;
    if (::getpwuid_r(utente, &voce, spazio, sizeof spazio, &trovata) == 0 && trovata && *trovata->pw_name)
        return TestoStampabile(trovata->pw_name);
    return std::to_string(utente);
}

std::string Chi(const Divieto& divieto) {
    std::string chi = NomeUtente(divieto.proprietario);
    if (divieto.cartella != divieto.proprietario) chi += " or " + NomeUtente(divieto.cartella);
    return chi + ", or a privileged user";
}

} // namespace

void ControllaNomeCondiviso(const std::string& percorso) {
    const auto divieto = DivietoDi(percorso);
    if (!divieto) return;
    const std::string proprietario = NomeUtente(divieto->proprietario);
    const std::string di = divieto->cartella == divieto->proprietario
                               ? "the file and its folder belong to " + proprietario
                               : "the file belongs to " + proprietario + ", its folder to " +
                                     NomeUtente(divieto->cartella);
    SollevaPerFile(ErrAccessoPercorso, percorso,
                   di + ", and the folder has the sticky bit: only " + Chi(*divieto) + ", can replace or remove it");
}

std::string ChiPuoTogliere(const std::string& percorso) {
    const auto divieto = DivietoDi(percorso);
    return divieto ? Chi(*divieto) : std::string();
}

} // namespace runtime
