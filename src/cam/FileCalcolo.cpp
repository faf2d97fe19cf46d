#include "cam/FileCalcolo.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/FileProvvisorio.h"

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileTesto.h"
#include "services/ModSaveFile.h"
#include "services/ModWin32.h"

namespace ModPrincipale {

namespace {
bool Dentro(const std::string& percorso, const std::string& cartella) {
    return !cartella.empty() && percorso.size() > cartella.size() &&
           percorso.compare(0, cartella.size(), cartella) == 0 && percorso[cartella.size()] == '/';
}
} // namespace

bool InCartellaPrivata(const std::string& percorso) {
    return Dentro(percorso, ModWin32::CartellaLavoro) || Dentro(percorso, ModWin32::CartellaTemporaneaPrivata());
}

void SoloFileRegolare(const std::string& percorso) {
    struct stat s{};
    if (!percorso.empty() && ::stat(percorso.c_str(), &s) == 0 && !S_ISREG(s.st_mode))
        runtime::Solleva(runtime::ErrAccessoPercorso, "Path/File access error: '" + percorso + "' is not a file");
}

void ApriUscita(int n, const std::string& percorso) {
    SoloFileRegolare(percorso);
    runtime::ApriFile(n, percorso, runtime::ModoFile::Scrittura, InCartellaPrivata(percorso));
}

int ApriUscita(const std::string& percorso) {
    int n = runtime::NumeroFileLibero();
    ApriUscita(n, percorso);
    return n;
}

std::string CartellaDi(const std::string& percorso) {
    auto barra = percorso.rfind('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : percorso.substr(0, barra);
}

void CopiaFile(const std::string& da, const std::string& a) {
    SoloFileRegolare(da);
    SoloFileRegolare(a);
    std::ifstream in(da, std::ios::binary);
    if (!in) runtime::Solleva(runtime::ErrFileNonTrovato);
    std::string contenuto((std::istreambuf_iterator<char>(in)), {});
    os::FileProvvisorio copia(CartellaDi(a), "." + ModSaveFile::NomeFileDi(a) + ".", ".tmp");
    copia.Scrivi(contenuto);
    copia.Sostituisci(a);
}

void EliminaFile(const std::string& percorso) {
    if (::unlink(percorso.c_str()) == 0) return;
    runtime::Solleva(errno == ENOENT ? runtime::ErrFileNonTrovato : runtime::ErrAccessoPercorso);
}

bool FileRegolare(const std::string& percorso) {
    struct stat s{};
    return !percorso.empty() && ::stat(percorso.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

std::vector<std::string> LeggiRighe(const std::string& percorso) {
    SoloFileRegolare(percorso);
    int n = runtime::NumeroFileLibero();
    runtime::ApriFile(n, percorso, runtime::ModoFile::Lettura);
    std::vector<std::string> righe;
    while (!runtime::FineFile(n)) righe.push_back(runtime::LeggiRiga(n));
    runtime::ChiudiFile(n);
    return righe;
}

void ChiudiSeAperti(std::initializer_list<int> numeri) {
    for (int n : numeri) {
        if (n <= 0 || !runtime::FileAperto(n)) continue;
        try {
            runtime::ChiudiFile(n);
        } catch (const runtime::ErroreRuntime&) {
        }
    }
}

} // namespace ModPrincipale
