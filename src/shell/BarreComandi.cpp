// The add-in's toolbar and its popup on the host's worksheet menu bar, made as
// the last step of the start-up. The bars stay with the host from one run to the
// next, so each start-up first finds and replaces those of the run before.
#include <string>

#include "platform/runtime/ErroriIgnorati.h"
#include "platform/spreadsheet/Application.h"
#include "services/ModLingua.h"
#include "services/ValoriShell.h"
#include "shell/AddInDesigner1.h"

namespace {

using spreadsheet::CommandBarButton;
using spreadsheet::CommandBarPopup;
using Gestore = void (AddInDesigner1::*)(const PulsanteComando*, bool&);

constexpr const char* NomeBarraStrumenti = "Rotavia (icone)";
constexpr const char* TagPopup = "00";

struct PulsanteBarra {
    const char* didascalia;  // shown as written
    long faceId;
    Gestore gestore;
};

const PulsanteBarra PulsantiBarra[] = {
    {"Leggi di moto", 422, &AddInDesigner1::Icona2_Click},
    {"Dati Camma", 593, &AddInDesigner1::Icona3_Click},
    {"RiCalcola Excel", 1977, &AddInDesigner1::Icona1_Click},
};

// Which member holds a sub-popup.
enum class Tenuto { Nessuno, CAD, Tubi, Lingua };
// Items that depend on the archive option.
enum class Archivio { Sempre, SoloConArchivio, DisabilitataConArchivio };

// An item of the popup: a button (with its handler) or a sub-popup, whose
// buttons follow it one level down.
struct VoceMenu {
    int livello;             // 1 in the popup, 2 in the sub-popup above it
    const char* didascalia;  // in Italian
    bool tradotta;
    Gestore gestore;         // none for a sub-popup
    long faceId = 0;
    bool gruppo = false;
    Tenuto tenuto = Tenuto::Nessuno;
    Archivio archivio = Archivio::Sempre;
    int16_t lingua = 0;      // a language item: ticked when it is the language of the start-up
};

const VoceMenu VociPopup[] = {
    {1, "Nuova camma", true, nullptr},
    {2, "Piana, a disco", true, &AddInDesigner1::bntLoadPiana_Click},
    {2, "Lineare, traslante", true, &AddInDesigner1::bntLoadLineare_Click},
    {2, "Cilindrica o globoidale + bilanciere", true, &AddInDesigner1::bntLoadTambBil_Click},
    {2, "Cilindrica + punteria", true, &AddInDesigner1::bntLoadTambPunt_Click},
    {2, "A lobi", true, &AddInDesigner1::bntLoadLobi_Click},
    {2, "Per cinematica inversa", true, &AddInDesigner1::bntLoadCinemaInv_Click},
    {2, "Biella-manovella", true, &AddInDesigner1::bntLoadBiella_Click},
    {2, "Coclea", true, &AddInDesigner1::bntLoadCoclea_Click},
    {2, "Reverse piattello", true, &AddInDesigner1::bntLoadRevPiattello_Click},
    {2, "Reverse rullino", true, &AddInDesigner1::bntLoadRevRullino_Click},
    {2, "Pressione Hertz", true, &AddInDesigner1::bntLoadHertz_Click},
    {2, "Cilindrica oscillante", true, &AddInDesigner1::bntLoadCilOscil_Click},
    {1, "Leggi di moto", true, &AddInDesigner1::NuovoComando2_Click, 422},
    {1, "Leggi di moto +", true, &AddInDesigner1::NuovoComando2bis_Click, 422},
    {1, "Dati camma", true, &AddInDesigner1::NuovoComando3_Click, 593},
    // The archive variant computes through "Salva su ME10", which files the workbook first.
    {1, "RiCalcola Excel", true, &AddInDesigner1::NuovoComando1_Click, 1977, false, Tenuto::Nessuno,
     Archivio::DisabilitataConArchivio},
    {1, "Disegna su CAD", true, nullptr, 0, false, Tenuto::CAD},
    {2, "Autocad: camma piana", true, &AddInDesigner1::MenuAC_Click},
    {2, "Inventor: schizzo", true, &AddInDesigner1::MenuInventorPiana_Click},
    {2, "ME10", false, &AddInDesigner1::MenuME_Click},
    {2, "SolidDesigner", false, &AddInDesigner1::MenuSD_Click},
    {2, "SolidEdge: Diagramma delle alzate", true, &AddInDesigner1::MenuSE_Click},
    {2, "SolidWorks: camma piana", true, &AddInDesigner1::MenuSW_Click},
    {2, "SolidWorks: sketch camma piana", true, &AddInDesigner1::MenuSWSK_Click},
    {2, "SolidWorks: sviluppo camma cilindrica", true, &AddInDesigner1::MenuSWCil_Click},
    {2, "SolidWorks: curve", true, &AddInDesigner1::MenuSWcrv_Click},
    {2, "SolidWorks: curve per equazione", true, &AddInDesigner1::MenuSWeq_Click},
    {2, "thinkdesign", false, &AddInDesigner1::MenuT3_Click},
    {2, "DXF: sviluppo camma cilindrica", false, &AddInDesigner1::MenuDXFsvil_Click},
    {1, "Salva su ME10", false, &AddInDesigner1::NuovoComandoME10_Click, 0, false, Tenuto::Nessuno,
     Archivio::SoloConArchivio},
    {1, "Diagramma di fase", true, &AddInDesigner1::NuovoComandoDiaFase_Click},
    {1, "Scrivi DXF", true, &AddInDesigner1::NuovoComandoA_Click, 0, true},
    {1, "Tubi", true, nullptr, 0, true, Tenuto::Tubi},
    {2, "Nuovo tubo flessibile", false, &AddInDesigner1::NewTuboFlex_Click},
    {2, "Calcola tubo flessibile", false, &AddInDesigner1::CalcolaFlex_Click},
    {2, "Nuovo tubo rigido", false, &AddInDesigner1::NewTuboHard_Click},
    {2, "Calcola tubo rigido", false, &AddInDesigner1::CalcolaHard_Click},
    {1, "Configurazione", true, &AddInDesigner1::NuovoComando6_Click, 0, true},
    {1, "Cartella di lavoro", true, &AddInDesigner1::NuovoComandodirtmp_Click},
    {1, "Lingua", true, nullptr, 0, false, Tenuto::Lingua},
    {2, "Italiano", false, &AddInDesigner1::MenuLinguaITA_Click, 0, false, Tenuto::Nessuno, Archivio::Sempre, 1},
    {2, "English", false, &AddInDesigner1::MenuLinguaENG_Click, 0, false, Tenuto::Nessuno, Archivio::Sempre, 2},
    {2, "Deutsch", false, &AddInDesigner1::MenuLinguaGER_Click, 0, false, Tenuto::Nessuno, Archivio::Sempre, 3},
    {1, "Richiedi supporto via e-mail", true, &AddInDesigner1::NuovoComando7_Click},
    {1, "Guida in linea di Rotavia", true, &AddInDesigner1::NuovoComando5_Click, 983},
    {1, "Rotavia sul web", true, &AddInDesigner1::NuovoComando8_Click, 610},
    {1, "Informazioni su Rotavia", true, &AddInDesigner1::NuovoComando4_Click, 487},
};

} // namespace

