#include "shell/AddInDesigner1.h"

spreadsheet::Application* AddInDesigner1::appHostApp = nullptr;
bool AddInDesigner1::Connesso = false;

void AddInDesigner1::OnConnection(spreadsheet::Application* applicazione, int /*modo*/) {
    appHostApp = applicazione;
    Connesso = true;
}

void AddInDesigner1::OnDisconnection(int /*modo*/) {
    appHostApp = nullptr;
    Connesso = false;
}
