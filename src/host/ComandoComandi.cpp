// commands: the commands the connected add-ins put on the ribbon, as shown in
// the add-in's language.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "host/BarreHost.h"
#include "host/ComandiRibbon.h"
#include "host/Comandi.h"
#include "host/Esiti.h"
#include "host/SessioneHost.h"
#include "platform/runtime/Stringhe.h"

namespace host {

Comando AggiungiComandoComandi(CLI::App& app) {
    auto opzioni = std::make_shared<OpzioniSessione>();
    CLI::App* sotto = app.add_subcommand(
        "commands", "List the add-ins' ribbon commands: id, label path as shown, callback (a check box with its state);\n"
                    "then the menu and toolbar controls the add-ins added: menu or toolbar, button or popup, path as\n"
                    "shown, enabled or disabled, ticked");
    AggiungiOpzioneLingua(*sotto, *opzioni);
    // The lambda holds the options through the shared pointer, so what the parser wrote into them
    // lives until the command runs.
    return {sotto, [opzioni] {
                SessioneHost sessione(*opzioni);
                // Loading messages go to stderr, so stdout carries only the listing.
                sessione.CaricaAddIn(std::cerr);
                sessione.RichiediAddIn();
                const std::vector<ComandoHost> comandi = ComandiDegliAddIn(sessione.AddInConnessi());
                // Only ribbon commands decide this: with none, the bar controls are not listed
                // either.
                if (comandi.empty()) {
                    std::cerr << "rotavia: no add-in with commands is connected: register one with rotavia register "
                                 "[LIBRARY] (scripts/run builds and registers libcamme.so), then see rotavia addins\n";
                    return EsitoErrore;
                }
                for (const ComandoHost& c : comandi) {
                    std::cout << runtime::TestoStampabile(c.id) << "\t" << runtime::TestoStampabile(c.Percorso())
                              << "\t" << runtime::TestoStampabile(c.azione);
                    // Each check box's state comes from calling the add-in's state member, so
                    // listing runs add-in code.
                    if (c.Casella()) std::cout << "\tcheck box, " << (StatoCasella(c) ? "on" : "off");
                    std::cout << "\n";
                }
                // The bar controls follow the ribbon commands, in the format
                // ElencaControlliAggiunti gives.
                ElencaControlliAggiunti(sessione.Applicazione(), std::cout);
                return EsitoRiuscito;
            }};
}

} // namespace host
