#pragma once
// The host's side of add-ins: registering a library, loading every add-in
// registered to load at start-up, connecting it and disconnecting it at the end.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/os/AddIn.h"

namespace host {

struct AddInCaricato {
    os::VoceAddIn voce;
    std::string libreria;
    void* maniglia = nullptr;
    os::EstensioneHost* oggetto = nullptr;
    // The same object reached by member name (ribbon callbacks, its ribbon interface).
    os::OggettoAutomazione* automazione = nullptr;
};

// The library a user names on the command line: a name without a folder is the
// file of the current folder when there is one there (the library path is
// searched only for a name that is not), a relative path is made absolute.
std::string PercorsoLibreria(const std::string& libreria);

// Calls the library's DllRegisterServer / DllUnregisterServer. Messages go to `log`.
bool RegistraLibreria(const std::string& libreria, bool registra, std::ostream& log);

// Removes a library's registration without loading it (it may be gone since):
// every programmatic identifier served by the library, named by its path (as
// PercorsoLibreria resolves it) or by one of those identifiers, with its host
// add-in entry. False, with a message, when nothing is registered so.
bool CancellaRegistrazione(const std::string& libreriaONome, std::ostream& log);

class CaricatoreAddIn {
public:
    explicit CaricatoreAddIn(std::ostream& log) : log_(log) {}
    ~CaricatoreAddIn();
    // Loads and connects every registered add-in whose load behaviour asks for it.
    // A missing or broken library is reported by name and skipped.
    void CaricaTutti(spreadsheet::Application* applicazione);
    void ScaricaTutti();
    const std::vector<AddInCaricato>& Caricati() const { return caricati_; }

private:
    std::ostream& log_;
    std::vector<AddInCaricato> caricati_;
};

} // namespace host
