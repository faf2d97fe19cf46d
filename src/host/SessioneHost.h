#pragma once
// One run of the host for a command: the user (a script of answers or the
// terminal), the host's application registered as the running one, the workbook
// opened on request, and the add-ins loaded and connected.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/CaricatoreAddIn.h"
#include "host/Esiti.h"
#include "platform/spreadsheet/Application.h"

namespace cad {
class Registrazione;
}

namespace CLI {
class App;
class Validator;
}

namespace host {

struct OpzioniSessione {
    std::string risposte;  // the user's script; the terminal answers without one
    std::string lingua;    // the host's interface language: "it", "en", "de" or empty
    std::string cartella;  // a workbook to open and make active
    std::string cad;       // a CAD system whose recording stands in for the installed program
    std::string cartellaCad;  // where that recording writes its record at the end
};

// The options of the commands that run the add-in: --answers, --workbook, --lang,
// --cad SYSTEM with --cad-record FOLDER.
void AggiungiOpzioniSessione(CLI::App& sotto, OpzioniSessione& opzioni);
void AggiungiOpzioneRisposte(CLI::App& sotto, OpzioniSessione& opzioni);
void AggiungiOpzioneLingua(CLI::App& sotto, OpzioniSessione& opzioni);
// The check of a name on the command line where the command writes (new --output,
// run's and macro's --save-as, --cad-record, demo's FOLDER): one holding a control
// character (a newline, a tab, an escape) is refused as a cell naming it would be,
// a usage error naming the option, before anything runs.
const CLI::Validator& NomeDaScrivere();

// What keeps a path named as the workbook from being opened as one: "no such
// workbook file", "is a folder, ...", "is not a regular file (a named pipe)", ...;
// empty for a regular file (a link to one too).
std::string ProblemaFileCartella(const std::string& percorso);

// The language identifier of "it", "en", "de" (1040, 1033, 1031); 0 for empty.
long IdLinguaHost(const std::string& lingua);
// The host's language without --lang: from the locale (LC_ALL, LC_MESSAGES, LANG,
// the first one set): "it" or "de" for those languages, else "en".
std::string LinguaDelLocale();

class SessioneHost {
public:
    // The user, the application (in the language asked for), the workbook and the
    // CAD recording asked for. A workbook that is missing, is not a regular file
    // or cannot be opened, and a script that cannot be read, are usage errors.
    // At the end the CAD recording writes its record and drawings into its folder.
    explicit SessioneHost(const OpzioniSessione& opzioni);
    ~SessioneHost();
    SessioneHost(const SessioneHost&) = delete;
    SessioneHost& operator=(const SessioneHost&) = delete;

    spreadsheet::Application& Applicazione() { return applicazione_; }
    // The workbook opened on request; Nothing without one.
    const spreadsheet::Workbook& Cartella() const { return cartella_; }

    // Loads and connects the registered add-ins; their report goes to log.
    void CaricaAddIn(std::ostream& log);
    // For the commands that need an add-in: ErroreAddIn, saying how to register
    // one, when none is connected (none registered, or none that loads).
    void RichiediAddIn() const;
    const CaricatoreAddIn& Caricatore() const { return *caricatore_; }
    // The connected add-ins' objects, in the order they were loaded.
    std::vector<os::OggettoAutomazione*> AddInConnessi() const;

    // An object of a registered class, as a macro creates it: the class's library
    // is loaded (the same copy as the add-in's when it is one) and asked for it.
    // A class that is not registered is a usage error (ErroreUso); one whose
    // library cannot be loaded or does not serve it: ErroreAddIn.
    os::OggettoAutomazione& CreaOggetto(const std::string& progId);

private:
    spreadsheet::Application applicazione_;
    spreadsheet::Workbook cartella_;
    std::unique_ptr<CaricatoreAddIn> caricatore_;
    std::string sistemaCad_, cartellaCad_;
    std::shared_ptr<cad::Registrazione> registrazioneCad_;
};

} // namespace host
