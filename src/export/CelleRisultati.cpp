/*
 * Gives the header's result-table helpers their bodies: the emptiness test and the number reading
 * are passed to ModPrincipale, and the number format to the runtime's formatter.
 */
#include "export/CelleRisultati.h"

#include "cam/ContestoCalcolo.h"
#include "cam/ModPrincipale.h"
#include "platform/runtime/Numeri.h"

namespace CelleRisultati {

bool Pieno(const spreadsheet::Worksheet& foglio, long riga, long colonna) {
    return !ModPrincipale::CellaVuota(foglio.Cells(riga, colonna).Value());
}

double Numero(const spreadsheet::Worksheet& foglio, long riga, long colonna) {
    return ModPrincipale::NumeroDellaCella(foglio, riga, colonna);
}

std::string Formato(double v) { return runtime::FormatoNumero(v, "#######0.000"); }

} // namespace CelleRisultati
