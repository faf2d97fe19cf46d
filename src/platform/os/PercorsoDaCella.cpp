#include "platform/os/PercorsoDaCella.h"

#include <string_view>

#include "platform/runtime/ErroreRuntime.h"

namespace os {
namespace {

bool NomeNascosto(const std::string& testo) {
    std::string_view resto = testo;
    while (!resto.empty()) {
        const auto barra = resto.find('/');
        const std::string_view parte = resto.substr(0, barra);
        if (!parte.empty() && parte.front() == '.' && parte != "." && parte != "..") return true;
        if (barra == std::string_view::npos) break;
        resto.remove_prefix(barra + 1);
    }
    return false;
}

} // namespace

std::string PercorsoDaCella(const std::string& testo, const std::string& cartellaBase, const std::string& cella,
                            bool perScrivere) {
    if (testo.empty()) return testo;
    if (perScrivere && NomeNascosto(testo))
        runtime::Solleva(runtime::ErrAccessoPercorso, runtime::DescrizioneErrore(runtime::ErrAccessoPercorso) +
                                                          ": cell " + cella + " names a hidden file or folder: '" +
                                                          testo + "'");
    if (testo.front() == '/' || cartellaBase.empty()) return testo;
    return cartellaBase.back() == '/' ? cartellaBase + testo : cartellaBase + "/" + testo;
}

} // namespace os
