#include "host/FileRisposte.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/Stringhe.h"
#include "platform/ui/Script.h"

namespace host {

void CaricaRisposte(ui::UtenteScriptato& utente, const std::string& percorso) {
    // Opened without waiting on a pipe with no writer; nothing is read before the
    // kind of file is known.
    const int fd = open(percorso.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw ui::ErroreScript("cannot read the answers file " + percorso + ": " + std::strerror(errno));
    struct stat st {};
    std::string problema;
    if (fstat(fd, &st) != 0) problema = std::strerror(errno);
    else if (!S_ISREG(st.st_mode)) problema = "is not a regular file";
    std::string testo;
    char buffer[65536];
    while (problema.empty()) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            problema = std::strerror(errno);
        } else if (testo.size() + std::size_t(n) > DimensioneMassimaRisposte) {
            problema = "is larger than " + std::to_string(DimensioneMassimaRisposte) + " bytes";
        } else {
            testo.append(buffer, std::size_t(n));
        }
    }
    close(fd);
    if (!problema.empty()) throw ui::ErroreScript("the answers file " + percorso + " " + problema);
    // Editors of some systems start a UTF-8 file with a byte order mark: it is no
    // part of the first line.
    if (testo.rfind("\xEF\xBB\xBF", 0) == 0) testo.erase(0, 3);
    // A script is UTF-8 text: a line with other bytes is refused before anything
    // reads meaning into it, and quoted escaped (a NUL would cut the message, an
    // escape sequence would act on the terminal).
    std::size_t inizio = 0;
    for (int numero = 1; inizio < testo.size(); ++numero) {
        std::size_t fine = testo.find('\n', inizio);
        if (fine == std::string::npos) fine = testo.size();
        std::string_view riga(testo.data() + inizio, fine - inizio);
        if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
        const bool controllo = std::any_of(riga.begin(), riga.end(), [](char c) {
            return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F;
        });
        if (controllo || !runtime::Utf8Valido(riga))
            throw ui::ErroreScript(percorso + ":" + std::to_string(numero) + ": not a line of text: \"" +
                                   runtime::TestoStampabile(riga) + "\"");
        inizio = fine + 1;
    }
    ui::LeggiScript(utente, testo, percorso);
}

} // namespace host
