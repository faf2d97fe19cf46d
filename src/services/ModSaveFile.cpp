/*
 * ChiediFileSalva and ChiediFileApri both go through ChiediFile, which splits the default path
 * with CartellaDi, NomeFileDi and EstensioneDi. It then builds a NUL-separated filter, turns it
 * into the "|"-joined form and passes a DialogoFile to the current user's chooser. An empty
 * trimmed answer, as on cancel, gives back the default path.
 */
#include "services/ModSaveFile.h"

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"

namespace ModSaveFile {
namespace {

// The file-name field holds 254 characters.
constexpr std::size_t LunghezzaNomeFile = 254;

// The dialog's filter text is items each ended by NUL; the dialog front ends take
// the same items joined by "|".
std::string FiltroPerDialogo(const std::string& filtro) {
    std::string risultato;
    std::size_t inizio = 0;
    // Each item ends at the next NUL or at the end of the text, so a trailing NUL adds no empty
    // item: "A\0*.x\0" becomes "A|*.x".
    while (inizio < filtro.size()) {
        auto fine = filtro.find('\0', inizio);
        if (fine == std::string::npos) fine = filtro.size();
        if (inizio > 0) risultato += '|';
        risultato.append(filtro, inizio, fine - inizio);
        inizio = fine + 1;
    }
    return risultato;
}

std::string ChiediFile(bool salva, const std::string& PercorsoPredefinito, const std::string& Descrizione,
                       const std::string& Filtro) {
    const std::string cartella = CartellaDi(PercorsoPredefinito);
    const std::string nome = NomeFileDi(PercorsoPredefinito);
    // The save dialog uses the extension in lower case and the open dialog in capitals; a name
    // without a dot yields the whole name here.
    const std::string estensione =
        salva ? runtime::Minuscolo(EstensioneDi(nome)) : runtime::Maiuscolo(EstensioneDi(nome));
    // Only the save dialog proposes the name, so only it checks the field's length.
    if (salva && nome.size() > LunghezzaNomeFile) runtime::Solleva(runtime::ErrChiamataNonValida);

    // With no caller filter, "Descrizione (*ext)" is the description; the pattern "*.ext" is then
    // appended after either filter.
    std::string filtro = Filtro.empty() ? Descrizione + " (*" + estensione + ")" + '\0' : Filtro;
    filtro += "*." + estensione + '\0';

    ui::DialogoFile d;
    d.salva = salva;
    d.titolo = "Seleziona il nome del " + Descrizione;
    d.filtro = FiltroPerDialogo(filtro);
    d.indiceFiltro = 2;
    d.cartellaIniziale = cartella;
    d.nomeFile = salva ? nome : std::string();
    d.estensionePredefinita = estensione;
    // Blanks are trimmed first, so an answer of blanks alone counts as cancelled.
    const std::string scelto = runtime::TogliSpazi(ui::UtenteCorrente().ScegliFile(d));
    return scelto.empty() ? PercorsoPredefinito : scelto;
}

} // namespace

std::string ChiediFileSalva(const std::string& PercorsoPredefinito, const std::string& Descrizione,
                            const std::string& Filtro) {
    return ChiediFile(true, PercorsoPredefinito, Descrizione, Filtro);
}

std::string ChiediFileApri(const std::string& PercorsoPredefinito, const std::string& Descrizione,
                           const std::string& Filtro) {
    return ChiediFile(false, PercorsoPredefinito, Descrizione, Filtro);
}

std::string CartellaDi(const std::string& Percorso) {
    const auto p = Percorso.rfind('/');
    // The trailing "/" is kept: "a/b/c.txt" gives "a/b/".
    return p == std::string::npos ? Percorso : Percorso.substr(0, p + 1);
}

std::string NomeFileDi(const std::string& Percorso) {
    const auto p = Percorso.rfind('/');
    return p == std::string::npos ? Percorso : Percorso.substr(p + 1);
}

std::string EstensioneDi(const std::string& Nome) {
    const auto p = Nome.rfind('.');
    // The dot is dropped: "c.txt" gives "txt", while "a.b.c" gives "c".
    return p == std::string::npos ? Nome : Nome.substr(p + 1);
}

} // namespace ModSaveFile
