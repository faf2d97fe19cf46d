// register, unregister, addins: the add-in's registration for this user.
#include <CLI/CLI.hpp>
#include <iostream>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "host/CaricatoreAddIn.h"
#include "host/Comandi.h"
#include "host/Esiti.h"
#include "host/Resoconto.h"
#include "platform/os/Impostazioni.h"
#include "platform/runtime/Stringhe.h"

namespace host {
namespace {

// readlink does not add a terminating NUL, so the string is built from the n bytes returned, with
// one byte kept spare in the buffer. On failure the result is ".", so the default library becomes
// "./libcamme.so". For example, "/opt/r/bin/rotavia" gives "/opt/r/bin".
std::string CartellaEseguibile() {
    char percorso[4096];
    ssize_t n = readlink("/proc/self/exe", percorso, sizeof percorso - 1);
    if (n <= 0) return ".";
    std::string s(percorso, std::size_t(n));
    return s.substr(0, s.rfind('/'));
}

// The default library is the one beside the running executable.
std::string AddInPredefinito() { return CartellaEseguibile() + "/libcamme.so"; }

// What a registration of the library left: each class it serves, and for an
// add-in of the host its name and when it loads.
void DescriviRegistrazione(const std::string& libreria, std::ostream& out) {
    // Both the path as given and, when it resolves, its canonical form are kept, so a registration
    // reached through a link or a relative name still matches.
    std::set<std::string> forme{libreria};
    std::error_code ec;
    if (const auto reale = std::filesystem::canonical(libreria, ec); !ec) forme.insert(reale.string());
    for (const std::string& progId : os::SezioniImpostazioni(os::ImpostazioniClassi)) {
        const std::string registrata = os::LibreriaDellaClasse(progId);
        std::error_code e2;
        const auto reale = std::filesystem::canonical(registrata, e2);
        // Skips a class whose registered library matches neither form literally nor after
        // canonicalisation. If the registered path cannot be resolved (e2 set), only the literal
        // comparison counts.
        if (!forme.count(registrata) && (e2 || !forme.count(reale.string()))) continue;
        out << "Registered " << runtime::TestoStampabile(progId) << " from " << runtime::TestoStampabile(registrata);
        for (const os::VoceAddIn& v : os::AddInRegistrati())
            if (v.progId == progId)
                out << " as the add-in \"" << runtime::TestoStampabile(v.nomeAmichevole) << "\" ("
                    << ((v.comportamentoCaricamento & 1) ? "loaded when the host starts" : "not loaded at start") << ")";
        out << "\n";
    }
}

// One factory serves both register and unregister; registra chooses which call the callback makes.
Comando Registrazione(CLI::App& app, const char* nome, const char* descrizione, bool registra) {
    // Shared so the parsed library path outlives this function and reaches the callback.
    auto libreria = std::make_shared<std::string>(AddInPredefinito());
    CLI::App* sotto = app.add_subcommand(nome, descrizione);
    sotto->add_option("library", *libreria, "The add-in library")->capture_default_str();
    // Unregistering goes by the registration alone: the library need not load, nor exist.
    return {sotto, [libreria, registra] {
                const bool ok = registra ? RegistraLibreria(*libreria, true, std::cerr)
                                         : CancellaRegistrazione(*libreria, std::cerr);
                // The note and the description come only after a successful register. Unregister
                // prints nothing on standard output.
                if (ok && registra) {
                    AnnotaFatto("the add-in library is registered");
                    DescriviRegistrazione(PercorsoLibreria(*libreria), std::cout);
                }
                return ok ? EsitoRiuscito : EsitoErrore;
            }};
}

} // namespace

// Returns the three subcommands in order: register, unregister, then addins.
std::vector<Comando> AggiungiComandiRegistrazione(CLI::App& app) {
    std::vector<Comando> comandi;
    comandi.push_back(Registrazione(app, "register", "Register the add-in library for this user", true));
    comandi.push_back(Registrazione(app, "unregister", "Remove the add-in library's registration", false));
    CLI::App* elenco = app.add_subcommand("addins", "List the registered add-ins");
    comandi.push_back({elenco, [] {
                           // An empty list is no failure, but a newcomer is told what to do.
                           if (os::AddInRegistrati().empty())
                               std::cerr << "rotavia: no add-in is registered: rotavia register [LIBRARY] registers "
                                            "one (scripts/run builds and registers libcamme.so)\n";
                           // One tab-separated line per add-in: identifier, friendly name,
                           // description, LoadBehavior, and the library registered for its class.
                           for (const auto& v : os::AddInRegistrati())
                               std::cout << runtime::TestoStampabile(v.progId) << "\t"
                                         << runtime::TestoStampabile(v.nomeAmichevole) << "\t"
                                         << runtime::TestoStampabile(v.descrizione)
                                         << "\tLoadBehavior=" << v.comportamentoCaricamento << "\t"
                                         << runtime::TestoStampabile(os::LibreriaDellaClasse(v.progId)) << "\n";
                           // Listing always succeeds, even when nothing is registered.
                           return EsitoRiuscito;
                       }});
    return comandi;
}

} // namespace host
