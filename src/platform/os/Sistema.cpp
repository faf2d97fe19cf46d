#include "platform/os/Sistema.h"

#include <cerrno>
#include <cstdlib>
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
    if (s.find_first_not_of(' ') == std::string::npos) return {};
    return s;
}

const passwd* VoceUtente() {
    return getpwuid(geteuid());
}

} // namespace

std::string NomeUtente() {
    if (const passwd* p = VoceUtente(); p && p->pw_name && *p->pw_name) return p->pw_name;
    return {};
}

std::string NomeComputer(std::size_t lunghezzaMassima) {
    std::vector<char> buffer(256, '\0');
    if (gethostname(buffer.data(), buffer.size() - 1) != 0) return {};
    std::string nome(buffer.data());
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
    return t;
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

StatoCartellaPrivata EsaminaCartellaPrivata(const std::string& percorso) {
    struct stat st {};
    if (lstat(percorso.c_str(), &st) != 0) return StatoCartellaPrivata::Assente;
    if (S_ISLNK(st.st_mode)) return StatoCartellaPrivata::Collegamento;
    if (!S_ISDIR(st.st_mode)) return StatoCartellaPrivata::NonCartella;
    if (st.st_uid != geteuid()) return StatoCartellaPrivata::AltroProprietario;
    return StatoCartellaPrivata::Propria;
}

bool CreaUnaCartella(const std::string& percorso, unsigned modo) {
    return !percorso.empty() && mkdir(percorso.c_str(), static_cast<mode_t>(modo)) == 0;
}

std::string CreaCartellaUnica(const std::string& prefisso) {
    std::string modello = prefisso + "-XXXXXX";
    std::vector<char> buffer(modello.begin(), modello.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}

} // namespace os
