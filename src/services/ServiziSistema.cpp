/*
 * ApriGuida finds the help folder, decodes the topic's percent escapes and opens the resulting
 * page only if it is an existing entry that is not a folder. Any std::exception on the way is
 * swallowed. ImpostaSeparatori fixes the number separators.
 */
#include "services/ServiziSistema.h"

#include "platform/os/Avvio.h"
#include "platform/os/Sistema.h"
#include "platform/runtime/Numeri.h"

#include <exception>

namespace {

// The value 0 to 15 of a hex digit in either case; -1 marks any other character.
int Esadecimale(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A topic is written as a URL path: "%20" is a blank.
std::string DecodificaArgomento(const std::string& argomento) {
    std::string s;
    for (std::size_t i = 0; i < argomento.size(); ++i) {
        // Two characters must follow the "%". An invalid or cut-short escape such as "%zz" or a
        // final "%2" is copied as it stands.
        if (argomento[i] == '%' && i + 2 < argomento.size()) {
            const int a = Esadecimale(argomento[i + 1]), b = Esadecimale(argomento[i + 2]);
            if (a >= 0 && b >= 0) {
                s += static_cast<char>(a * 16 + b);
                i += 2;
                continue;
            }
        }
        s += argomento[i];
    }
    return s;
}

std::string CartellaGuida(const std::string& fileGuida) {
    if (os::CartellaEsiste(fileGuida)) return fileGuida;
    const std::string estensione = ".chm";
    // "guida.chm" falls back to the folder "guida"; a bare ".chm" is too short to strip.
    if (fileGuida.size() > estensione.size() &&
        fileGuida.compare(fileGuida.size() - estensione.size(), estensione.size(), estensione) == 0) {
        const std::string senza = fileGuida.substr(0, fileGuida.size() - estensione.size());
        if (os::CartellaEsiste(senza)) return senza;
    }
    return {};
}

} // namespace

void ApriGuida(const std::string& FileGuida, const std::string& Argomento) {
    try {
        const std::string cartella = CartellaGuida(FileGuida);
        if (cartella.empty()) return;
        const std::string pagina = cartella + "/" + DecodificaArgomento(Argomento);
        // A missing entry or a folder is not opened.
        if (!os::VoceEsiste(pagina) || os::CartellaEsiste(pagina)) return;
        os::ApriConProgrammaPredefinito(pagina);
    } catch (const std::exception&) {
        // Help that cannot be shown is simply not shown.
    }
}

void ImpostaSeparatori() {
    runtime::ImpostaSeparatoriNumerici('.', ',');
}
