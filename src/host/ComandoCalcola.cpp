// compute: the cam computation of a workbook, which is then saved.
#include <CLI/CLI.hpp>
#include <iostream>

#include "host/Comandi.h"
#include "host/Esiti.h"

namespace host {

Comando AggiungiComandoCalcola(CLI::App& app) {
    CLI::App* sotto = app.add_subcommand("compute", "Compute a cam workbook and save it (not built yet)");
    sotto->allow_extras();
    return {sotto, [] {
                std::cerr << "rotavia compute: not built yet\n";
                return EsitoErrore;
            }};
}

} // namespace host
