// register, unregister, addins: the add-in's registration for this user.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

#include "host/CaricatoreAddIn.h"
#include "host/Comandi.h"
#include "host/Esiti.h"

namespace host {
namespace {

std::string CartellaEseguibile() {
    char percorso[4096];
    ssize_t n = readlink("/proc/self/exe", percorso, sizeof percorso - 1);
    if (n <= 0) return ".";
    std::string s(percorso, std::size_t(n));
    return s.substr(0, s.rfind('/'));
}

std::string AddInPredefinito() { return CartellaEseguibile() + "/libcamme.so"; }

Comando Registrazione(CLI::App& app, const char* nome, const char* descrizione, bool registra) {
    auto libreria = std::make_shared<std::string>(AddInPredefinito());
    CLI::App* sotto = app.add_subcommand(nome, descrizione);
    sotto->add_option("library", *libreria, "The add-in library")->capture_default_str();
    // Unregistering goes by the registration alone: the library need not load, nor exist.
    return {sotto, [libreria, registra] {
                const bool ok = registra ? RegistraLibreria(*libreria, true, std::cerr)
                                         : CancellaRegistrazione(*libreria, std::cerr);
                return ok ? EsitoRiuscito : EsitoErrore;
            }};
}

} // namespace

std::vector<Comando> AggiungiComandiRegistrazione(CLI::App& app) {
    std::vector<Comando> comandi;
    comandi.push_back(Registrazione(app, "register", "Register the add-in library for this user", true));
    comandi.push_back(Registrazione(app, "unregister", "Remove the add-in library's registration", false));
    CLI::App* elenco = app.add_subcommand("addins", "List the registered add-ins");
    comandi.push_back({elenco, [] {
                           for (const auto& v : os::AddInRegistrati())
                               std::cout << v.progId << "\t" << v.nomeAmichevole << "\t" << v.descrizione
                                         << "\tLoadBehavior=" << v.comportamentoCaricamento << "\t"
                                         << os::LibreriaDellaClasse(v.progId) << "\n";
                           return EsitoRiuscito;
                       }});
    return comandi;
}

} // namespace host
