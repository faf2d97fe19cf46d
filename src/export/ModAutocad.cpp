/*
 * Draws a plate cam's pitch curve as a spline in a new, visible AutoCAD drawing, then offsets it
 * once to each side. Points come from the sheet found by FoglioCalcolo as x, y, 0 triples, one
 * from every third result row. The first point gives both end tangents. Any runtime error ends the
 * export with a single translated message.
 */
#include "export/ModAutocad.h"

#include <vector>

#include "export/CelleRisultati.h"
#include "export/SolidWorksComune.h"
#include "platform/cad/AutoCad.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModAutocad {

namespace {

namespace acad = cad::autocad;
using CelleRisultati::K;
using CelleRisultati::Numero;
using CelleRisultati::PrimaRiga;
using CelleRisultati::R;
using CelleRisultati::S;

// Every third row of the result table is a fit point.
constexpr long PassoRighe = 3;
constexpr double ScostamentoPredefinito = 2;

// An element of the fit points; 9 past their end, as for an empty table.
double Elemento(const std::vector<double>& punti, std::size_t i) {
    // With an empty table punti has size 0, so asking for element 1 raises 9 instead of reading
    // past the end.
    if (i >= punti.size()) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    return punti[i];
}

std::vector<double> PuntiDiAdattamento(const spreadsheet::Worksheet& foglio) {
    long n = 0;
    while (CelleRisultati::RigaInUso(foglio, PrimaRiga + n)) n += PassoRighe;
    std::vector<double> punti(static_cast<std::size_t>(n));
    for (long r = 0; r < n; r += PassoRighe) {
        punti[r] = Numero(foglio, PrimaRiga + r, R);
        punti[r + 1] = Numero(foglio, PrimaRiga + r, S);
        punti[r + 2] = 0;
    }
    return punti;
}

} // namespace

void EsportaAutocad() {
    try {
        const acad::Applicazione autocad = acad::CreaApplicazione();
        autocad.Visible(true);
        const acad::Disegno disegno = autocad.Documents().Add();

        spreadsheet::Application excel;
        const spreadsheet::Worksheet foglio = ModSolidWorks::Comune::FoglioCalcolo(excel);
        const std::vector<double> punti = PuntiDiAdattamento(foglio);
        // Square to the radius of the first point, at both ends.
        const std::vector<double> tangente{Elemento(punti, 1), -Elemento(punti, 0), 0};
        const acad::Spline spline = disegno.ModelSpace().AddSpline(punti, tangente, tangente);

        const spreadsheet::Valore raggio = foglio.Range("H13").Value();
        double distanza = raggio.IsEmpty() ? 0 : raggio.ComeNumero();
        if (distanza == 0) distanza = ScostamentoPredefinito;
        // One offset at +d and one at -d give the two curves on either side of the pitch curve.
        spline.Offset(distanza);
        spline.Offset(-distanza);
        autocad.ZoomExtents();
    } catch (const runtime::ErroreRuntime&) {
        ui::MsgBox(ModLingua::Traduci("Impossibile esportare su Autocad"), ui::vbExclamation);
    }
}

} // namespace ModAutocad
