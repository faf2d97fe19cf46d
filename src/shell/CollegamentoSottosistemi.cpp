// Which subsystems the commands reach: one line per entry of a subsystem that
// is built, for instance
//     e.CalcolaCamma = ModPrincipale::CalcolaCamma;
// Entries without a line keep their placeholder.
#include "shell/EntrateComandi.h"

#include "cam/ModPrincipale.h"
#include "editor/FormLeggi.h"
#include "export/ModThink3.h"
#include "platform/ui/Form.h"
#include "tubes/ModTubiFlex.h"
#include "tubes/ModTubiHard.h"

namespace EntrateComandi {

void CollegaSottosistemi() {
    Tabella& e = Entrate();
    e = Tabella{};
    e.CalcolaCamma = ModPrincipale::CalcolaCamma;
    e.EsportaThinkDesign = ModThink3::EsportaThinkDesign;
    // The caller has set the level and whether the run is silent.
    e.MostraFormLeggi = [] { ui::Istanza<FormLeggi>().Show(ui::vbModal); };
    e.CalcolaTubiFlex = ModTubiFlex::CalcolaTubiFlex;
    e.CalcolaTubiHard = ModTubiHard::CalcolaTubiHard;
}

} // namespace EntrateComandi
