#pragma once
// Running the add-in's commands and macros in one run of the host, then saving.
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/ComandiRibbon.h"
#include "platform/spreadsheet/Application.h"

namespace host {

struct OpzioniSalvataggio {
    std::string salvaCome;    // the active workbook is saved under this name
    bool nonSalvare = false;  // the workbook is not saved; the files of the command are written all the same
    std::string opzione = "--save-as";  // the option that gave salvaCome, as a refusal names it
};

// Where a command tells the user how it ended: the files it wrote, one path a
// line, then "rotavia <comando>: <workbook>: saved".
struct EsitoAlUtente {
    std::ostream* out;
    std::string comando;
    std::vector<std::string>* scritti = nullptr;  // given the files listed too
};

// The work of a command ended without success, as the host tells it in its own
// words ("the computation did not end normally (...)"): status 1, nothing saved.
class FineSenzaSuccesso : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The files the command's run of outputs gave their names that are there now,
// each once, by their absolute paths (the workbook saved is none of them: no
// output may take its name): printed on out, one a line, and given back.
std::vector<std::string> ElencaFileDellaCorsa(std::ostream& out);

// What a command's work did, in its outcome line ("computed": "...: computed and
// saved"); empty for nothing more than the save.
using LavoroDelComando = std::function<std::string()>;

// The one sequence of every command that runs the add-in's work and saves: runs
// lavoro, takes the add-in's word on how it ended, saves (the active workbook to
// salvaCome when given, else cartella in place when there is one, nothing with
// nonSalvare), then what lavoro wrote and the workbook take their names together
// (runtime::CorsaUscite), and with esito the files are listed and the outcome told
// there. The workbook's own file and the name it is saved under are reserved for
// it from the start (runtime::RiservaPerLaCartella): an output that the work sets
// aside there is refused, naming its rule and salvataggio.opzione ("B12,
// --save-as"); a file at the name the workbook is saved under that this user
// could not replace (another's, in a folder with the sticky bit) ends the command
// before the work runs (runtime::ControllaNomeCondiviso). New workbooks left unsaved are named in a note. An exception out of
// lavoro (FineSenzaSuccesso, a failed script of the user, an error), an error the
// add-in reported as ending the command (Resoconto.h), and a save or a file that
// fails are shown on err: no file and no workbook is replaced, EsitoErrore. What
// was saved is noted (AnnotaFatto) for the check of standard output at the end of
// the command (ChiudiUscitaStandard), which tells it when out lost the list.
int EseguiESalva(spreadsheet::Application& app, const spreadsheet::Workbook& cartella,
                 const OpzioniSalvataggio& salvataggio, const LavoroDelComando& lavoro, std::ostream& err,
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
