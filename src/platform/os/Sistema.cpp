/*
 * Reads the user, the computer and standard folders, preferring non-blank environment variables
 * and falling back to the password database or fixed paths, and checks and prepares entries meant
 * to be the user's alone. Private-folder work goes in order: EsaminaCartellaPrivata judges an
 * entry without following links, PreparaCartellaPrivata creates a missing one and judges again,
 * and only an own real folder loses its group and other permissions.
 */
#include "platform/os/Sistema.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace os {
namespace {

std::string Ambiente(const char* nome) {
    const char* v = std::getenv(nome);
    if (!v) return {};
    std::string s(v);
    // A value of spaces only counts as unset, like an empty one, so callers fall back as for a
    // missing variable.
    if (s.find_first_not_of(' ') == std::string::npos) return {};
    return s;
}

const passwd* VoceUtente() {
    return getpwuid(geteuid());
}

// Takes the group's and others' permissions away from the user's own entry of
// the kind tipo (S_IFDIR, S_IFREG), opened with apertura, never through a link.
bool TogliPermessiAltrui(const std::string& percorso, int apertura, mode_t tipo) {
    // O_NOFOLLOW makes a link at the final name fail to open; the checks then run on the
    // descriptor, so the entry judged is the one changed.
    const int fd = open(percorso.c_str(), O_RDONLY | apertura | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && (st.st_mode & S_IFMT) == tipo && st.st_uid == geteuid();
    // 07700 keeps the owner's and special bits: 0755 becomes 0700. With no group or other bits
    // set, nothing changes and it still succeeds.
    if (ok && (st.st_mode & 077) != 0) ok = fchmod(fd, st.st_mode & 07700) == 0;
    close(fd);
    return ok;
}

} // namespace

std::string NomeUtente() {
    if (const passwd* p = VoceUtente(); p && p->pw_name && *p->pw_name) return p->pw_name;
    return {};
}

std::string NomeComputer(std::size_t lunghezzaMassima) {
    std::vector<char> buffer(256, '\0');
    // One byte is held back so the zero-filled buffer still ends in a zero if the name is cut.
    if (gethostname(buffer.data(), buffer.size() - 1) != 0) return {};
    std::string nome(buffer.data());
    // Too long is refused, not cut: with the default 59, a 60-character name gives "".
    if (nome.size() > lunghezzaMassima) return {};
    return nome;
}

std::string CartellaHome() {
    std::string home = Ambiente("HOME");
    if (!home.empty()) return home;
    if (const passwd* p = VoceUtente(); p && p->pw_dir && *p->pw_dir) return p->pw_dir;
    return {};
}

std::string CartellaTemporanea() {
    std::string t = Ambiente("TMPDIR");
    if (t.empty()) return "/tmp";
    while (t.size() > 1 && t.back() == '/') t.pop_back();
    // The trimming stops at one character: "/var/tmp//" gives "/var/tmp", and "/" stays "/".
    return t;
}

std::string CartellaCache() {
    std::string c = Ambiente("XDG_CACHE_HOME");
    if (c.empty()) {
        c = CartellaHome();
        if (c.empty()) return {};
        while (c.size() > 1 && c.back() == '/') c.pop_back();
        // A home of "/" becomes empty first, giving "/.cache" instead of "//.cache".
        c = (c == "/" ? "" : c) + "/.cache";
    }
    while (c.size() > 1 && c.back() == '/') c.pop_back();
    return c;
}

std::string CartellaInstallazione() {
    std::string c = Ambiente("ROTAVIA_SHARE_DIR");
    if (c.empty()) return "/usr/share/rotavia";
    while (c.size() > 1 && c.back() == '/') c.pop_back();
    return c;
}

std::string PercorsoAssoluto(const std::string& percorso) {
    if (percorso.empty()) return {};
    std::error_code ec;
    std::string assoluto = std::filesystem::absolute(percorso, ec).lexically_normal().string();
    // If absolute reports an error, the text is only normalised, so a relative path stays
    // relative.
    if (ec) assoluto = std::filesystem::path(percorso).lexically_normal().string();
    while (assoluto.size() > 1 && assoluto.back() == '/') assoluto.pop_back();
    return assoluto;
}

bool CartellaEsiste(const std::string& percorso) {
    struct stat st {};
    return !percorso.empty() && stat(percorso.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileEsiste(const std::string& percorso) {
    struct stat st {};
    return !percorso.empty() && stat(percorso.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool VoceEsiste(const std::string& percorso) {
    struct stat st {};
    return !percorso.empty() && lstat(percorso.c_str(), &st) == 0;
}

std::string GenereNonRegolare(unsigned modo) {
    if (S_ISREG(modo)) return {};
    if (S_ISDIR(modo)) return "a folder";
    if (S_ISFIFO(modo)) return "a named pipe";
    if (S_ISCHR(modo) || S_ISBLK(modo)) return "a device";
    if (S_ISSOCK(modo)) return "a socket";
    if (S_ISLNK(modo)) return "a symbolic link";
    return "a special file";
}

std::string OstacoloAlNuovoFile(const std::string& percorso) {
    struct stat st {};
    // A link is no obstacle, since the writer replaces the link itself; a missing or unreadable
    // entry is none either.
    if (percorso.empty() || lstat(percorso.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return {};
    return GenereNonRegolare(st.st_mode);
}

StatoCartellaPrivata EsaminaCartellaPrivata(const std::string& percorso) {
    struct stat st {};
    if (lstat(percorso.c_str(), &st) != 0) return StatoCartellaPrivata::Assente;
    if (S_ISLNK(st.st_mode)) return StatoCartellaPrivata::Collegamento;
    if (!S_ISDIR(st.st_mode)) return StatoCartellaPrivata::NonCartella;
    if (st.st_uid != geteuid()) return StatoCartellaPrivata::AltroProprietario;
    return StatoCartellaPrivata::Propria;
}

std::string ProblemaCartellaPrivata(StatoCartellaPrivata stato) {
    switch (stato) {
    case StatoCartellaPrivata::Assente:
    case StatoCartellaPrivata::Propria: return {};
    case StatoCartellaPrivata::Collegamento: return "is a symbolic link";
    case StatoCartellaPrivata::NonCartella: return "is not a folder";
    case StatoCartellaPrivata::AltroProprietario: return "belongs to another user";
    }
    return "cannot be used";
}

bool CreaUnaCartella(const std::string& percorso, unsigned modo) {
    return !percorso.empty() && mkdir(percorso.c_str(), static_cast<mode_t>(modo)) == 0;
}

bool CreaCartellaConGenitori(const std::string& percorso, unsigned modo) {
    if (percorso.empty()) return false;
    // Each prefix before a '/' is created in turn, searching from index 1 so the leading '/' gives
    // no empty name: "/a/b/c" tries "/a", "/a/b", then the whole path.
    for (std::size_t fine = percorso.find('/', 1); fine != std::string::npos; fine = percorso.find('/', fine + 1)) {
        const std::string parziale = percorso.substr(0, fine);
        // An existing prefix passes even if it is not a folder; any other error stops here, and
        // the final check catches the rest.
        if (mkdir(parziale.c_str(), static_cast<mode_t>(modo)) != 0 && errno != EEXIST) return false;
    }
    if (mkdir(percorso.c_str(), static_cast<mode_t>(modo)) != 0 && errno != EEXIST) return false;
    return CartellaEsiste(percorso);
}

bool RendiPrivata(const std::string& percorso) { return TogliPermessiAltrui(percorso, O_DIRECTORY, S_IFDIR); }

bool RendiFilePrivato(const std::string& percorso) {
    // Never blocks on a pipe put in the file's place.
    return TogliPermessiAltrui(percorso, O_NONBLOCK, S_IFREG);
}

StatoCartellaPrivata PreparaCartellaPrivata(const std::string& percorso) {
    StatoCartellaPrivata stato = EsaminaCartellaPrivata(percorso);
    if (stato == StatoCartellaPrivata::Assente) {
        CreaCartellaConGenitori(percorso, 0700);
        stato = EsaminaCartellaPrivata(percorso);
    }
    // The returned state tells what the folder is, not whether RendiPrivata managed to change its
    // permissions.
    if (stato == StatoCartellaPrivata::Propria) RendiPrivata(percorso);
    return stato;
}

} // namespace os
