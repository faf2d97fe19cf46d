/*
 * Collects the new-workbook templates that connected add-ins offer, finds the one a user names,
 * and runs it to make and save a new workbook. ModelliDegliAddIn pairs each template entry with
 * the extension that runs it. TrovaModello matches a name through CorrispondentiPerNome against
 * each entry's file name, its stem and both captions, and lists every template when the match is
 * not unique. EseguiNuovaCartella runs the chosen command inside EseguiESalva and saves the new
 * workbook it leaves active. ControllaFileDaSalvare only checks the extension of an output name.
 */
#include "host/NuovaCartella.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "host/Esecuzione.h"
#include "host/Esiti.h"
#include "host/RicercaPerNome.h"
#include "platform/os/Sistema.h"
#include "platform/runtime/Stringhe.h"

namespace host {
namespace {

// The names a command answers to.
std::vector<std::string> Nomi(const os::VoceModello& v) {
    // Both captions are accepted, so the user may type either one. The stem is added only when the
    // dot is not the first character, so ".xlt" gets no empty name. For example, "2D-polare.xlt"
    // also answers to "2D-polare".
    std::vector<std::string> nomi{v.file, v.didascalia, v.didascaliaMostrata};
    const std::size_t punto = v.file.rfind('.');
    if (punto != std::string::npos && punto > 0) nomi.push_back(v.file.substr(0, punto));
    return nomi;
}

} // namespace

std::vector<ModelloHost> ModelliDegliAddIn(const std::vector<os::OggettoAutomazione*>& addIn) {
    std::vector<ModelloHost> modelli;
    for (os::OggettoAutomazione* oggetto : addIn) {
        // Null objects and add-ins that offer no templates are skipped. Each entry is moved out of
        // what ComandiModello gives.
        os::EstensioneModelli* estensione = oggetto ? oggetto->ComeEstensioneModelli() : nullptr;
        if (!estensione) continue;
        for (os::VoceModello& v : estensione->ComandiModello()) modelli.push_back({std::move(v), estensione});
    }
    return modelli;
}

std::string NomeModello(const os::VoceModello& v) {
    // This is the same stem rule as in Nomi: a leading dot or no dot leaves the file name whole.
    const std::size_t punto = v.file.rfind('.');
    return punto != std::string::npos && punto > 0 ? v.file.substr(0, punto) : v.file;
}

std::string ElencoModelli(const std::vector<ModelloHost>& modelli) {
    std::size_t larghezza = 0;
    // The widest name sets the column. With "a" and "abc", "a" is followed by 4 spaces and "abc"
    // by 2, so the captions line up.
    for (const ModelloHost& m : modelli) larghezza = std::max(larghezza, NomeModello(m.voce).size());
    std::string elenco;
    for (const ModelloHost& m : modelli) {
        const std::string nome = NomeModello(m.voce);
        elenco += "  " + nome + std::string(larghezza - nome.size() + 2, ' ') + m.voce.didascaliaMostrata + "\n";
    }
    return elenco;
}

const ModelloHost& TrovaModello(const std::vector<ModelloHost>& modelli, const std::string& nome) {
    const std::vector<const ModelloHost*> trovati =
        CorrispondentiPerNome(modelli, nome, [](const ModelloHost& m) { return Nomi(m.voce); });
    if (trovati.size() == 1) return *trovati.front();
    std::string elenco = ElencoModelli(modelli);
    // The last newline is dropped so the message ends on the last template rather than on an empty
    // line.
    if (!elenco.empty()) elenco.pop_back();
    if (trovati.empty()) throw ErroreUso("no template \"" + nome + "\"; the templates are:\n" + elenco);
    throw ErroreUso("\"" + nome + "\" names more than one template; the templates are:\n" + elenco);
}

void ControllaFileDaSalvare(const std::string& opzione, const std::string& uscita) {
    // The extension is compared in lower case, so "Out.XLSX" passes. A name with no extension
    // gives "" and is refused.
    const std::string estensione = runtime::Minuscolo(std::filesystem::path(uscita).extension().string());
    if (estensione == ".xlsx" || estensione == ".xltx") return;
    throw ErroreUso(opzione + " " + uscita +
                    ": the workbook is written as an Office Open XML workbook, whose file is named .xlsx (.xltx for a "
                    "template)");
}

int EseguiNuovaCartella(spreadsheet::Application& app, const ModelloHost& modello, const std::string& uscita,
                        bool sovrascrivi, std::ostream& err) {
    // What is no file (a pipe, a device) is not kept by the lack of --force: it
    // is refused as the save's name, whatever --force says.
    if (!sovrascrivi && os::VoceEsiste(uscita) && os::OstacoloAlNuovoFile(uscita).empty()) {
        err << "rotavia: " << runtime::TestoStampabile(uscita) << " exists and is kept (--force replaces it)\n"
            << "Nothing was run.\n";
        return EsitoUso;
    }
    // The workbooks open before the command are recorded, counting from 1, so the check below can
    // tell a new workbook from one that was already there.
    std::vector<spreadsheet::Workbook> aperte;
    for (long i = 1; i <= app.Workbooks().Count(); ++i) aperte.push_back(app.Workbooks()(i));
    // There is no workbook to save in place, and the save goes to uscita. A refusal names
    // "--output". No esito is given, so no files are listed.
    return EseguiESalva(app, {}, {uscita, false, "--output"}, [&] {
        modello.estensione->EseguiComandoModello(modello.voce.file);
        const spreadsheet::Workbook attiva = app.ActiveWorkbook();
        // If no workbook is active, or the active one was already open, the command made nothing
        // new. Throwing makes EseguiESalva report it and save nothing. The empty string returned
        // adds nothing to the outcome line beyond the save.
        if (!attiva || std::find(aperte.begin(), aperte.end(), attiva) != aperte.end())
            throw std::runtime_error("no new workbook was made from " + modello.voce.file);
        return std::string();
    }, err);
}

} // namespace host
