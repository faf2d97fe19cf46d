// The hand-over of the last ME10 macro and SolidDesigner lisp file, and the
// filing of a cam workbook in the ME10 archive.
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "cam/ModME10.h"
#include "platform/os/Avvio.h"
#include "platform/os/Sistema.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ImpostazioniUtente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"
#include "shell/AddInDesigner1.h"
#include "shell/EntrateComandi.h"

namespace {

namespace fs = std::filesystem;

// The helper programs of the installation folder that pass a command to a
// running ME10 or SolidDesigner.
constexpr const char* ProgrammaME10 = "me10-dde.exe";
constexpr const char* ProgrammaSolidDesigner = "sd-dde.exe";

void Avviso(const std::string& testo) { ui::MsgBox(testo, ui::vbExclamation); }

// The file the last computation wrote, when it is still there; else the warning.
bool FileDaConsegnare(const std::string& file, const char* avviso) {
    if (!file.empty() && os::FileEsiste(file)) return true;
    Avviso(ModLingua::Traduci(avviso));
    return false;
}

// A path goes into the CAD system's command between quotes of its language: one
// holding that quote would end the text early and put the rest into the command.
bool SenzaVirgolette(const std::string& percorso, char virgoletta) {
    if (percorso.find(virgoletta) == std::string::npos) return true;
    Avviso(ModLingua::Traduci("Il percorso non può contenere il carattere ") + virgoletta + ": " + percorso);
    return false;
}

// Starts the helper program with the CAD command as its one argument, without
// waiting for it.
void Consegna(const char* programma, const std::string& comando) {
    const std::string percorso = ImpostazioniUtente::PercorsoXLT + "/" + programma;
    if (!os::FileEsiste(percorso) || !os::AvviaProgramma({percorso, comando}))
        Avviso(ModLingua::Traduci("Impossibile avviare il programma ") + percorso);
}

// The archive folder as a real folder that holds only the archive: not the root,
// not the home folder. "" (after a message) when it is not such a folder.
std::string CartellaArchivio() {
    const std::string cartella = ImpostazioniUtente::PercorsoArchivio;
    std::error_code ec;
    const fs::path vera = os::CartellaEsiste(cartella) ? fs::canonical(cartella, ec) : fs::path();
    const std::string casa = os::CartellaHome();
    const bool ammessa = !vera.empty() && !ec && vera != vera.root_path() &&
                         (casa.empty() || !fs::equivalent(vera, casa, ec));
    if (ammessa) return os::PercorsoAssoluto(cartella);
    Avviso(ModLingua::Traduci("La cartella di archivio non è utilizzabile: ") + cartella);
    return {};
}

// A cam code names a file of the archive folder itself.
bool CodiceAmmesso(const std::string& codice) {
    return !codice.empty() && codice.find('/') == std::string::npos && codice.find("..") == std::string::npos;
}

// The derived files of every cam of the archive go; workbooks and ME10 macros
// stay. Only regular files directly in the folder, never through a link; a file
// that cannot go is passed over.
void PulisciArchivio(const std::string& cartella) {
    static const char* const estensioni[] = {".txt", ".nc", ".mi", ".lsp", ".dxf", ".dat", ".sldcrv"};
    for (const char* estensione : estensioni) {
        const std::string fine = estensione;
        std::error_code ec;
        for (fs::directory_iterator it(cartella, ec), fineCartella; !ec && it != fineCartella; it.increment(ec)) {
            const fs::path& file = it->path();
            const std::string nome = runtime::Minuscolo(file.filename().string());
            if (nome.size() < fine.size() || nome.compare(nome.size() - fine.size(), fine.size(), fine) != 0) continue;
            struct stat st {};
            if (lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            std::error_code rimosso;
            fs::remove(file, rimosso);
        }
    }
}

} // namespace

// "ME10": the last macro, read by ME10 through its helper program.
void AddInDesigner1::MenuME_Click(const PulsanteComando*, bool&) {
    const std::string macro = ModME10::FileMacroME10;
    if (!FileDaConsegnare(macro, "Impossibile esportare su ME10") || !SenzaVirgolette(macro, '\'')) return;
    Consegna(ProgrammaME10, "input '" + macro + "'");
}

// "SolidDesigner": the last lisp file, loaded by SolidDesigner through its helper
// program. The load form ends with a blank.
void AddInDesigner1::MenuSD_Click(const PulsanteComando*, bool&) {
    std::string lisp = ModME10::FileLspSolidDesigner;
    if (!FileDaConsegnare(lisp, "Impossibile esportare su SolidDesigner")) return;
    for (char& c : lisp)
        if (c == '\\') c = '/';
    if (!SenzaVirgolette(lisp, '"')) return;
    Consegna(ProgrammaSolidDesigner, "(load \"" + lisp + "\") ");
}

// "Salva su ME10": files the active cam workbook in the archive under a cam code,
// computes it there (its files follow it into the archive), saves it, then clears
// the archive of derived files. A cancelled prompt ends the command quietly; an
// error before the clearing ends it, reported.
void AddInDesigner1::NuovoComandoME10_Click(const PulsanteComando*, bool&) {
    std::string cartella;
    try {
        const spreadsheet::Application app = spreadsheet::ApplicazioneInEsecuzione();
        cartella = CartellaArchivio();
        if (cartella.empty()) return;
        std::string codice = ui::InputBox("Inserire il codice della camma", {}, app.ActiveWorkbook().Name());
        if (codice.empty()) return;
        if (!CodiceAmmesso(codice)) {
            Avviso(ModLingua::Traduci("Codice della camma non valido: ") + codice);
            return;
        }
        // The host's own extension, as it would add it.
        if (fs::path(codice).extension().empty()) codice += ".xlsx";
        const std::string destinazione = cartella + "/" + codice;
        if (app.ActiveWorkbook().FullName() != destinazione) app.ActiveWorkbook().SaveAs(destinazione);
        EntrateComandi::Entrate().CalcolaCamma();
        app.ActiveWorkbook().Save();
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
        return;
    }
    PulisciArchivio(cartella);
}
