#pragma once
// The add-in's connection object: what the host calls when it loads and
// unloads the add-in.
#include "platform/os/AddIn.h"

namespace spreadsheet {
class Application;
}

class AddInDesigner1 : public os::EstensioneHost {
public:
    void OnConnection(spreadsheet::Application* applicazione, int modo) override;
    void OnDisconnection(int modo) override;

    // The host application received at connection; null when disconnected.
    static spreadsheet::Application* appHostApp;
    // True between OnConnection and OnDisconnection.
    static bool Connesso;
};

namespace AddInRegistrazione {
inline constexpr const char* ProgIdConnessione = "Rotavia.AddInDesigner1";
inline constexpr const char* ProgIdMacro = "Rotavia.CondivisuSuXLS";
inline constexpr const char* NomeAmichevole = "Raziz";
inline constexpr const char* Descrizione = "Raziz per Excel";
}
