#include "shell/AddInDesigner1.h"

spreadsheet::Application* AddInDesigner1::appHostApp = nullptr;
int AddInDesigner1::Connessioni = 0;

void AddInDesigner1::OnConnection(spreadsheet::Application* applicazione, int /*modo*/) {
    appHostApp = applicazione;
    ++Connessioni;
}

void AddInDesigner1::OnDisconnection(int /*modo*/) { appHostApp = nullptr; }
