#pragma once
// The add-in's connection object. The host creates one when it starts, connects
// it (the start-up reads the user's settings), asks it for its ribbon and calls
// its public members by name: the ribbon callbacks, which end in the command
// handlers that the menus and the toolbar also run.
#include <string>
#include <vector>

#include "platform/os/AddIn.h"
#include "platform/spreadsheet/BarreComandi.h"

namespace spreadsheet {
class Application;
} // namespace spreadsheet

// The command-bar button a click comes from; none when a ribbon callback or
// another handler calls the handler.
using PulsanteComando = spreadsheet::CommandBarButton;
using ControlloRibbon = os::ControlloRibbon;

class AddInDesigner1 : public os::EstensioneHost,
                       public os::EstensioneRibbon,
                       public os::EstensioneModelli,
                       public os::OggettoAutomazione {
public:
    AddInDesigner1() = default;
    ~AddInDesigner1() override { RilasciaPulsanti(); }
    AddInDesigner1(const AddInDesigner1&) = delete;
    AddInDesigner1& operator=(const AddInDesigner1&) = delete;

    // ---- connection ----
    void OnConnection(spreadsheet::Application* applicazione, int modo) override;
    void OnDisconnection(int modo) override;

    // The host application received at connection; null when disconnected.
    static spreadsheet::Application* appHostApp;
    // True between OnConnection and OnDisconnection.
    static bool Connesso;

    // ---- members reached by name ----
    std::vector<std::string> Membri() const override;
    std::string Invoca(const std::string& membro, const ControlloRibbon* controllo, bool& premuto) override;
    os::EstensioneHost* ComeEstensioneHost() override { return this; }
    os::EstensioneRibbon* ComeEstensioneRibbon() override { return this; }
    os::EstensioneModelli* ComeEstensioneModelli() override { return this; }

    // ---- the new-workbook commands, offered to the host by template ----
    std::vector<os::VoceModello> ComandiModello() const override;
    void EseguiComandoModello(const std::string& file) override;

    // ---- ribbon ----
    std::string GetCustomUI(const std::string& idRibbon) override { return IRibbonExtensibility_GetCustomUI(idRibbon); }
    std::string IRibbonExtensibility_GetCustomUI(const std::string& RibbonID);
    // The ribbon description (customUI XML), in the language of the moment.
    std::string GetRibbonXML();

    void Ribbon101(const ControlloRibbon* control);
    void Ribbon102(const ControlloRibbon* control);
    void Ribbon103(const ControlloRibbon* control);
    void Ribbon104(const ControlloRibbon* control);
    void Ribbon105(const ControlloRibbon* control);
    void Ribbon106(const ControlloRibbon* control);
    void Ribbon107(const ControlloRibbon* control);
    void Ribbon108(const ControlloRibbon* control);
    void Ribbon109(const ControlloRibbon* control);
    void Ribbon110(const ControlloRibbon* control);
    void Ribbon111(const ControlloRibbon* control);
    void Ribbon112(const ControlloRibbon* control);
    void Ribbon201(const ControlloRibbon* control);
    void Ribbon201bis(const ControlloRibbon* control);
    void Ribbon202(const ControlloRibbon* control);
    void Ribbon203(const ControlloRibbon* control);
    void Ribbon301(const ControlloRibbon* control);
    void Ribbon302(const ControlloRibbon* control);
    void Ribbon303(const ControlloRibbon* control);
    void Ribbon304(const ControlloRibbon* control);
    void Ribbon305(const ControlloRibbon* control);
    void Ribbon306(const ControlloRibbon* control);
    void Ribbon307(const ControlloRibbon* control);
    void Ribbon308(const ControlloRibbon* control);
    void Ribbon309(const ControlloRibbon* control);
    void Ribbon310(const ControlloRibbon* control);
    void Ribbon311(const ControlloRibbon* control);
    void Ribbon312(const ControlloRibbon* control);
    void Ribbon40(const ControlloRibbon* control);
    void Ribbon500(const ControlloRibbon* control);
    void Ribbon501(const ControlloRibbon* control);
    void Ribbon502(const ControlloRibbon* control);
    void Ribbon503(const ControlloRibbon* control);
    void Ribbon504(const ControlloRibbon* control);
    void Ribbon505(const ControlloRibbon* control);
    void Ribbon506(const ControlloRibbon* control);
    void Ribbon507(const ControlloRibbon* control);
    void Ribbon601(const ControlloRibbon* control);
    void Ribbon602(const ControlloRibbon* control);
    void Ribbon603(const ControlloRibbon* control);
    // The check box "Applica fasi": its new state, and the state the host shows.
    void CheckBox1_onAction(const ControlloRibbon* control, bool& pressed);
    void Checkbox1_getPressed(const ControlloRibbon* control, bool& pressed);
    // The interface language is Italian (never called by the host).
    bool buttonITAPressed(const ControlloRibbon* control);
    void InsertCompanyName(const ControlloRibbon* control);

    // ---- command handlers: the clicked button (not read) and the cancel flag (never changed) ----
    // Computation, editor, cam data, phase diagram.
    void NuovoComando1_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void Icona1_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void NuovoComando2_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void Icona2_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void NuovoComando2bis_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void NuovoComando3_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void Icona3_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void NuovoComandoDiaFase_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    // CAD and DXF.
    void MenuAC_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void MenuInventorPiana_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void MenuSE_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void MenuSW_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void MenuSWSK_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void MenuSWCil_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void MenuSWcrv_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void MenuSWeq_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void MenuT3_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void MenuDXFsvil_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void NuovoComandoA_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    // Tubes.
    void CalcolaFlex_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void CalcolaHard_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    // Reached by no menu item or ribbon button.
    void MenuProe_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void NuovoComandoForum_Click(const PulsanteComando* Ctrl, bool& CancelDefault);

    // A new workbook from the template file of the installation folder, active and
    // maximised, with the language code written into it. False, after the warning
    // or the error report, when no workbook was made: the command then ends.
    static bool ApriModello(const std::string& templateName);

    // New workbooks from the templates.
    void bntLoadPiana_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void bntLoadLineare_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void bntLoadTambBil_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void bntLoadTambPunt_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void bntLoadLobi_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void bntLoadCinemaInv_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void bntLoadBiella_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void bntLoadCoclea_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void bntLoadRevPiattello_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void bntLoadRevRullino_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void bntLoadHertz_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void bntLoadCilOscil_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void NewTuboFlex_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void NewTuboHard_Click(const PulsanteComando* Ctrl, bool& CancelDefault);

    // Configuration, languages, working folder, help, web, support mail, About,
    // and the clearing of other host processes.
    void NuovoComando6_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void MenuLinguaITA_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void MenuLinguaENG_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void MenuLinguaGER_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void NuovoComandodirtmp_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void NuovoComando5_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void NuovoComando8_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void NuovoComando7_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void NuovoComando4_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void ChiudiAltriExcel(const PulsanteComando* Ctrl, bool& CancelDefault);

    // ME10 and SolidDesigner.
    void MenuME_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void MenuSD_Click(const PulsanteComando* Ctrl, bool& CancelDefault);
    void NuovoComandoME10_Click(const PulsanteComando* Ctrl, bool& CancelDefault);

private:
    using Gestore = void (AddInDesigner1::*)(const PulsanteComando*, bool&);
    // A handler as a ribbon callback calls it: no button, a cancel flag of its own.
    void Esegui(Gestore gestore);

    // ---- command bars ----
    void CostruisciBarraStrumenti();
    void CostruisciPopup();
    // Holds the button and subscribes the handler to its click.
    void Assegna(const spreadsheet::CommandBarButton& pulsante, Gestore gestore);
    // Ends the subscriptions of the buttons held.
    void RilasciaPulsanti();
    std::vector<spreadsheet::CommandBarButton> pulsanti_;
    // The sub-popups "Disegna su CAD", "Tubi" and "Lingua"; the language commands
    // find their items in PopupLingua.
    spreadsheet::CommandBarPopup PopupCAD;
    spreadsheet::CommandBarPopup PopupTubi;
    spreadsheet::CommandBarPopup PopupLingua;
    void ScegliLingua(int16_t codice);

    bool buttonENGPressed(const ControlloRibbon* control);
    bool buttonGERPressed(const ControlloRibbon* control);
};

namespace AddInRegistrazione {
inline constexpr const char* ProgIdConnessione = "Rotavia.AddInDesigner1";
inline constexpr const char* ProgIdMacro = "Rotavia.CondivisuSuXLS";
inline constexpr const char* NomeAmichevole = "Raziz";
inline constexpr const char* Descrizione = "Raziz per Excel";
}

// The maker's web page and support mail, which the commands hand to the user's
// own programs.
namespace IndirizziRotavia {
inline constexpr const char* PaginaWeb = "https://www.rotavia.example/";
inline constexpr const char* PostaSupporto = "supporto@rotavia.example";
}

// The About box's text: the product name with its version and build, the same
// line the motion-law editor shows.
std::string TestoInformazioni();
