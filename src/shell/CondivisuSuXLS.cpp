#include "shell/CondivisuSuXLS.h"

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

std::string CondivisuSuXLS::Invoca(const std::string& membro, const os::ControlloRibbon*, bool&) {
    if (membro == "RotaviaLeggiMoto") RotaviaLeggiMoto();
    else if (membro == "RotaviaRiCalcola") RotaviaRiCalcola();
    else runtime::Solleva(runtime::ErrMembroNonSupportato);
    return {};
}

CondivisuSuXLS& CondivisuSuXLS::Predefinita() {
    static CondivisuSuXLS istanza;
    return istanza;
}
