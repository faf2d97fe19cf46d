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
//   os::EstensioneHost* DllGetClassObject(const char* progId);
//   int DllCanUnloadNow();                                  (0 when it may be unloaded)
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
    virtual ~EstensioneHost() = default;
    // modo: 0 after start-up, 1 at start-up, 2 from an external program, 3 by command line.
    virtual void OnConnection(spreadsheet::Application* applicazione, int modo) = 0;
    virtual void OnDisconnection(int modo) = 0;
    virtual void OnAddInsUpdate() {}
    virtual void OnStartupComplete() {}
    virtual void OnBeginShutdown() {}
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
using FunzioneOggetto = EstensioneHost* (*)(const char*);

} // namespace os
