#include "shell/AddInDesigner1.h"

#include "editor/ProtocolloEditor.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Application.h"
#include "platform/ui/Form.h"
#include "services/ImpostazioniUtente.h"
#include "services/ModWin32.h"
#include "services/ValoriShell.h"
#include "shell/EntrateComandi.h"

spreadsheet::Application* AddInDesigner1::appHostApp = nullptr;
bool AddInDesigner1::Connesso = false;

void AddInDesigner1::OnConnection(spreadsheet::Application* applicazione, int /*modo*/) {
    EntrateComandi::CollegaSottosistemi();

    // The editor and the cam data dialogs read the workbook again when next shown.
    EditorLeggi::RileggiLeggi = true;
    EditorLeggi::LeggiDaExcelAllaAttivazione = true;
    EditorLeggi::LivelloLeggi = 0;

    // Installation folder and help file, language and text table, decimals and
    // number format, archive folder. With no host application the interface
    // language is not Italian.
    const long linguaHost = applicazione && *applicazione ? applicazione->LanguageID() : 1033;
    ImpostazioniUtente::LeggiImpostazioni(linguaHost);

    ValoriShell::LarghezzaSchermoPx = runtime::InteroCorto(ui::Schermo::Width() / ui::Schermo::TwipsPerPixelX());
    ValoriShell::AltezzaSchermoPx = runtime::InteroCorto(ui::Schermo::Height() / ui::Schermo::TwipsPerPixelY());

    EditorLeggi::LeggeCorrente = -1;

    ModWin32::ImpostaCartellaLavoro();

    appHostApp = applicazione;
    Connesso = true;

    // The toolbar, then the popup; each replaces the one a start-up before left.
    RilasciaPulsanti();
    if (appHostApp && *appHostApp) {
        CostruisciBarraStrumenti();
        CostruisciPopup();
    }
}

// The bars stay with the host; the add-in only lets go of their buttons.
void AddInDesigner1::OnDisconnection(int /*modo*/) {
    RilasciaPulsanti();
    PopupCAD = {};
    PopupTubi = {};
    PopupLingua = {};
    appHostApp = nullptr;
    Connesso = false;
}
