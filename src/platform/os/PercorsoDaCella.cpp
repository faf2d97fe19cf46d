#include "platform/os/PercorsoDaCella.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/runtime/ErroreRuntime.h"

namespace fs = std::filesystem;

namespace os {
namespace {

[[noreturn]] void Rifiuta(const std::string& cella, const std::string& motivo) {
    runtime::Solleva(runtime::ErrAccessoPercorso,
                     runtime::DescrizioneErrore(runtime::ErrAccessoPercorso) + ": cell " + cella + " " + motivo);
}

bool ParteNascosta(std::string_view parte) {
    return !parte.empty() && parte.front() == '.' && parte != "." && parte != "..";
}

bool NomeNascosto(const std::string& testo) {
    std::string_view resto = testo;
    while (!resto.empty()) {
        const auto barra = resto.find('/');
        if (ParteNascosta(resto.substr(0, barra))) return true;
        if (barra == std::string_view::npos) break;
        resto.remove_prefix(barra + 1);
    }
    return false;
}

void RifiutaCaratteriDiControllo(const std::string& testo, const std::string& cella, const char* cosa) {
    const int codice = PrimoCarattereDiControllo(testo);
    if (codice >= 0)
        Rifiuta(cella, std::string("names ") + cosa + " holding a control character (code " + std::to_string(codice) +
                           ")");
}

// The folders of percorso from the root down, links followed as far as the path
// exists; the rest as written, made absolute.
std::vector<std::string> CartelleReali(const fs::path& percorso) {
    std::error_code errore;
    fs::path reale = fs::weakly_canonical(percorso, errore);
    if (errore) reale = fs::absolute(percorso, errore).lexically_normal();
    std::vector<std::string> parti;
    for (const fs::path& parte : reale.relative_path()) {
        if (!parte.empty()) parti.push_back(parte.string());
    }
    return parti;
}

// Refuses a path that really leads into a hidden folder (or, for a file only read,
// to a hidden file) that the workbook's own folder does not lie in, however the
// path gets there (the text judges itself before: this finds the links). An
// output replaces a link at its own name, so only its folder is followed; a file
// read is read through every link, its own name's included.
void RifiutaPercorsoRealeNascosto(const std::string& percorso, const std::string& cartellaBase,
                                  const std::string& testo, const std::string& cella, bool perScrivere) {
    fs::path giudicato = perScrivere ? fs::path(percorso).parent_path() : fs::path(percorso);
    if (giudicato.empty()) giudicato = ".";
    const std::vector<std::string> reale = CartelleReali(giudicato);
    const std::vector<std::string> propria = CartelleReali(cartellaBase.empty() ? fs::path(".") : fs::path(cartellaBase));
    std::size_t comuni = 0;
    while (comuni < reale.size() && comuni < propria.size() && reale[comuni] == propria[comuni]) ++comuni;
    std::string nascosta;
    for (std::size_t i = 0; i < reale.size(); ++i) {
        nascosta += "/" + reale[i];
        if (i < comuni || !ParteNascosta(reale[i])) continue;
        const bool file = !perScrivere && i + 1 == reale.size();
        Rifiuta(cella, std::string("names a path that leads ") + (file ? "to the hidden file '" : "into the hidden folder '") +
                           nascosta + "': '" + testo + "'");
    }
}

} // namespace

int PrimoCarattereDiControllo(std::string_view testo) {
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const auto c = static_cast<unsigned char>(testo[i]);
        if (c < 0x20 || c == 0x7f) return c;
        if (c == 0xc2 && i + 1 < testo.size()) {
            const auto seguente = static_cast<unsigned char>(testo[i + 1]);
            if (seguente >= 0x80 && seguente <= 0x9f) return seguente;
        }
    }
    return -1;
}

std::string PercorsoDaCella(const std::string& testo, const std::string& cartellaBase, const std::string& cella,
                            bool perScrivere) {
    if (testo.empty()) return testo;
    RifiutaCaratteriDiControllo(testo, cella, "a path");
    if (NomeNascosto(testo)) Rifiuta(cella, "names a hidden file or folder: '" + testo + "'");
    std::string percorso;
    if (testo.front() == '/' || cartellaBase.empty()) percorso = testo;
    else percorso = cartellaBase.back() == '/' ? cartellaBase + testo : cartellaBase + "/" + testo;
    RifiutaPercorsoRealeNascosto(percorso, cartellaBase, testo, cella, perScrivere);
    return percorso;
}

void ControllaNomeDaCella(const std::string& testo, const std::string& cella, bool seguito) {
    RifiutaCaratteriDiControllo(testo, cella, "a file");
    if (testo.find('/') != std::string::npos || (!seguito && (testo == "." || testo == "..")))
        Rifiuta(cella, "names a folder, where only a file name in the working folder is allowed: '" + testo + "'");
    if (!seguito && ParteNascosta(testo)) Rifiuta(cella, "names a hidden file: '" + testo + "'");
}

} // namespace os
