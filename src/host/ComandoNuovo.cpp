// new: a new workbook from one of the add-in's templates, saved under a name of
// the user's choice.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "host/Comandi.h"
#include "host/Esiti.h"
#include "host/NuovaCartella.h"
#include "host/SessioneHost.h"
#include "platform/runtime/Stringhe.h"

namespace host {

Comando AggiungiComandoNuovo(CLI::App& app) {
    struct Opzioni {
        OpzioniSessione sessione;
        std::string nome;
        std::string uscita;
        bool sovrascrivi = false;
        bool elenco = false;
    };
    auto opzioni = std::make_shared<Opzioni>();
    CLI::App* sotto = app.add_subcommand(
        "new", "Run the add-in's command that makes a new workbook from a template, named by the template's name\n"
               "(\"2D-polare\") or by the command's caption (\"Piana, a disco\"), and save the new workbook;\n"
               "rotavia new --list shows the templates with their captions");
    // The one template whose command opens a dialog, and a script that answers it:
    // a batch run without one ends with status 1 when the dialog finds no user.
    sotto->footer("Examples:\n"
                  "  rotavia new 2D-polare --output cam.xlsx\n"
                  "  rotavia new \"Piana, a disco\" --lang en --output cam.xlsx --force\n"
                  "\n"
                  "A template whose command opens a dialog on the new workbook waits for its user: at the terminal\n"
                  "(the lines of a script typed at its prompt), or in a script of answers (--answers FILE).\n"
                  "One does:\n"
                  "  cinema-inv  opens the motion-law editor (the form FormLeggi); a FILE holding the lines\n"
                  "      form FormLeggi\n"
                  "      set Text1(1) = 180\n"
                  "      set Combo1(1) = cicloidale\n"
                  "      set Text2(1) = 30\n"
                  "      set Text1(2) = 180\n"
                  "      set Combo1(2) = cicloidale\n"
                  "      set Text2(2) = -30\n"
                  "      click Command3\n"
                  "  writes a rise of 30 over 180 and the return into the law table, and OK (Command3) closes the\n"
                  "  editor (Cancel, Command2, leaves the template's table); with the laws' Italian names:\n"
                  "      rotavia new cinema-inv --lang it --answers FILE --output inv.xlsx");
    // Optional for the parser because --list needs no name; the callback requires it otherwise.
    sotto->add_option("NAME", opzioni->nome, "The template or the command");
    CLI::Option* uscita = sotto->add_option("--output", opzioni->uscita,
                                            "The file the new workbook is saved as: .xlsx (.xltx: as a template); a link "
                                            "there is replaced, a folder, a pipe, a device or a socket refused "
                                            "(status 1), with --force too")
                              ->check(NomeDaScrivere());
    CLI::Option* elenco = sotto->add_flag("--list", opzioni->elenco, "List the templates (name, caption) and end");
    // --list together with --output is a parse error. --force is not excluded and is simply unused
    // with --list.
    elenco->excludes(uscita);
    sotto->add_flag("--force", opzioni->sovrascrivi, "Replace the file when it exists (else it is kept)");
    // Only the answers and language parts of the session options are offered here; the command
    // does not call AggiungiOpzioniSessione.
    AggiungiOpzioneRisposte(*sotto, opzioni->sessione);
    AggiungiOpzioneLingua(*sotto, opzioni->sessione);
    return {sotto, [opzioni] {
                // The usage checks come first, in order NAME, then --output, then the output file,
                // all before the host session starts. With --list none of them applies.
                if (!opzioni->elenco && opzioni->nome.empty())
                    throw ErroreUso("new: NAME is required (rotavia new --list shows the templates)");
                if (!opzioni->elenco && opzioni->uscita.empty())
                    throw ErroreUso("new: --output is required (the file the new workbook is saved as)");
                if (!opzioni->elenco) ControllaFileDaSalvare("new: --output", opzioni->uscita);
                SessioneHost sessione(opzioni->sessione);
                sessione.CaricaAddIn(std::cerr);
                // RichiediAddIn is not called here. A session with no connected add-in offering
                // templates is caught by the empty check below, with its own hint and EsitoErrore.
                const std::vector<ModelloHost> modelli = ModelliDegliAddIn(sessione.AddInConnessi());
                if (modelli.empty()) {
                    std::cerr << "rotavia: no connected add-in offers templates: register one with rotavia register "
                                 "[LIBRARY] (scripts/run builds and registers libcamme.so)\n";
                    return EsitoErrore;
                }
                // Listing comes after the empty check, so --list also reports a missing add-in
                // instead of printing an empty list.
                if (opzioni->elenco) {
                    std::cout << ElencoModelli(modelli);
                    return EsitoRiuscito;
                }
                const ModelloHost& modello = TrovaModello(modelli, opzioni->nome);
                // sovrascrivi is passed on unchanged. Only EsitoRiuscito prints the "Made" line,
                // which shows the output path as typed, not made absolute.
                const int esito = EseguiNuovaCartella(sessione.Applicazione(), modello, opzioni->uscita,
                                                      opzioni->sovrascrivi, std::cerr);
                if (esito == EsitoRiuscito)
                    std::cout << "Made " << runtime::TestoStampabile(opzioni->uscita) << " from "
                              << NomeModello(modello.voce) << " ("
                              << runtime::TestoStampabile(modello.voce.didascaliaMostrata) << ")\n";
                return esito;
            }};
}

} // namespace host
