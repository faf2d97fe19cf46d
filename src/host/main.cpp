// rotavia: the host program. It keeps workbooks, loads the registered add-ins
// and lets a user run their commands.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "host/Comandi.h"
#include "host/Esiti.h"
#include "host/FileRisposte.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/ui/Utente.h"

namespace {

int Esegui(const host::Comando& comando) {
    try {
        return comando.esegui();
    } catch (const host::ErroreUso& e) {
        std::cerr << "rotavia: " << host::TestoStampabile(e.what()) << "\n";
        return host::EsitoUso;
    } catch (const ui::ErroreScript& e) {
        std::cerr << "rotavia: " << host::TestoStampabile(e.what()) << "\n";
    } catch (const runtime::ErroreRuntime& e) {
        std::cerr << "rotavia: error " << e.Number() << ": " << host::TestoStampabile(e.Description()) << "\n";
    } catch (const std::exception& e) {
        std::cerr << "rotavia: " << host::TestoStampabile(e.what()) << "\n";
    } catch (...) {
        std::cerr << "rotavia: an unexpected error ended the command\n";
    }
    return host::EsitoErrore;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Rotavia: cam design. The host program that loads the Rotavia add-in and runs its commands.\n"
                 "Exit status: 0 when everything ran, 1 when an error came back from the add-in or the\n"
                 "user's script failed (nothing saved), 2 for a usage error (nothing run)."};
    app.require_subcommand(0, 1);

    std::vector<host::Comando> comandi{host::AggiungiComandoAvvio(app)};
    for (host::Comando& c : host::AggiungiComandiRegistrazione(app)) comandi.push_back(std::move(c));
    comandi.push_back(host::AggiungiComandoComandi(app));
    comandi.push_back(host::AggiungiComandoEsegui(app));
    comandi.push_back(host::AggiungiComandoMacro(app));
    comandi.push_back(host::AggiungiComandoImpostazioni(app));
    comandi.push_back(host::AggiungiComandoNuovo(app));
    comandi.push_back(host::AggiungiComandoCalcola(app));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int codice = app.exit(e);
        return codice == 0 ? host::EsitoRiuscito : host::EsitoUso;
    }

    for (const host::Comando& c : comandi)
        if (c.sotto->parsed()) return Esegui(c);
    // Without a command: start.
    return Esegui(comandi.front());
}
