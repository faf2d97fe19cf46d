// The new-workbook commands: each opens its template of the installation folder
// as a new workbook; a few then do one step more on it.
#include <iterator>
#include <string>
#include <vector>

#include "editor/ProtocolloEditor.h"
#include "platform/os/ClassiCreabili.h"
#include "platform/os/Sistema.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ImpostazioniUtente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"
#include "shell/AddInDesigner1.h"
#include "shell/EntrateComandi.h"

using EntrateComandi::Entrate;

namespace {

struct ComandoModello {
    const char* file;
    const char* didascalia;  // the menu's caption, in Italian
    void (AddInDesigner1::*gestore)(const PulsanteComando*, bool&);
};

// In the order of the menus: "Nuova camma", then "Tubi".
const ComandoModello Comandi[] = {
    {"2D-polare.xlt", "Piana, a disco", &AddInDesigner1::bntLoadPiana_Click},
    {"2D-cartesiana.xlt", "Lineare, traslante", &AddInDesigner1::bntLoadLineare_Click},
    {"3D-bilanciere.xlt", "Cilindrica o globoidale + bilanciere", &AddInDesigner1::bntLoadTambBil_Click},
    {"3D-punteria.xlt", "Cilindrica + punteria", &AddInDesigner1::bntLoadTambPunt_Click},
    {"camma_dentata.xlt", "A lobi", &AddInDesigner1::bntLoadLobi_Click},
    {"cinema-inv.xlt", "Per cinematica inversa", &AddInDesigner1::bntLoadCinemaInv_Click},
    {"manovellismo_spinta.xlt", "Biella-manovella", &AddInDesigner1::bntLoadBiella_Click},
    {"cocleaPV.xlt", "Coclea", &AddInDesigner1::bntLoadCoclea_Click},
    {"piattello-revENG.xlt", "Reverse piattello", &AddInDesigner1::bntLoadRevPiattello_Click},
    {"rullino-revENG.xlt", "Reverse rullino", &AddInDesigner1::bntLoadRevRullino_Click},
    {"Hertz_2cilindri.xlt", "Pressione Hertz", &AddInDesigner1::bntLoadHertz_Click},
    {"cilindrica_oscillante.xlt", "Cilindrica oscillante", &AddInDesigner1::bntLoadCilOscil_Click},
    {"ConduraFlex.xlt", "Nuovo tubo flessibile", &AddInDesigner1::NewTuboFlex_Click},
    {"ConduraHard.xlt", "Nuovo tubo rigido", &AddInDesigner1::NewTuboHard_Click},
};

bool Apri(const char* file) { return Entrate().ComandoModello(file); }

} // namespace

// The new workbook is made by the application that a new sheet object leads to,
// which is the running host: no other host starts and no workbook is made for
// the object itself. A template that is not there is only named in a warning:
// opening it could not succeed, and the command's next step would act on the
// workbook that happens to be active.
bool AddInDesigner1::ApriModello(const std::string& templateName) {
    try {
        const spreadsheet::Application app =
            os::CreaOggetto<spreadsheet::FoglioAutomazione>(spreadsheet::ClasseFoglio).Application();
        const std::string percorso = ImpostazioniUtente::PercorsoXLT + "/" + templateName;
        if (!os::FileEsiste(spreadsheet::FileDelModello(percorso))) {
            ui::MsgBox(ModLingua::Traduci("Impossibile trovare il file ") + percorso, ui::vbExclamation);
            return false;
        }
        app.Workbooks().Add(percorso);
        app.ActiveWindow().WindowState(spreadsheet::xlMaximized);
        ModLingua::ScriviLinguaSuExcel();
        return true;
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
        return false;
    }
}

// The plate cam and the drum cam with translating follower get the language code
// once more.
void AddInDesigner1::bntLoadPiana_Click(const PulsanteComando*, bool&) {
    if (Apri("2D-polare.xlt")) ModLingua::ScriviLinguaSuExcel();
}
void AddInDesigner1::bntLoadLineare_Click(const PulsanteComando*, bool&) { Apri("2D-cartesiana.xlt"); }
void AddInDesigner1::bntLoadTambBil_Click(const PulsanteComando*, bool&) { Apri("3D-bilanciere.xlt"); }
void AddInDesigner1::bntLoadTambPunt_Click(const PulsanteComando*, bool&) {
    if (Apri("3D-punteria.xlt")) ModLingua::ScriviLinguaSuExcel();
}
void AddInDesigner1::bntLoadLobi_Click(const PulsanteComando*, bool&) { Apri("camma_dentata.xlt"); }

// The motion is edited at once: the editor opens on the new workbook, without the
// host-process guard and leaving the remembered error number alone.
void AddInDesigner1::bntLoadCinemaInv_Click(const PulsanteComando*, bool&) {
    if (!Apri("cinema-inv.xlt")) return;
    EditorLeggi::ChiudiEditorLeggi = false;
    EditorLeggi::LivelloLeggi = 0;
    Entrate().MostraFormLeggi();
}
void AddInDesigner1::bntLoadBiella_Click(const PulsanteComando*, bool&) { Apri("manovellismo_spinta.xlt"); }
void AddInDesigner1::bntLoadCoclea_Click(const PulsanteComando*, bool&) { Apri("cocleaPV.xlt"); }
void AddInDesigner1::bntLoadRevPiattello_Click(const PulsanteComando*, bool&) { Apri("piattello-revENG.xlt"); }
void AddInDesigner1::bntLoadRevRullino_Click(const PulsanteComando*, bool&) { Apri("rullino-revENG.xlt"); }
void AddInDesigner1::bntLoadHertz_Click(const PulsanteComando*, bool&) { Apri("Hertz_2cilindri.xlt"); }
void AddInDesigner1::bntLoadCilOscil_Click(const PulsanteComando*, bool&) { Apri("cilindrica_oscillante.xlt"); }
void AddInDesigner1::NewTuboFlex_Click(const PulsanteComando*, bool&) { Apri("ConduraFlex.xlt"); }
void AddInDesigner1::NewTuboHard_Click(const PulsanteComando*, bool&) { Apri("ConduraHard.xlt"); }

std::vector<os::VoceModello> AddInDesigner1::ComandiModello() const {
    std::vector<os::VoceModello> voci;
    voci.reserve(std::size(Comandi));
    for (const ComandoModello& c : Comandi) voci.push_back({c.file, c.didascalia, ModLingua::Traduci(c.didascalia)});
    return voci;
}

void AddInDesigner1::EseguiComandoModello(const std::string& file) {
    for (const ComandoModello& c : Comandi)
        if (file == c.file) {
            bool annulla = false;
            (this->*c.gestore)(nullptr, annulla);
            return;
        }
    runtime::Solleva(runtime::ErrChiamataNonValida);
}
