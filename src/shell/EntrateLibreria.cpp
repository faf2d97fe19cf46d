// The library's exported entries: self-registration and the class objects the
// host asks for by programmatic identifier.
#include <cstring>
#include <memory>

#include "platform/os/AddIn.h"
#include "shell/AddInDesigner1.h"
#include "shell/CondivisuSuXLS.h"

namespace {

int Indirizzo;  // any object of this library: dladdr finds the library's own file from it

std::unique_ptr<AddInDesigner1>& Connessione() {
    // Empty until the first request for the connection class; DllGetClassObject then creates it
    // and keeps returning that same object.
    static std::unique_ptr<AddInDesigner1> oggetto;
    return oggetto;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int DllRegisterServer() {
    std::string percorso = os::LibreriaCheContiene(&Indirizzo);
    // An empty path means the library could not find its own file; 1 tells the host that
    // registration failed.
    if (percorso.empty()) return 1;
    // The && chain stops at the first failure, so later registrations are not attempted while
    // earlier ones stay recorded.
    bool ok = os::RegistraClasse(AddInRegistrazione::ProgIdConnessione, percorso) &&
              os::RegistraClasse(AddInRegistrazione::ProgIdMacro, percorso) &&
              os::RegistraAddInHost({AddInRegistrazione::ProgIdConnessione, AddInRegistrazione::NomeAmichevole,
                                     AddInRegistrazione::Descrizione, os::CaricaAllAvvio});
    return ok ? 0 : 1;
}

__attribute__((visibility("default"))) int DllUnregisterServer() {
    bool ok = os::CancellaAddInHost(AddInRegistrazione::ProgIdConnessione);
    // Each removal is called before its result is joined with ok, so every removal is tried even
    // when an earlier one failed.
    ok = os::CancellaClasse(AddInRegistrazione::ProgIdConnessione) && ok;
    ok = os::CancellaClasse(AddInRegistrazione::ProgIdMacro) && ok;
    return ok ? 0 : 1;
}

__attribute__((visibility("default"))) os::OggettoAutomazione* DllGetClassObject(const char* progId) {
    if (!progId) return nullptr;
    // The macro class object is the shared default instance, not created here.
    if (std::strcmp(progId, AddInRegistrazione::ProgIdMacro) == 0) return &CondivisuSuXLS::Predefinita();
    if (std::strcmp(progId, AddInRegistrazione::ProgIdConnessione) != 0) return nullptr;
    if (!Connessione()) Connessione() = std::make_unique<AddInDesigner1>();
    return Connessione().get();
}

// Returns 1 while the connection is active and 0 otherwise.
__attribute__((visibility("default"))) int DllCanUnloadNow() { return AddInDesigner1::Connesso ? 1 : 0; }
}
