// rotavia: the host program. It keeps workbooks, loads the registered add-ins
// and lets a user run their commands.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "host/Comandi.h"
#include "host/Esiti.h"
#include "host/Interruzioni.h"
#include "host/Resoconto.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"

namespace {

// A message that may quote a file, a cell or the add-in, shown with its line breaks.
std::string Messaggio(std::string_view testo) { return runtime::TestoStampabile(testo, runtime::Righe::Mantenute); }

// Runs the command and turns its outcome into the exit status. A normal end goes through
// EsitoFinale, which reports on standard error. A usage error gives EsitoUso. Every other caught
// error is printed and falls through to EsitoErrore at the end. The catch clauses are tried in
// order, so a type listed earlier wins over a later one it also derives from.
int Esito(const host::Comando& comando) {
    try {
        return host::EsitoFinale(comando.esegui(), std::cerr);
    } catch (const host::ErroreUso& e) {
        std::cerr << "rotavia: " << Messaggio(e.what()) << "\n";
        return host::EsitoUso;
    } catch (const ui::ErroreScript& e) {
        std::cerr << "rotavia: " << Messaggio(e.what()) << "\n";
    } catch (const runtime::ErroreRuntime& e) {
        // A runtime error is shown with its number and its description rather than with what().
        std::cerr << "rotavia: error " << e.Number() << ": " << Messaggio(e.Description()) << "\n";
    } catch (const std::exception& e) {
        std::cerr << "rotavia: " << Messaggio(e.what()) << "\n";
    } catch (...) {
        // Nothing escapes the command: even an exception of an unknown type ends in one line and
        // EsitoErrore.
        std::cerr << "rotavia: an unexpected error ended the command\n";
    }
    return host::EsitoErrore;
}

// The host's own options (those of start, which it runs without a command) given
// before the name of a command: that command never reads them, so they are
// refused, as a usage error, rather than passed over. start shares them, but
// takes one value of each: an option given both before and after it is refused too.
bool OpzioniPrimaDelComando(const CLI::App& app, const host::Comando& comando, const std::string& nome) {
    // start is the only command allowed to share the host's options; for any other command, any
    // option counted on the top-level app is refused.
    const bool avvio = nome == "start";
    for (const CLI::Option* o : app.get_options()) {
        if (o->count() == 0) continue;
        const std::string opzione = o->get_name();
        const CLI::Option* propria = comando.sotto->get_option_no_throw(opzione);
        // For start, an option before its name passes only when start's own option of that name
        // was not given too: "--lang it start" runs, while "--lang it start --lang en" is refused.
        if (avvio && propria != nullptr && propria->count() == 0) continue;
        std::cerr << "rotavia: the option " << opzione << " is given before the command " << nome << ", "
                  << (avvio ? "and again after it" : "which does not read it there")
                  << "; give the command's options after its name (rotavia " << nome
                  << " --help lists them). Nothing was run.\n";
        // Only the first offending option is reported, and nothing runs.
        return true;
    }
    return false;
}

// The command named nome (empty: the host run without one), its standard output
// checked at its end.
int Esegui(const host::Comando& comando, const std::string& nome) {
    host::AzzeraResoconto();
    // ChiudiUscitaStandard receives the command's status and may replace it, since a standard
    // output that cannot take the command's text ends with status 1 as well.
    return host::ChiudiUscitaStandard(Esito(comando), nome, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    host::OsservaUscitaStandard();
    host::GestisciInterruzioni();
    CLI::App app{"Rotavia: cam design. The host program that loads the Rotavia add-in and runs its commands.\n"
                 "First steps: rotavia register; rotavia new --list; rotavia new 2D-polare --output cam.xlsx;\n"
                 "             rotavia compute cam.xlsx\n"
                 "Exit status, for every command:\n"
                 "  0  everything ran and the add-in reported nothing\n"
                 "  1  the add-in reported an error that ends the command (the computation stopped early or\n"
                 "     ended through its error exit, the common error report; computing a workbook that is no\n"
                 "     cam, such as one without the sheet \"Calcolo \", ends so), the user's script failed, or\n"
                 "     the workbook or a file of the command could not be written, synced or given its name\n"
                 "     (a --save-as, or new's --output, naming a folder, a pipe, a device or a socket is refused),\n"
                 "     or no add-in is there to do the work (none registered, or its library cannot be loaded):\n"
                 "     nothing saved, no file replaced; also a standard output that cannot take what a command\n"
                 "     or its help writes there (a full device), such as the list of files and the outcome: a line\n"
                 "     on standard error that says what the command did (after the save: saved)\n"
                 "  3  the command ended and saved its work, but the add-in showed an error or warning box\n"
                 "     on the way (each named on standard error in one line)\n"
                 "  2  a usage error, found before anything runs: the command line names an unknown command,\n"
                 "     option, template, ribbon command, macro class or method, or gives one of the options below\n"
                 "     before another command's name (they are start's: give a command's options after its name),\n"
                 "     or a file that is missing, is not a regular file (a folder, a pipe) or is not what it should\n"
                 "     be (a workbook, a script of answers), or an --output that new does not write (not .xlsx\n"
                 "     or .xltx; an existing file without --force), or a --save-as of run or macro that is not\n"
                 "     .xlsx or .xltx, or a name the command writes (--output, --save-as, --cad-record, demo's\n"
                 "     folder) that holds a control character: nothing run, nothing saved\n"
                 "  129, 130, 143  interrupted by SIGHUP (a closed terminal), SIGINT or SIGTERM: one line on\n"
                 "     standard error says what is saved (nothing, every file as it was, until the command's\n"
                 "     files and workbook take their names)\n"
                 "A command's files take their names together with its saved workbook, at its end."};
    app.require_subcommand(0, 1);

    // start must be the first entry, because comandi.front() is what runs without a command.
    std::vector<host::Comando> comandi{host::AggiungiComandoAvvio(app)};
    for (host::Comando& c : host::AggiungiComandiRegistrazione(app)) comandi.push_back(std::move(c));
    comandi.push_back(host::AggiungiComandoComandi(app));
    comandi.push_back(host::AggiungiComandoEsegui(app));
    comandi.push_back(host::AggiungiComandoMacro(app));
    comandi.push_back(host::AggiungiComandoImpostazioni(app));
    comandi.push_back(host::AggiungiComandoNuovo(app));
    comandi.push_back(host::AggiungiComandoCalcola(app));
    comandi.push_back(host::AggiungiComandoDemo(app));

    try {
        // CLI11 throws ParseError both for --help and for a malformed command line.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The help, or a usage error.
        const int codice = app.exit(e);
        std::string nome;
        // At most one command can be parsed, so nome is that command, or stays empty when the
        // error came before any command name.
        for (const host::Comando& c : comandi)
            if (c.sotto->parsed()) nome = c.sotto->get_name();
        return host::ChiudiUscitaStandard(codice == 0 ? host::EsitoRiuscito : host::EsitoUso, nome, std::cerr);
    }

    // The loop returns at the first parsed command, so only one command ever runs.
    for (const host::Comando& c : comandi) {
        if (!c.sotto->parsed()) continue;
        const std::string nome = c.sotto->get_name();
        if (OpzioniPrimaDelComando(app, c, nome)) return host::ChiudiUscitaStandard(host::EsitoUso, nome, std::cerr);
        return Esegui(c, nome);
    }
    // Without a command: start.
    return Esegui(comandi.front(), "");
}
