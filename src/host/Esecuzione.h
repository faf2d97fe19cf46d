#pragma once
// Running the add-in's commands and macros in one run of the host, then saving.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/ComandiRibbon.h"
#include "platform/spreadsheet/Application.h"

namespace host {

struct OpzioniSalvataggio {
    std::string salvaCome;    // the active workbook is saved under this name
    bool nonSalvare = false;  // nothing is saved
};

// Where a command tells the user how it ended: the files it wrote, one path a
// line, then "rotavia <comando>: <workbook>: saved".
struct EsitoAlUtente {
    std::ostream* out;
    std::string comando;
};

// The files the command's run of outputs gave their names that are there now,
// each once, by their absolute paths, but the workbook saved: printed on out,
// one a line, and given back.
std::vector<std::string> ElencaFileDellaCorsa(std::ostream& out, const std::string& cartellaSalvata);

// Runs lavoro, then saves: the active workbook to salvaCome when given, else
// cartella in place when there is one. What lavoro writes and the workbook are
// one unit (runtime::CorsaUscite): they take their names together after the save.
// New workbooks left unsaved are named in a note; with esito, the outcome is told
// there. An error that comes back from lavoro (or a failed script of the user),
// an error the add-in reported as ending the command (Resoconto.h), and a save or
// a file that fails are shown on err, no file and no workbook is replaced, and the
// status is EsitoErrore.
int EseguiESalva(spreadsheet::Application& app, const spreadsheet::Workbook& cartella,
                 const OpzioniSalvataggio& salvataggio, const std::function<void()>& lavoro, std::ostream& err,
                 const EsitoAlUtente* esito = nullptr);

// The named ribbon commands, found first (an unknown or ambiguous name: a
// message, EsitoUso, nothing run or saved), then run in order, then saved.
int EseguiComandi(spreadsheet::Application& app, const std::vector<ComandoHost>& comandi,
                  const std::vector<std::string>& nomi, const spreadsheet::Workbook& cartella,
                  const OpzioniSalvataggio& salvataggio, std::ostream& err, const EsitoAlUtente* esito = nullptr);

// A method of a macro class, named exactly or, when unique, ignoring case;
// an unknown name is a usage error.
int EseguiMacro(spreadsheet::Application& app, os::OggettoAutomazione& classe, const std::string& metodo,
                const spreadsheet::Workbook& cartella, const OpzioniSalvataggio& salvataggio, std::ostream& err,
                const EsitoAlUtente* esito = nullptr);

} // namespace host
