// new: a new workbook from one of the add-in's templates, saved under a name of
// the user's choice.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "host/Comandi.h"
#include "host/Esiti.h"
#include "host/NuovaCartella.h"
#include "host/SessioneHost.h"

namespace host {

Comando AggiungiComandoNuovo(CLI::App& app) {
    struct Opzioni {
        OpzioniSessione sessione;
        std::string nome;
        std::string uscita;
        bool sovrascrivi = false;
    };
    auto opzioni = std::make_shared<Opzioni>();
    CLI::App* sotto = app.add_subcommand(
        "new", "Run the add-in's command that makes a new workbook from a template, named by the template's file\n"
               "name (\"2D-polare\") or by the command's caption (\"Piana, a disco\"), and save the new workbook");
    sotto->add_option("NAME", opzioni->nome, "The template or the command")->required();
    sotto->add_option("--output", opzioni->uscita, "The file the new workbook is saved as (.xlsx)")->required();
    sotto->add_flag("--force", opzioni->sovrascrivi, "Replace the file when it exists (else it is kept)");
    AggiungiOpzioneRisposte(*sotto, opzioni->sessione);
    AggiungiOpzioneLingua(*sotto, opzioni->sessione);
    return {sotto, [opzioni] {
                SessioneHost sessione(opzioni->sessione);
                sessione.CaricaAddIn(std::cerr);
                const std::vector<ModelloHost> modelli = ModelliDegliAddIn(sessione.AddInConnessi());
                if (modelli.empty()) throw ErroreUso("no connected add-in offers templates (rotavia register LIBRARY)");
                const ModelloHost& modello = TrovaModello(modelli, opzioni->nome);
                return EseguiNuovaCartella(sessione.Applicazione(), modello, opzioni->uscita, opzioni->sovrascrivi,
                                           std::cerr);
            }};
}

} // namespace host
