// new: a new cam workbook from a template.
#include <CLI/CLI.hpp>
#include <iostream>

#include "host/Comandi.h"
#include "host/Esiti.h"

namespace host {

Comando AggiungiComandoNuovo(CLI::App& app) {
    CLI::App* sotto = app.add_subcommand("new", "A new workbook from one of the add-in's templates (not built yet)");
    sotto->allow_extras();
    return {sotto, [] {
                std::cerr << "rotavia new: not built yet\n";
                return EsitoErrore;
            }};
}

} // namespace host
