// rotavia: the host program. It keeps workbooks, loads the registered add-ins
// and lets a user run their commands.
#include <CLI/CLI.hpp>
#include <iostream>
#include <unistd.h>

#include "host/CaricatoreAddIn.h"

namespace {

std::string CartellaEseguibile() {
    char percorso[4096];
    ssize_t n = readlink("/proc/self/exe", percorso, sizeof percorso - 1);
    if (n <= 0) return ".";
    std::string s(percorso, std::size_t(n));
    return s.substr(0, s.rfind('/'));
}

std::string AddInPredefinito() { return CartellaEseguibile() + "/libcamme.so"; }

int Avvia() {
    host::CaricatoreAddIn caricatore(std::cout);
    caricatore.CaricaTutti(nullptr);
    std::cout << caricatore.Caricati().size() << " add-in(s) loaded and connected.\n";
    caricatore.ScaricaTutti();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Rotavia: cam design. The host program that loads the Rotavia add-in."};
    app.require_subcommand(0, 1);

    std::string libreria = AddInPredefinito();
    auto* registra = app.add_subcommand("register", "Register the add-in library for this user");
    registra->add_option("library", libreria, "The add-in library")->capture_default_str();
    auto* cancella = app.add_subcommand("unregister", "Remove the add-in library's registration");
    cancella->add_option("library", libreria, "The add-in library")->capture_default_str();
    auto* elenco = app.add_subcommand("addins", "List the registered add-ins");
    app.add_subcommand("start", "Start, load and connect the add-ins, report them (the default)");

    CLI11_PARSE(app, argc, argv);

    if (registra->parsed()) return host::RegistraLibreria(libreria, true, std::cerr) ? 0 : 1;
    if (cancella->parsed()) return host::RegistraLibreria(libreria, false, std::cerr) ? 0 : 1;
    if (elenco->parsed()) {
        for (const auto& v : os::AddInRegistrati())
            std::cout << v.progId << "\t" << v.nomeAmichevole << "\t" << v.descrizione << "\tLoadBehavior="
                      << v.comportamentoCaricamento << "\t" << os::LibreriaDellaClasse(v.progId) << "\n";
        return 0;
    }
    return Avvia();
}
