#include "shell/CondivisuSuXLS.h"

#include "cam/ModPrincipale.h"
#include "editor/ProtocolloEditor.h"
#include "platform/runtime/ErroreRuntime.h"
#include "shell/EntrateComandi.h"

void CondivisuSuXLS::RotaviaLeggiMoto() {
    EditorLeggi::ChiudiEditorLeggi = false;
    EditorLeggi::LivelloLeggi = 0;
    EntrateComandi::Entrate().MostraFormLeggi();
}

void CondivisuSuXLS::RotaviaRiCalcola() { EntrateComandi::Entrate().CalcolaCamma(); }

std::vector<std::string> CondivisuSuXLS::Membri() const { return {"RotaviaLeggiMoto", "RotaviaRiCalcola"}; }

namespace {

// How the last computation ended, as the caller of the macro reads it.
std::string TestoEsito(ModPrincipale::EsitoCalcolo esito) {
    switch (esito) {
    case ModPrincipale::EsitoCalcolo::FineNormale: return "FineNormale";
    case ModPrincipale::EsitoCalcolo::Consegna: return "Consegna";
    case ModPrincipale::EsitoCalcolo::ArrestoAnticipato: return "ArrestoAnticipato";
    case ModPrincipale::EsitoCalcolo::UscitaErrore: return "UscitaErrore";
    case ModPrincipale::EsitoCalcolo::NessunCalcolo: break;
    }
    return "";
}

} // namespace

std::string CondivisuSuXLS::Invoca(const std::string& membro, const os::ControlloRibbon*, bool&) {
    if (membro == "RotaviaLeggiMoto") {
        RotaviaLeggiMoto();
    } else if (membro == "RotaviaRiCalcola") {
        // The run reports its failures itself; the caller (the host's compute
        // command) learns from the result only how it ended.
        ModPrincipale::EsitoUltimoCalcolo = ModPrincipale::EsitoCalcolo::NessunCalcolo;
        RotaviaRiCalcola();
        return TestoEsito(ModPrincipale::EsitoUltimoCalcolo);
    } else {
        runtime::Solleva(runtime::ErrMembroNonSupportato);
    }
    return {};
}

CondivisuSuXLS& CondivisuSuXLS::Predefinita() {
    static CondivisuSuXLS istanza;
    return istanza;
}
