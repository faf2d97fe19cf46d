// run: the add-in's commands, in order, in one run of the host; then the save.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "host/Comandi.h"
#include "host/Esecuzione.h"
#include "host/NuovaCartella.h"
#include "host/SessioneHost.h"

namespace host {

// Adds the session options, then --save-as and --no-save. The macro command calls it too, so both
// commands take the same save options.
void AggiungiOpzioniEsecuzione(CLI::App& sotto, OpzioniSessione& sessione, OpzioniSalvataggio& salvataggio) {
    AggiungiOpzioniSessione(sotto, sessione);
    CLI::Option* come = sotto.add_option("--save-as", salvataggio.salvaCome,
                                         "Save the active workbook as this file (.xlsx; .xltx makes a template); a link "
                                         "there is replaced, a folder, a pipe, a device or a socket refused (status 1)")
                             ->check(NomeDaScrivere());
    CLI::Option* non = sotto.add_flag("--no-save", salvataggio.nonSalvare,
                                      "Do not save the workbook; the files the commands write are still written and "
                                      "listed");
    // Giving --save-as together with --no-save is a parse error, so the save step never has to
    // choose between them.
    come->excludes(non);
}

// Checks the --save-as target only when one was given, and labels any failure with the command's
// name, e.g. "run: --save-as". It runs before the session starts, so a bad name fails before the
// host is loaded.
void ControllaOpzioniEsecuzione(const std::string& comando, const OpzioniSalvataggio& salvataggio) {
    if (!salvataggio.salvaCome.empty()) ControllaFileDaSalvare(comando + ": --save-as", salvataggio.salvaCome);
}

Comando AggiungiComandoEsegui(CLI::App& app) {
    struct Opzioni {
        OpzioniSessione sessione;
        OpzioniSalvataggio salvataggio;
        std::vector<std::string> nomi;
    };
    // Held by shared_ptr because the callback below runs after this function returns. CLI11 writes
    // the parsed values into these fields, and the callback reads them later.
    auto opzioni = std::make_shared<Opzioni>();
    CLI::App* sotto = app.add_subcommand(
        "run", "Run commands in order: a ribbon command named by id, label path or a unique label (a check box\n"
               "toggles), or a menu or toolbar button named by its whole path as the add-in shows it in the\n"
               "language of --lang, clicked; then save the workbook of --workbook in place, or the active workbook\n"
               "to --save-as (with --no-save the workbook is not saved, but the files the commands write are)");
    // Examples that work as written in every language: an id, a menu path with the
    // language it is written in, a toolbar button (Italian captions in every language).
    sotto->footer("Examples:\n"
                  "  rotavia run --workbook cam.xlsx Button203\n"
                  "  rotavia run --lang en --workbook cam.xlsx \"Rotavia/Calculate\" "
                  "\"Rotavia (icone)/RiCalcola Excel\"\n"
                  "  rotavia run --lang it --workbook cam.xlsx --save-as other.xlsx \"Ricalcola Excel\"");
    AggiungiOpzioniEsecuzione(*sotto, opzioni->sessione, opzioni->salvataggio);
    // At least one name is required, and they are kept in the order typed. EseguiComandi resolves
    // every name before any command runs; if one is unknown it returns EsitoUso with "Nothing was
    // run."
    sotto->add_option("COMMAND", opzioni->nomi, "The commands, in order")->required();
    return {sotto, [opzioni] {
                ControllaOpzioniEsecuzione("run", opzioni->salvataggio);
                SessioneHost sessione(opzioni->sessione);
                sessione.CaricaAddIn(std::cerr);
                sessione.RichiediAddIn();
                std::vector<ComandoHost> comandi = ComandiDegliAddIn(sessione.AddInConnessi());
                // Menu and toolbar buttons are appended after the add-ins' ribbon commands, so the
                // list the names are looked up in holds the ribbon commands first.
                for (ComandoHost& c : ComandiDelleBarre(sessione.Applicazione())) comandi.push_back(std::move(c));
                // The outcome goes to standard output under the name "run": first the files the
                // commands wrote, then one line saying what was saved.
                const EsitoAlUtente esito{&std::cout, "run"};
                return EseguiComandi(sessione.Applicazione(), comandi, opzioni->nomi, sessione.Cartella(),
                                     opzioni->salvataggio, std::cerr, &esito);
            }};
}

} // namespace host
