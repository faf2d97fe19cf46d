// Which subsystems the commands reach: one line per entry of a subsystem that
// is built, for instance
//     e.CalcolaCamma = CalcolaCammaNellaCartella;
// Entries without a line keep their placeholder.
#include "shell/EntrateComandi.h"

#include <iostream>
#include <memory>

#include "cam/ModPrincipale.h"
#include "cam/ScrittoriEsterni.h"
#include "camdialogs/FormCammaCilGlobBilanciere.h"
#include "camdialogs/FormCammaCilindricaPunt.h"
#include "camdialogs/FormCammaPiana.h"
#include "camdialogs/FormDiaFase.h"
#include "camdialogs/FormLobi.h"
#include "editor/FormLeggi.h"
#include "export/ModAutocad.h"
#include "export/ModInventor.h"
#include "export/ModSolidEdge.h"
#include "export/ModSolidWorks.h"
#include "export/ModThink3.h"
#include "export/ModXLS2DXF.h"
#include "export/ModuloDxfCilSvil.h"
#include "export/ScrittoriCalcolo.h"
#include "lawdialogs/DialogoLegge.h"
#include "platform/os/BloccoCartella.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "platform/os/ResocontoComando.h"
#include "platform/ui/Form.h"
#include "services/ModWin32.h"
#include "shell/AddInDesigner1.h"
#include "tubes/ModTubiFlex.h"
#include "tubes/ModTubiHard.h"

namespace EntrateComandi {
namespace {

// The computation and the exporters write and read fixed names in the working
// folder: two runs of one user at once would mix them, so each holds the
// folder's lock while it runs (another run waits).
// Before the add-in connects no working folder is chosen, and nothing is shared.
// The files a run wrote there wait under hidden names until the run of outputs
// around it ends (the host's save), and the lock stays until then.
std::shared_ptr<os::BloccoCartella> BloccaCartellaDiLavoro() {
    if (ModWin32::CartellaLavoro.empty()) return nullptr;
    auto blocco = std::make_shared<os::BloccoCartella>(ModWin32::CartellaLavoro, std::cerr);
    runtime::TieniFinoAllaFine(blocco);
    return blocco;
}

Entrata NellaCartellaDiLavoro(Entrata entrata) {
    return [entrata = std::move(entrata)] {
        const auto blocco = BloccaCartellaDiLavoro();
        entrata();
    };
}

// The computation reports its failures itself; its host learns from the run's
// own end whether the command ended with it.
void CalcolaCammaNellaCartella() {
    const auto blocco = BloccaCartellaDiLavoro();
    ModPrincipale::CalcolaCamma();
    switch (ModPrincipale::EsitoUltimoCalcolo) {
    case ModPrincipale::EsitoCalcolo::ArrestoAnticipato:
        os::SegnalaErroreTerminale("the computation stopped early");
        break;
    case ModPrincipale::EsitoCalcolo::UscitaErrore:
        os::SegnalaErroreTerminale("the computation ended through its error exit");
        break;
    default: break;
    }
}

} // namespace

void CollegaSottosistemi() {
    Tabella& e = Entrate();
    e = Tabella{};
    e.CalcolaCamma = CalcolaCammaNellaCartella;
    e.EsportaThinkDesign = ModThink3::EsportaThinkDesign;
    // The caller has set the level and whether the run is silent.
    e.MostraFormLeggi = [] { ui::Istanza<FormLeggi>().Show(ui::vbModal); };
    e.MostraFormCammaCilindricaPunt = [] { ui::Istanza<FormCammaCilindricaPunt>().Show(ui::vbModal); };
    e.MostraFormCammaCilGlobBilanciere = [] { ui::Istanza<FormCammaCilGlobBilanciere>().Show(ui::vbModal); };
    e.MostraFormCammaPiana = [] { ui::Istanza<FormCammaPiana>().Show(ui::vbModal); };
    e.MostraFormLobi = [] { ui::Istanza<FormLobi>().Show(ui::vbModal); };
    // A phase diagram of its own for every command: one left loaded by a showing
    // that did not end through its OK is ended first.
    e.MostraFormDiaFase = [] {
        if (FormDiaFase& vecchio = ui::Istanza<FormDiaFase>(); vecchio.Caricato()) ui::Unload(vecchio);
        ui::Istanza<FormDiaFase>().Show(ui::vbModal);
    };
    // The law dialogs take the place of the stand-ins under their names.
    DialoghiParametri::RegistraDialoghi();
    e.ComandoModello = AddInDesigner1::ApriModello;
    e.CalcolaTubiFlex = ModTubiFlex::CalcolaTubiFlex;
    e.CalcolaTubiHard = ModTubiHard::CalcolaTubiHard;
    e.EsportaSolidEdge = ModSolidEdge::EsportaSolidEdge;
    e.CaricaCurveSW = ModSolidWorks::CaricaCurveSW;
    e.SchizzoProfiloSW = ModSolidWorks::SchizzoProfiloSW;
    e.EsportaCammaPianaSW = ModSolidWorks::EsportaCammaPianaSW;
    e.EsportaDxfSviluppo = ModuloDxfCilSvil::EsportaDxfSviluppo;
    e.EsportaSelezioneDXF = ModXLS2DXF::EsportaSelezioneDXF;
    e.EsportaAutocad = ModAutocad::EsportaAutocad;
    e.EsportaInventor = ModInventor::EsportaInventor;
    e.EsportaEquazioniSW = ModSolidWorks::EsportaEquazioniSW;
    e.EsportaSviluppoTavolaSW = ModSolidWorks::EsportaSviluppoTavolaSW;
    for (Entrata* esporta : {&e.EsportaThinkDesign, &e.EsportaSolidEdge, &e.CaricaCurveSW, &e.SchizzoProfiloSW,
                             &e.EsportaCammaPianaSW, &e.EsportaDxfSviluppo, &e.EsportaSelezioneDXF, &e.EsportaAutocad,
                             &e.EsportaInventor, &e.EsportaEquazioniSW, &e.EsportaSviluppoTavolaSW})
        *esporta = NellaCartellaDiLavoro(std::move(*esporta));
    // The CAD stand-in works out the equation curves it is given with the
    // product's own evaluator.
    cad::solidworks::ImpostaValutatoreEquazioni(ModSolidWorks::ValoreEquazioneSW);

    // The writers the computation run calls at its end.
    ModPrincipale::Scrittori() = ScrittoriCalcolo::Tabella();
}

} // namespace EntrateComandi
