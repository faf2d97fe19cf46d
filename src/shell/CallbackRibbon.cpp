// The ribbon's callbacks: each calls the handler of its menu twin, with no
// button and a cancel flag of its own; neither looks at the ribbon control.
#include "shell/AddInDesigner1.h"

#include "platform/ui/Utente.h"
#include "services/ModLingua.h"
#include "services/ValoriShell.h"

// Runs one command handler for a ribbon callback. The cancel flag is a local that starts false on
// each call and is dropped on return, so anything the handler writes there reaches neither the
// ribbon nor the next call.
void AddInDesigner1::Esegui(Gestore gestore) {
    bool annulla = false;
    (this->*gestore)(nullptr, annulla);
}

// The 1xx callbacks follow the "Nuova camma" sub-popup item by item, in the same order, and reach
// the same handlers.
void AddInDesigner1::Ribbon101(const ControlloRibbon*) { Esegui(&AddInDesigner1::bntLoadPiana_Click); }
void AddInDesigner1::Ribbon102(const ControlloRibbon*) { Esegui(&AddInDesigner1::bntLoadLineare_Click); }
void AddInDesigner1::Ribbon103(const ControlloRibbon*) { Esegui(&AddInDesigner1::bntLoadTambBil_Click); }
void AddInDesigner1::Ribbon104(const ControlloRibbon*) { Esegui(&AddInDesigner1::bntLoadTambPunt_Click); }
void AddInDesigner1::Ribbon105(const ControlloRibbon*) { Esegui(&AddInDesigner1::bntLoadLobi_Click); }
void AddInDesigner1::Ribbon106(const ControlloRibbon*) { Esegui(&AddInDesigner1::bntLoadCinemaInv_Click); }
void AddInDesigner1::Ribbon107(const ControlloRibbon*) { Esegui(&AddInDesigner1::bntLoadBiella_Click); }
void AddInDesigner1::Ribbon108(const ControlloRibbon*) { Esegui(&AddInDesigner1::bntLoadCoclea_Click); }
void AddInDesigner1::Ribbon109(const ControlloRibbon*) { Esegui(&AddInDesigner1::bntLoadRevPiattello_Click); }
void AddInDesigner1::Ribbon110(const ControlloRibbon*) { Esegui(&AddInDesigner1::bntLoadRevRullino_Click); }
void AddInDesigner1::Ribbon111(const ControlloRibbon*) { Esegui(&AddInDesigner1::bntLoadHertz_Click); }
void AddInDesigner1::Ribbon112(const ControlloRibbon*) { Esegui(&AddInDesigner1::bntLoadCilOscil_Click); }
// The 2xx callbacks are the popup's first-level commands. Ribbon203 reaches the "RiCalcola Excel"
// handler directly, and nothing here checks the archive option that disables that popup item.
void AddInDesigner1::Ribbon201(const ControlloRibbon*) { Esegui(&AddInDesigner1::NuovoComando2_Click); }
void AddInDesigner1::Ribbon201bis(const ControlloRibbon*) { Esegui(&AddInDesigner1::NuovoComando2bis_Click); }
void AddInDesigner1::Ribbon202(const ControlloRibbon*) { Esegui(&AddInDesigner1::NuovoComando3_Click); }
void AddInDesigner1::Ribbon203(const ControlloRibbon*) { Esegui(&AddInDesigner1::NuovoComando1_Click); }
// The 3xx callbacks reach the CAD and DXF exporters, but their numbers do not follow the popup's
// order: for example, Inventor is 309 here but second in the popup. Match a callback by its
// handler, not by its position.
void AddInDesigner1::Ribbon301(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuAC_Click); }
void AddInDesigner1::Ribbon302(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuME_Click); }
void AddInDesigner1::Ribbon303(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuSD_Click); }
void AddInDesigner1::Ribbon304(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuSE_Click); }
void AddInDesigner1::Ribbon305(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuSW_Click); }
void AddInDesigner1::Ribbon306(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuSWCil_Click); }
void AddInDesigner1::Ribbon307(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuSWcrv_Click); }
void AddInDesigner1::Ribbon308(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuT3_Click); }
void AddInDesigner1::Ribbon309(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuInventorPiana_Click); }
void AddInDesigner1::Ribbon310(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuSWSK_Click); }
void AddInDesigner1::Ribbon311(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuDXFsvil_Click); }
void AddInDesigner1::Ribbon312(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuSWeq_Click); }
// The same handler as the popup's "Diagramma di fase", which opens a fresh phase diagram on each
// call.
void AddInDesigner1::Ribbon40(const ControlloRibbon*) { Esegui(&AddInDesigner1::NuovoComandoDiaFase_Click); }
void AddInDesigner1::Ribbon500(const ControlloRibbon*) { Esegui(&AddInDesigner1::NuovoComandodirtmp_Click); }
void AddInDesigner1::Ribbon501(const ControlloRibbon*) { Esegui(&AddInDesigner1::NuovoComando6_Click); }
void AddInDesigner1::Ribbon502(const ControlloRibbon*) { Esegui(&AddInDesigner1::NuovoComando5_Click); }
void AddInDesigner1::Ribbon503(const ControlloRibbon*) { Esegui(&AddInDesigner1::NuovoComando8_Click); }
void AddInDesigner1::Ribbon504(const ControlloRibbon*) { Esegui(&AddInDesigner1::NuovoComandoForum_Click); }
void AddInDesigner1::Ribbon505(const ControlloRibbon*) { Esegui(&AddInDesigner1::NuovoComando4_Click); }
void AddInDesigner1::Ribbon506(const ControlloRibbon*) { Esegui(&AddInDesigner1::NuovoComando7_Click); }
void AddInDesigner1::Ribbon507(const ControlloRibbon*) { Esegui(&AddInDesigner1::ChiudiAltriExcel); }
// The 6xx callbacks switch the language. Their pressed state comes from the button*Pressed queries
// below, which use the same codes as the popup's language items.
void AddInDesigner1::Ribbon601(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuLinguaITA_Click); }
void AddInDesigner1::Ribbon602(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuLinguaENG_Click); }
void AddInDesigner1::Ribbon603(const ControlloRibbon*) { Esegui(&AddInDesigner1::MenuLinguaGER_Click); }

// Writes the ribbon checkbox straight into the shared ValoriShell::ApplicaFasi flag.
// Checkbox1_getPressed reads the flag back, so the checkbox shows whatever value the flag holds,
// including one set elsewhere.
void AddInDesigner1::CheckBox1_onAction(const ControlloRibbon*, bool& pressed) { ValoriShell::ApplicaFasi = pressed; }

void AddInDesigner1::Checkbox1_getPressed(const ControlloRibbon*, bool& pressed) { pressed = ValoriShell::ApplicaFasi; }

// Language codes: 1 is Italian, 2 English, 3 German, as in the popup's language items. With any
// other LinguaCorrente, none of the three reports pressed.
bool AddInDesigner1::buttonITAPressed(const ControlloRibbon*) { return ModLingua::LinguaCorrente == 1; }
bool AddInDesigner1::buttonENGPressed(const ControlloRibbon*) { return ModLingua::LinguaCorrente == 2; }
bool AddInDesigner1::buttonGERPressed(const ControlloRibbon*) { return ModLingua::LinguaCorrente == 3; }

// The text goes out as written and does not pass through ModLingua::Traduci, unlike the translated
// menu captions.
void AddInDesigner1::InsertCompanyName(const ControlloRibbon*) { ui::MsgBox("rotavia per office 2007"); }
