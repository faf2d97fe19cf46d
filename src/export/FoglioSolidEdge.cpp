// The sheet "Solid Edge" that the computation run fills at its end.
#include "cam/ModPrincipale.h"
#include "export/CelleRisultati.h"
#include "export/ModSolidEdge.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace ModSolidEdge {

namespace {

using namespace CelleRisultati;

// Columns x, y and z of the result table; z 0 writes the number 0.
void CopiaPunti(const spreadsheet::Application& app, long x, long y, long z) {
    const spreadsheet::Worksheet foglio = app.Sheets("Solid Edge");
    foglio.Columns("A:C").ClearContents();
    const spreadsheet::Worksheet calcolo = app.Sheets("Calcolo ");
    for (long r = 1; Pieno(calcolo, r + 10, x); ++r) {
        foglio.Cells(r, 1).Value(calcolo.Cells(r + 8, x).Value());
        foglio.Cells(r, 2).Value(calcolo.Cells(r + 8, y).Value());
        foglio.Cells(r, 3).Value(z ? calcolo.Cells(r + 8, z).Value() : spreadsheet::Valore(0.0));
    }
}

} // namespace

void ScriviFoglioSolidEdge(int16_t TipoCamma, const spreadsheet::Application& App) {
    ModPrincipale::ScriviCellaStato(App, "*");
    App.Calculation(spreadsheet::xlCalculationManual);
    switch (TipoCamma) {
    case 5: CopiaPunti(App, R, S, 0); break;
    case 2:
    case 7:
    case 8: CopiaPunti(App, Q, R, S); break;
    default: break;
    }
    App.Calculation(spreadsheet::xlCalculationAutomatic);
}

} // namespace ModSolidEdge
