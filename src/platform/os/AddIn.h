#pragma once
// How a host finds, loads and connects its add-ins.
//
// Registering an in-process server records, per user, which library serves a
// programmatic identifier ("Classes" settings, one section per identifier).
// Registering an add-in of the host writes the host's per-user add-in entry
// ("Host" settings, section "Addins\<identifier>") with a friendly name, a
// description and a load behaviour (3: loaded when the host starts).
//
// A library that serves add-ins exports, with C linkage:
//   int DllRegisterServer();  int DllUnregisterServer();   (0 on success)
//   os::OggettoAutomazione* DllGetClassObject(const char* progId);   (null: not served)
//   int DllCanUnloadNow();                                  (0 when it may be unloaded)
//
// The objects a library serves are reached late, by member name, as a host
// reaches an automation object through its dispatch interface: the ribbon's
// callbacks and a workbook macro's calls name the member they call. An object
// also answers for the add-in interfaces it implements (connection, ribbon).
#include <string>
#include <vector>

namespace spreadsheet {
class Application;
}

namespace os {

inline constexpr const char* ImpostazioniClassi = "Classes";
inline constexpr const char* ImpostazioniHost = "Host";
inline constexpr int CaricaAllAvvio = 3;

// The connection interface an add-in object offers its host.
class EstensioneHost {
public:
    virtual ~EstensioneHost();
    // modo: 0 after start-up, 1 at start-up, 2 from an external program, 3 by command line.
    virtual void OnConnection(spreadsheet::Application* applicazione, int modo) = 0;
    virtual void OnDisconnection(int modo) = 0;
    virtual void OnAddInsUpdate() {}
    virtual void OnStartupComplete() {}
    virtual void OnBeginShutdown() {}
};

// The ribbon interface: the host asks once for the add-in's ribbon description
// (customUI XML) and then calls the members it names.
class EstensioneRibbon {
public:
    virtual ~EstensioneRibbon();
    virtual std::string GetCustomUI(const std::string& idRibbon) = 0;
};

// The control of the host's ribbon that a callback is called for.
struct ControlloRibbon {
    std::string Id;
    std::string Tag;
};

// The new-workbook commands of an add-in, which the host may run by the template
// they open: the template's file name ("2D-polare.xlt") and the command's caption,
// as written (in the add-in's own language) and as shown in the language of the moment.
struct VoceModello {
    std::string file;
    std::string didascalia;
    std::string didascaliaMostrata;
};

class EstensioneModelli {
public:
    virtual ~EstensioneModelli();
    virtual std::vector<VoceModello> ComandiModello() const = 0;
    // Runs the command of the template file, as a click on its item does.
    virtual void EseguiComandoModello(const std::string& file) = 0;
};

// An object whose public members are reached by name.
class OggettoAutomazione {
public:
    virtual ~OggettoAutomazione();
    // The public members, in the order of the object's interface.
    virtual std::vector<std::string> Membri() const = 0;
    // Calls the member of that exact name with the ribbon control (null: none)
    // and a Boolean by reference; a member that takes fewer arguments ignores the
    // rest. A member whose result is a Boolean leaves it in premuto, one whose
    // result is a text returns it (a text argument is the control's Id).
    // A name that is not a member raises 438; what the member raises passes through.
    virtual std::string Invoca(const std::string& membro, const ControlloRibbon* controllo, bool& premuto) = 0;
    // The add-in interfaces the object implements; null when it does not.
    virtual EstensioneHost* ComeEstensioneHost() { return nullptr; }
    virtual EstensioneRibbon* ComeEstensioneRibbon() { return nullptr; }
    virtual EstensioneModelli* ComeEstensioneModelli() { return nullptr; }
};

struct VoceAddIn {
    std::string progId;
    std::string nomeAmichevole;
    std::string descrizione;
    int comportamentoCaricamento = 0;
};

bool RegistraClasse(const std::string& progId, const std::string& percorsoLibreria);
bool CancellaClasse(const std::string& progId);
std::string LibreriaDellaClasse(const std::string& progId);   // "" when not registered

bool RegistraAddInHost(const VoceAddIn& voce);
bool CancellaAddInHost(const std::string& progId);
std::vector<VoceAddIn> AddInRegistrati();

// The path of the shared library that holds the given address (the add-in's own file).
std::string LibreriaCheContiene(const void* indirizzo);

using FunzioneRegistrazione = int (*)();
using FunzioneOggetto = OggettoAutomazione* (*)(const char*);

} // namespace os
