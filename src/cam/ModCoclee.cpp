// Until the feed screw is written, its entry records its call and gives the host
// its automatic calculation back, as the run expects of it.
#include "cam/ModCoclee.h"

#include "cam/ScrittoriEsterni.h"
#include "platform/spreadsheet/Application.h"

namespace ModCoclee {

void CalcolaCoclea() {
    ModPrincipale::ChiamateRegistrate().push_back("ModCoclee.CalcolaCoclea");
    spreadsheet::ApplicazioneInEsecuzione().Calculation(spreadsheet::xlCalculationAutomatic);
}

} // namespace ModCoclee
