// run: the add-in's commands, in order, in one run of the host; then the save.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "host/Comandi.h"
#include "host/Esecuzione.h"
#include "host/SessioneHost.h"

namespace host {

void AggiungiOpzioniEsecuzione(CLI::App& sotto, OpzioniSessione& sessione, OpzioniSalvataggio& salvataggio) {
    AggiungiOpzioniSessione(sotto, sessione);
    CLI::Option* come = sotto.add_option("--save-as", salvataggio.salvaCome, "Save the active workbook as this file");
    CLI::Option* non = sotto.add_flag("--no-save", salvataggio.nonSalvare, "Save nothing");
    come->excludes(non);
}

Comando AggiungiComandoEsegui(CLI::App& app) {
    struct Opzioni {
        OpzioniSessione sessione;
        OpzioniSalvataggio salvataggio;
        std::vector<std::string> nomi;
    };
    auto opzioni = std::make_shared<Opzioni>();
    CLI::App* sotto = app.add_subcommand(
        "run", "Run commands in order: a ribbon command named by id, label path or a unique label (a check box\n"
               "toggles), or a menu or toolbar button named by its whole path (\"Rotavia/Disegna su CAD/ME10\",\n"
               "\"Rotavia (icone)/Leggi di moto\"), clicked; then save the workbook of --workbook in place, or the\n"
               "active workbook to --save-as");
    AggiungiOpzioniEsecuzione(*sotto, opzioni->sessione, opzioni->salvataggio);
    sotto->add_option("COMMAND", opzioni->nomi, "The commands, in order")->required();
    return {sotto, [opzioni] {
                SessioneHost sessione(opzioni->sessione);
                sessione.CaricaAddIn(std::cerr);
                std::vector<ComandoHost> comandi = ComandiDegliAddIn(sessione.AddInConnessi());
                for (ComandoHost& c : ComandiDelleBarre(sessione.Applicazione())) comandi.push_back(std::move(c));
                const EsitoAlUtente esito{&std::cout, "run"};
                return EseguiComandi(sessione.Applicazione(), comandi, opzioni->nomi, sessione.Cartella(),
                                     opzioni->salvataggio, std::cerr, &esito);
            }};
}

} // namespace host
