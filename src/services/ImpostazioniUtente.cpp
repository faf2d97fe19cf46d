/*
 * Reads the per-user settings into this namespace's globals and hands them to other services: the
 * language to ModLingua, followed by loading its texts, the decimals to ModForm's number format,
 * and the ME10 option to ValoriShell. PercorsoXLT is read first because the help file and the
 * archive folder's default both come from it. ImpostaAllaConnessione reads the settings, then sets
 * the working folder through ModWin32.
 */
#include "services/ImpostazioniUtente.h"

#include "platform/os/Impostazioni.h"
#include "platform/os/Sistema.h"
#include "services/ModForm.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"
#include "services/ValoriShell.h"

namespace ImpostazioniUtente {

std::string PercorsoXLT;
std::string FileGuida;
int16_t NumDecimali = 3;
Variante VarianteCliente = Variante::Nessuna;
bool SaltaFileUscita = false;

Variante VarianteDaNome(const std::string& nome) {
    // The match is exact and case-sensitive: "quenby" names no variant.
    static const struct {
        const char* nome;
        Variante variante;
    } varianti[] = {{"Quenby", Variante::Quenby},   {"Pelvaro", Variante::Pelvaro}, {"Fenwaldo", Variante::Fenwaldo},
                    {"Lundra", Variante::Lundra},   {"Tessaro", Variante::Tessaro}, {"Brisca", Variante::Brisca},
                    {"Mabrunte", Variante::Mabrunte}};
    for (const auto& v : varianti)
        if (nome == v.nome) return v.variante;
    return Variante::Nessuna;
}
std::string PercorsoArchivio;

void LeggiImpostazioni(long idLinguaInterfacciaHost) {
    PercorsoXLT = os::LeggiImpostazione(Applicazione, Sezione, "DirXLT", os::CartellaInstallazione());
    FileGuida = PercorsoXLT + "/Rotavia.chm";

    long lingua = os::LeggiImpostazioneNumero(Applicazione, Sezione, "Lingua", 0);
    // A value of 0 or outside 1 to 3 falls back to the host: 1040 gives Italian (1), anything else
    // English (2); with host 1033 and Lingua 5 the result is 2.
    if (lingua < 1 || lingua > 3) lingua = idLinguaInterfacciaHost == 1040 ? 1 : 2;
    ModLingua::LinguaCorrente = static_cast<int16_t>(lingua);
    ModLingua::CaricaTesti();

    long decimali = os::LeggiImpostazioneNumero(Applicazione, Sezione, "ndecimali", 3);
    // An out-of-range value such as 20 becomes 3.
    if (decimali < 0 || decimali > 16) decimali = 3;
    NumDecimali = static_cast<int16_t>(decimali);
    ModForm::ImpostaDecimali(NumDecimali);

    // Defaults to the PercorsoXLT just read, so it must come after that read.
    PercorsoArchivio = os::LeggiImpostazione(Applicazione, Sezione, "dirArch", PercorsoXLT);

    VarianteCliente = VarianteDaNome(os::LeggiImpostazione(Applicazione, Sezione, "Variante"));
    // Only 1 turns it on; 2 leaves it off.
    SaltaFileUscita = os::LeggiImpostazioneNumero(Applicazione, Sezione, "SaltaFileUscita", 0) == 1;
    ValoriShell::ModoArchivioME10 = os::LeggiImpostazione(Applicazione, Sezione, "ModoArchivioME10") == "1";
}

void ImpostaAllaConnessione(long idLinguaInterfacciaHost) {
    LeggiImpostazioni(idLinguaInterfacciaHost);
    ModWin32::ImpostaCartellaLavoro();
}

} // namespace ImpostazioniUtente
