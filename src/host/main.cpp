// rotavia: the host program. It keeps workbooks, loads the registered add-ins
// and lets a user run their commands.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

#include "host/CaricatoreAddIn.h"
#include "host/FileRisposte.h"
#include "platform/os/RegistroOggetti.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/spreadsheet/Application.h"
#include "platform/ui/Script.h"
#include "platform/ui/Utente.h"

namespace {

std::string CartellaEseguibile() {
    char percorso[4096];
    ssize_t n = readlink("/proc/self/exe", percorso, sizeof percorso - 1);
    if (n <= 0) return ".";
    std::string s(percorso, std::size_t(n));
    return s.substr(0, s.rfind('/'));
}

std::string AddInPredefinito() { return CartellaEseguibile() + "/libcamme.so"; }

struct OpzioniAvvio {
    std::string risposte;   // the user's script; the terminal answers without one
    std::string cartella;   // a workbook to open before the add-ins connect
};

int Avvia(const OpzioniAvvio& opzioni) {
    // The installation folder (templates, help) the add-in falls back on when the
    // user's settings name none.
    setenv("ROTAVIA_SHARE_DIR", ROTAVIA_SHARE_DIR, 0);
    if (opzioni.risposte.empty()) {
        ui::ImpostaUtente(std::make_shared<ui::UtenteTerminale>());
    } else {
        auto utente = std::make_shared<ui::UtenteScriptato>();
        host::CaricaRisposte(*utente, opzioni.risposte);
        ui::ImpostaUtente(utente);
    }
    // The host's application: registered as the running application so that the
    // add-in finds it as it would find a running host.
    spreadsheet::Application applicazione = spreadsheet::Application::Nuova();
    os::RegistraOggettoAttivo(spreadsheet::ClasseApplicazione, applicazione);
    if (!opzioni.cartella.empty()) {
        spreadsheet::Workbook wb = applicazione.Workbooks().Open(opzioni.cartella);
        std::cout << "Opened workbook " << wb.FullName() << "\n";
    }
    host::CaricatoreAddIn caricatore(std::cout);
    caricatore.CaricaTutti(&applicazione);
    std::cout << caricatore.Caricati().size() << " add-in(s) loaded and connected.\n";
    caricatore.ScaricaTutti();
    os::RevocaOggettoAttivo(spreadsheet::ClasseApplicazione);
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
    auto* avvio = app.add_subcommand("start", "Start, load and connect the add-ins, report them (the default)");
    OpzioniAvvio opzioni;
    for (CLI::App* comando : {&app, avvio}) {
        comando->add_option("--answers", opzioni.risposte, "A script of the user's answers and actions")
            ->check(CLI::ExistingFile);
        comando->add_option("--workbook", opzioni.cartella, "A workbook (.xlsx) to open")->check(CLI::ExistingFile);
    }

    CLI11_PARSE(app, argc, argv);

    if (registra->parsed()) return host::RegistraLibreria(libreria, true, std::cerr) ? 0 : 1;
    if (cancella->parsed()) return host::CancellaRegistrazione(libreria, std::cerr) ? 0 : 1;
    if (elenco->parsed()) {
        for (const auto& v : os::AddInRegistrati())
            std::cout << v.progId << "\t" << v.nomeAmichevole << "\t" << v.descrizione << "\tLoadBehavior="
                      << v.comportamentoCaricamento << "\t" << os::LibreriaDellaClasse(v.progId) << "\n";
        return 0;
    }
    try {
        return Avvia(opzioni);
    } catch (const ui::ErroreScript& e) {
        std::cerr << "rotavia: " << host::TestoStampabile(e.what()) << "\n";
    } catch (const runtime::ErroreRuntime& e) {
        std::cerr << "rotavia: error " << e.Number() << ": " << host::TestoStampabile(e.Description()) << "\n";
    } catch (const std::exception& e) {
        std::cerr << "rotavia: " << host::TestoStampabile(e.what()) << "\n";
    }
    return 1;
}
