// Until the macro writers are written, each records its call; the macro file is
// created empty, so that the lines a run appends to it afterwards find it.
#include "cam/ModME10.h"

#include "cam/FileCalcolo.h"
#include "cam/ScrittoriEsterni.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"

namespace ModME10 {

std::string FileMacroME10;
std::string FileLspSolidDesigner;

void ScriviMacroME10(const std::string& Percorso, const std::string& PrimaCella, const std::string& UltimaCella,
                     double Scala, double Offset) {
    ModPrincipale::ChiamateRegistrate().push_back("ModME10.ScriviMacroME10 " + Percorso + " " + PrimaCella + " " +
                                                  UltimaCella + " " + runtime::FormaGenerale(Scala) + " " +
                                                  runtime::FormaGenerale(Offset));
    int n = runtime::NumeroFileLibero();
    ModPrincipale::ApriUscita(n, Percorso);
    runtime::ChiudiFile(n);
}

void ScriviLspSolidDesigner(int16_t& CodiceTipo, const spreadsheet::Valore& Raggio, spreadsheet::Application&) {
    ModPrincipale::ChiamateRegistrate().push_back("ModME10.ScriviLspSolidDesigner " + std::to_string(CodiceTipo) +
                                                  " " + Raggio.ComeTesto());
}

} // namespace ModME10
