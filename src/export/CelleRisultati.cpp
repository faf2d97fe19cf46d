#include "export/CelleRisultati.h"

#include "cam/ContestoCalcolo.h"
#include "cam/ModPrincipale.h"
#include "platform/runtime/Numeri.h"

namespace CelleRisultati {

bool Pieno(const spreadsheet::Worksheet& foglio, long riga, long colonna) {
    return !ModPrincipale::CellaVuota(foglio.Cells(riga, colonna).Value());
}

double Numero(const spreadsheet::Worksheet& foglio, long riga, long colonna) {
    spreadsheet::Valore v = foglio.Cells(riga, colonna).Value();
    if (v.IsNumero()) return v.Numero();
    // Only a cell that is not a plain number pays for its address.
    return ModPrincipale::ValoreCella(std::move(v), ModPrincipale::Indirizzo(riga, colonna)).Numero();
}

std::string Formato(double v) { return runtime::FormatoNumero(v, "#######0.000"); }

} // namespace CelleRisultati
