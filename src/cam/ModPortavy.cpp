// Until the reverse engineering is written, each entry records its call and gives
// the host its automatic calculation back, as the run expects of it.
#include "cam/ModPortavy.h"

#include "cam/ScrittoriEsterni.h"
#include "platform/spreadsheet/Application.h"

namespace ModPortavy {

void RevEngPiattello() {
    ModPrincipale::ChiamateRegistrate().push_back("ModPortavy.RevEngPiattello");
    spreadsheet::ApplicazioneInEsecuzione().Calculation(spreadsheet::xlCalculationAutomatic);
}

void RevEngRullino() {
    ModPrincipale::ChiamateRegistrate().push_back("ModPortavy.RevEngRullino");
    spreadsheet::ApplicazioneInEsecuzione().Calculation(spreadsheet::xlCalculationAutomatic);
}

} // namespace ModPortavy
