// start: the host starts, loads and connects the registered add-ins, reports
// them, and ends.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "host/Comandi.h"
#include "host/Esiti.h"
#include "host/SessioneHost.h"
#include "platform/runtime/Stringhe.h"

namespace host {

Comando AggiungiComandoAvvio(CLI::App& app) {
    auto opzioni = std::make_shared<OpzioniSessione>();
    CLI::App* sotto = app.add_subcommand("start", "Start, load and connect the add-ins, report them (the default)");
    // The same options work without the command.
    for (CLI::App* a : {&app, sotto}) AggiungiOpzioniSessione(*a, *opzioni);
    return {sotto, [opzioni] {
                SessioneHost sessione(*opzioni);
                if (sessione.Cartella())
                    std::cout << "Opened workbook " << runtime::TestoStampabile(sessione.Cartella().FullName()) << "\n";
                sessione.CaricaAddIn(std::cout);
                std::cout << sessione.Caricatore().Caricati().size() << " add-in(s) loaded and connected.\n";
                return EsitoRiuscito;
            }};
}

} // namespace host
