#include "host/Esecuzione.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

#include "host/Esiti.h"
#include "host/FileRisposte.h"
#include "host/Interruzioni.h"
#include "host/Resoconto.h"
#include "platform/os/Sistema.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/NomiCondivisi.h"
#include "platform/runtime/Stringhe.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "platform/ui/Utente.h"

namespace host {
namespace {

// A workbook made from a template and never saved has a name without a folder.
bool MaiSalvata(const spreadsheet::Workbook& wb) { return wb.FullName().find('/') == std::string::npos; }

spreadsheet::Workbook Salva(spreadsheet::Application& app, const spreadsheet::Workbook& cartella,
                            const OpzioniSalvataggio& salvataggio) {
    if (salvataggio.nonSalvare) return {};
    if (!salvataggio.salvaCome.empty()) {
        spreadsheet::Workbook attiva = app.ActiveWorkbook();
        if (!attiva) throw std::runtime_error("no workbook is open to be saved as " + salvataggio.salvaCome);
        attiva.SaveAs(std::filesystem::absolute(salvataggio.salvaCome).string());
        return attiva;
    }
    if (cartella) cartella.Save();
    return cartella;
}

// The names the saved workbook takes or keeps, reserved for it before the work
// runs: the file of the workbook to save and of the active one (an output there
// would replace the user's workbook, saved or not), and the name it is saved
// under. A pipe, a device or a socket at that name is refused as at the name of
// any output (a cell naming it): the workbook would replace it, or be written
// into it. So is a file there that this user could not replace (another's, in a
// folder with the sticky bit), before the work makes anything beside it.
void RiservaIlSalvataggio(spreadsheet::Application& app, const spreadsheet::Workbook& cartella,
                          const OpzioniSalvataggio& salvataggio) {
    for (const spreadsheet::Workbook& wb : {cartella, app.ActiveWorkbook()})
        if (wb && !MaiSalvata(wb)) runtime::RiservaPerLaCartella(wb.FullName(), {});
    if (salvataggio.nonSalvare) return;
    if (salvataggio.salvaCome.empty()) {
        // Saved in place: through a link, into the file it leads to.
        if (cartella && !MaiSalvata(cartella)) {
            std::error_code errore;
            const std::filesystem::path reale = std::filesystem::weakly_canonical(cartella.FullName(), errore);
            runtime::ControllaNomeCondiviso(errore ? cartella.FullName() : reale.string());
        }
        return;
    }
    if (const std::string genere = os::OstacoloAlNuovoFile(salvataggio.salvaCome); !genere.empty())
        throw FineSenzaSuccesso(salvataggio.opzione + " " + salvataggio.salvaCome + ": is not a regular file (" +
                                genere + "), no workbook is saved there");
    const std::string come = std::filesystem::absolute(salvataggio.salvaCome).string();
    runtime::ControllaNomeCondiviso(come);
    runtime::RiservaPerLaCartella(come, salvataggio.opzione);
}

// Why the sequence failed, in one line: the step (fase) and what it raised.
std::string Fallimento(const std::exception_ptr& errore, const char* fase) {
    try {
        std::rethrow_exception(errore);
    } catch (const FineSenzaSuccesso& e) {
        return runtime::TestoStampabile(e.what(), runtime::Righe::Mantenute);
    } catch (const ui::ErroreScript& e) {
        return "the user's script failed: " + runtime::TestoStampabile(e.what(), runtime::Righe::Mantenute);
    } catch (const runtime::ErroreRuntime& e) {
        return std::string(fase) + ": error " + std::to_string(e.Number()) + ": " +
               runtime::TestoStampabile(e.Description(), runtime::Righe::Mantenute);
    } catch (const std::exception& e) {
        return std::string(fase) + ": " + runtime::TestoStampabile(e.what(), runtime::Righe::Mantenute);
    }
}

void AnnotaCartelleNonSalvate(spreadsheet::Application& app, const spreadsheet::Workbook& salvata, std::ostream& err) {
    const spreadsheet::CartelleDiLavoro aperte = app.Workbooks();
    for (long i = 1; i <= aperte.Count(); ++i) {
        const spreadsheet::Workbook wb = aperte(i);
        if (wb != salvata && MaiSalvata(wb))
            err << "rotavia: note: the new workbook " << runtime::TestoStampabile(wb.Name())
                << " is left unsaved (--save-as FILE saves the active workbook)\n";
    }
}

// What the command has saved, for a failure told after the commit (Resoconto.h).
std::string Salvato(const spreadsheet::Workbook& salvata, const OpzioniSalvataggio& salvataggio) {
    if (salvata) return "the workbook " + salvata.FullName() + " and the command's files are saved";
    if (salvataggio.nonSalvare) return "the command's files are saved, the workbook is not (--no-save)";
    return "the command's files are saved, there was no workbook to save";
}

// The files of the command, then its outcome line, on esito.out. Whether standard
// output took them is checked at the end of the command (ChiudiUscitaStandard).
void RiferisciAlUtente(const EsitoAlUtente& esito, const spreadsheet::Workbook& salvata,
                       const OpzioniSalvataggio& salvataggio, const std::string& fatto) {
    std::ostream& out = *esito.out;
    const std::vector<std::string> elencati = ElencaFileDellaCorsa(out);
    if (esito.scritti) *esito.scritti = elencati;
    out << "rotavia " << esito.comando << ": ";
    if (salvata)
        out << runtime::TestoStampabile(salvata.FullName()) << ": " << (fatto.empty() ? "" : fatto + " and ")
            << "saved";
    else if (salvataggio.nonSalvare)
        out << (fatto.empty() ? "done" : fatto)
            << "; the workbook is not saved (--no-save), but the command's files are (" << elencati.size()
            << ", listed above)";
    else
        out << (fatto.empty() ? "done" : fatto) << "; no workbook to save";
    out << "\n";
}

} // namespace

std::vector<std::string> ElencaFileDellaCorsa(std::ostream& out) {
    std::vector<std::string> rimasti;
    for (const std::string& percorso : runtime::FileScritti()) {
        struct stat s{};
        if (::lstat(percorso.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) continue;
        std::string assoluto = std::filesystem::absolute(percorso).lexically_normal().string();
        out << runtime::TestoStampabile(assoluto) << "\n";
        rimasti.push_back(std::move(assoluto));
    }
    return rimasti;
}

int EseguiESalva(spreadsheet::Application& app, const spreadsheet::Workbook& cartella,
                 const OpzioniSalvataggio& salvataggio, const LavoroDelComando& lavoro, std::ostream& err,
                 const EsitoAlUtente* esito) {
    const std::string chi = esito ? "rotavia " + esito->comando : std::string("rotavia");
    const char* fase = "the workbook cannot be saved";
    runtime::AzzeraFileScritti();
    // A signal while the names change waits until they all have changed or all
    // are back, and until the failure, if any, is told.
    std::optional<InterruzioniRinviate> rinvio;
    try {
        // What the command writes and the workbook it saves take their names
        // together, after the save: a command that fails leaves them all as they were.
        runtime::CorsaUscite uscite;
        RiservaIlSalvataggio(app, cartella, salvataggio);
        fase = "an error came back from the add-in";
        const std::string fatto = lavoro();
        // The add-in's own word on how its work ended, before anything is saved.
        if (RiferisciErroriTerminali(err)) return EsitoErrore;
        fase = "the workbook could not be saved";
        const spreadsheet::Workbook salvata = Salva(app, cartella, salvataggio);
        fase = "the files could not take their names";
        rinvio.emplace();
        uscite.Conferma();
        AnnotaFatto(Salvato(salvata, salvataggio));
        rinvio.reset();
        AnnotaCartelleNonSalvate(app, salvata, err);
        if (esito) RiferisciAlUtente(*esito, salvata, salvataggio, fatto);
        return EsitoRiuscito;
    } catch (...) {
        // The errors the add-in reported on the way come first: they tell why.
        RiferisciErroriTerminali(err);
        err << chi << ": " << Fallimento(std::current_exception(), fase) << "; nothing saved\n";
    }
    return EsitoErrore;
}

int EseguiComandi(spreadsheet::Application& app, const std::vector<ComandoHost>& comandi,
                  const std::vector<std::string>& nomi, const spreadsheet::Workbook& cartella,
                  const OpzioniSalvataggio& salvataggio, std::ostream& err, const EsitoAlUtente* esito) {
    std::vector<const ComandoHost*> scelti;
    try {
        for (const std::string& nome : nomi) scelti.push_back(&TrovaComando(comandi, nome));
    } catch (const ErroreUso& e) {
        err << "rotavia: " << runtime::TestoStampabile(e.what(), runtime::Righe::Mantenute) << "\nNothing was run.\n";
        return EsitoUso;
    }
    return EseguiESalva(app, cartella, salvataggio, [&] {
        for (const ComandoHost* c : scelti) EseguiComando(*c);
        return std::string();
    }, err, esito);
}

int EseguiMacro(spreadsheet::Application& app, os::OggettoAutomazione& classe, const std::string& metodo,
                const spreadsheet::Workbook& cartella, const OpzioniSalvataggio& salvataggio, std::ostream& err,
                const EsitoAlUtente* esito) {
    const std::vector<std::string> membri = classe.Membri();
    std::vector<std::string> trovati;
    for (const std::string& m : membri)
        if (m == metodo) trovati = {m};
    if (trovati.empty())
        for (const std::string& m : membri)
            if (runtime::Minuscolo(m) == runtime::Minuscolo(metodo)) trovati.push_back(m);
    if (trovati.size() != 1) {
        std::string elenco;
        for (const std::string& m : membri) elenco += (elenco.empty() ? "" : ", ") + m;
        err << "rotavia: the macro class has no method \"" << runtime::TestoStampabile(metodo) << "\" ("
            << runtime::TestoStampabile(elenco) << ")\nNothing was run.\n";
        return EsitoUso;
    }
    return EseguiESalva(app, cartella, salvataggio, [&] {
        bool premuto = false;
        classe.Invoca(trovati.front(), nullptr, premuto);
        return std::string();
    }, err, esito);
}

} // namespace host
