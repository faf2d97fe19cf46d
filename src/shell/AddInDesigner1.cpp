#include "shell/AddInDesigner1.h"

#include "platform/spreadsheet/Application.h"
#include "services/ImpostazioniUtente.h"

spreadsheet::Application* AddInDesigner1::appHostApp = nullptr;
bool AddInDesigner1::Connesso = false;

void AddInDesigner1::OnConnection(spreadsheet::Application* applicazione, int /*modo*/) {
    // Language, text table, decimals and working folder, from the user's settings;
    // with no host application the interface language is not Italian.
    long linguaHost = applicazione && *applicazione ? applicazione->LanguageID() : 1033;
    ImpostazioniUtente::ImpostaAllaConnessione(linguaHost);
    appHostApp = applicazione;
    Connesso = true;
}

void AddInDesigner1::OnDisconnection(int /*modo*/) {
    appHostApp = nullptr;
    Connesso = false;
}
