#pragma once
// The host's commands. Each file adds one (or a few) to the command line and
// gives what it does once the line is read; main runs the one the user chose.
#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace host {

struct OpzioniSessione;
struct OpzioniSalvataggio;

struct Comando {
    CLI::App* sotto = nullptr;
    std::function<int()> esegui;  // gives the exit status (Esiti.h)
};

// The options of the commands that run the add-in's work and then save:
// --answers, --workbook, --lang, and --save-as FILE | --no-save.
void AggiungiOpzioniEsecuzione(CLI::App& sotto, OpzioniSessione& sessione, OpzioniSalvataggio& salvataggio);
// What those options ask that the host does not do, before anything runs: a
// --save-as file of another kind than new --output takes (ErroreUso).
void ControllaOpzioniEsecuzione(const std::string& comando, const OpzioniSalvataggio& salvataggio);

// start (also what the host does without a command)
Comando AggiungiComandoAvvio(CLI::App& app);
// register, unregister, addins
std::vector<Comando> AggiungiComandiRegistrazione(CLI::App& app);
// commands
Comando AggiungiComandoComandi(CLI::App& app);
// run
Comando AggiungiComandoEsegui(CLI::App& app);
// macro
Comando AggiungiComandoMacro(CLI::App& app);
// settings
Comando AggiungiComandoImpostazioni(CLI::App& app);
// new
Comando AggiungiComandoNuovo(CLI::App& app);
// compute
Comando AggiungiComandoCalcola(CLI::App& app);
// demo
Comando AggiungiComandoDemo(CLI::App& app);

} // namespace host
