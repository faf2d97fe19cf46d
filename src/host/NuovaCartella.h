#pragma once
// A new workbook from one of the add-ins' templates, run by the command that
// opens it and saved under a name of the user's choice.
#include <ostream>
#include <string>
#include <vector>

#include "platform/os/AddIn.h"
#include "platform/spreadsheet/Application.h"

namespace host {

struct ModelloHost {
    os::VoceModello voce;
    os::EstensioneModelli* estensione = nullptr;
};

// The new-workbook commands of every connected add-in that offers them.
std::vector<ModelloHost> ModelliDegliAddIn(const std::vector<os::OggettoAutomazione*>& addIn);

// A template's name as the user gives it: its file name without the extension.
std::string NomeModello(const os::VoceModello& v);
// The templates, one a line: the name, then the command's caption as shown.
std::string ElencoModelli(const std::vector<ModelloHost>& modelli);

// The command a name stands for: its template's file name, with or without its
// extension ("2D-polare", "2D-polare.xlt"), or its caption, as written or as
// shown; an exact match first, then one ignoring case. None, or more than one,
// is a usage error (ErroreUso).
const ModelloHost& TrovaModello(const std::vector<ModelloHost>& modelli, const std::string& nome);

// The one check of a file the host is asked to save a workbook as (new --output,
// run and macro --save-as): its extension must name what the host writes, .xlsx,
// or .xltx for a template, in any case; nothing else matches the package (an .xlsm
// holds no macros, an .xls is another format). Otherwise a usage error (ErroreUso)
// naming the command's option and the file, before anything runs.
void ControllaFileDaSalvare(const std::string& opzione, const std::string& uscita);

// Runs the command and saves the new workbook it leaves active as uscita. An
// existing uscita is kept unless sovrascrivi: a message, EsitoUso, nothing run.
// A command that makes no new workbook, or an error that comes back from it:
// a message, EsitoErrore, nothing saved.
int EseguiNuovaCartella(spreadsheet::Application& app, const ModelloHost& modello, const std::string& uscita,
                        bool sovrascrivi, std::ostream& err);

} // namespace host