void AddInDesigner1::Assegna(const spreadsheet::CommandBarButton& pulsante, Gestore gestore) {
    pulsante.SottoscriviClick([this, gestore](const CommandBarButton& Ctrl, bool& CancelDefault) {
        (this->*gestore)(&Ctrl, CancelDefault);
    });
    pulsanti_.push_back(pulsante);
}

void AddInDesigner1::RilasciaPulsanti() {
    runtime::ErroriIgnorati ignora;
    for (const CommandBarButton& p : pulsanti_) ignora([&] { p.SottoscriviClick(nullptr); });
    pulsanti_.clear();
}

// The toolbar: a new bar takes the name; one of that name left by the run before
// gives its docking side to the new one and goes.
void AddInDesigner1::CostruisciBarraStrumenti() {
    const spreadsheet::CommandBars barre = appHostApp->CommandBars();
    spreadsheet::CommandBar barra;
    runtime::ErroriIgnorati ignora;
    ignora([&] { barra = barre.Add(); });
    if (!ignora([&] { barra.Name(NomeBarraStrumenti); })) {
        long posizione = 0;
        ignora([&] { posizione = barre(NomeBarraStrumenti).Position(); });
        ignora([&] { barre(NomeBarraStrumenti).Delete(); });
        ignora([&] { barra.Name(NomeBarraStrumenti); });
        ignora([&] { barra.Position(posizione); });
    }
    barra.Enabled(true);
    barra.Visible(true);
    for (const PulsanteBarra& p : PulsantiBarra) {
        const CommandBarButton pulsante(barra.Controls().Add(spreadsheet::msoControlButton));
        pulsante.Caption(p.didascalia);
        pulsante.FaceId(p.faceId);
        Assegna(pulsante, p.gestore);
    }
}

// The popup, found by its tag and replaced, goes before the host's help menu
// ("?" where the host is Italian, else "Help"), or last when there is none.
void AddInDesigner1::CostruisciPopup() {
    const spreadsheet::CommandBar menu = appHostApp->CommandBars()(spreadsheet::BarraMenuFogli);
    if (const spreadsheet::CommandBarControl vecchio = menu.FindControl(TagPopup)) vecchio.Delete();
    long indice = 0;
    {
        runtime::ErroriIgnorati ignora;
        ignora([&] { indice = menu.Controls()("Help").Index(); });
        ignora([&] { indice = menu.Controls()("?").Index(); });
    }
    const CommandBarPopup popup(menu.Controls().Add(spreadsheet::msoControlPopup, indice < 1 ? 0 : indice));
    popup.Caption("Rotavia");
    popup.Tag(TagPopup);

    const int16_t lingua = ModLingua::LinguaCorrente;
    const bool archivio = ValoriShell::ModoArchivioME10;
    CommandBarPopup sotto;
    for (const VoceMenu& v : VociPopup) {
        if (v.archivio == Archivio::SoloConArchivio && !archivio) continue;
        const CommandBarPopup contenitore = v.livello == 1 ? popup : sotto;
        const std::string didascalia = v.tradotta ? ModLingua::Traduci(v.didascalia) : v.didascalia;
        if (!v.gestore) {
            sotto = CommandBarPopup(contenitore.Controls().Add(spreadsheet::msoControlPopup));
            sotto.Caption(didascalia);
            if (v.gruppo) sotto.BeginGroup(true);
            if (v.tenuto == Tenuto::CAD) PopupCAD = sotto;
            if (v.tenuto == Tenuto::Tubi) PopupTubi = sotto;
            if (v.tenuto == Tenuto::Lingua) PopupLingua = sotto;
            continue;
        }
        const CommandBarButton pulsante(contenitore.Controls().Add(spreadsheet::msoControlButton));
        pulsante.Caption(didascalia);
        if (v.faceId) pulsante.FaceId(v.faceId);
        if (v.gruppo) pulsante.BeginGroup(true);
        if (v.archivio == Archivio::DisabilitataConArchivio && archivio) pulsante.Enabled(false);
        if (v.lingua && v.lingua == lingua) pulsante.State(spreadsheet::msoButtonDown);
        Assegna(pulsante, v.gestore);
    }
}
