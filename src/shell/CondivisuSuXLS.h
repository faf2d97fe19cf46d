#pragma once
// The class that workbook macros use to open the motion-law editor and to run
// the cam computation without the menu or the ribbon. It holds no state; the
// library keeps one predeclared instance, which is also what creating the class
// by its programmatic identifier gives.
#include <string>
#include <vector>

#include "platform/os/AddIn.h"

class CondivisuSuXLS : public os::OggettoAutomazione {
public:
    // The editor on the base laws, for editing. Unlike the menu command it runs
    // no host-process guard and leaves the remembered error number alone.
    void RotaviaLeggiMoto();
    // The computation of the active workbook. Unlike the menu command it leaves
    // the remembered error number and the language cell alone.
    void RotaviaRiCalcola();

    std::vector<std::string> Membri() const override;
    // Calls a method by name. RotaviaRiCalcola gives back how the computation
    // ended: "FineNormale", "Consegna", "ArrestoAnticipato", "UscitaErrore", or ""
    // when no run took place.
    std::string Invoca(const std::string& membro, const os::ControlloRibbon* controllo, bool& premuto) override;

    static CondivisuSuXLS& Predefinita();
};
