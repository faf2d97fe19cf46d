// The command "SolidEdge: Diagramma delle alzate".
#include <vector>

#include "export/CelleRisultati.h"
#include "export/ModSolidEdge.h"
#include "platform/cad/SolidEdge.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "services/ModWin32.h"

namespace ModSolidEdge {

namespace {

using namespace CelleRisultati;
namespace se = cad::solidedge;

// The running Solid Edge's active document, or a new drawing in a Solid Edge
// started now. Every failure is ignored: the drawing then stays Nothing and the
// first use of it fails.
se::Documento Disegno() {
    runtime::ErroriIgnorati ignora;
    se::Applicazione app;
    se::Documento disegno;
    if (ignora([&] { app = se::ApplicazioneInEsecuzione(); })) {
        ignora([&] { disegno = app.DocumentoAttivo(); });
        return disegno;
    }
    ignora.Clear();
    ignora([&] { app = se::CreaApplicazione(); });
    ignora([&] { disegno = app.Documenti().Aggiungi(se::TipoDisegno); });
    ignora([&] { app.Visibile(true); });
    return disegno;
}

// The result table of the sheet, in metres, x at 2i and y at 2i + 1; the number of
// points in *punti. A point beyond the buffer raises 9.
std::vector<double> PuntiDelDiagramma(const spreadsheet::Worksheet& foglio, int32_t* punti) {
    std::vector<double> buffer(2 * static_cast<std::size_t>(PuntiMassimi), 0.0);
    int32_t i = 0;
    for (; RigaInUso(foglio, i + PrimaRiga); ++i) {
        if (i >= PuntiMassimi) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
        buffer[2 * i] = Numero(foglio, i + PrimaRiga, K) / 1000;
        buffer[2 * i + 1] = Numero(foglio, i + PrimaRiga, L) / 1000;
    }
    *punti = i;
    return buffer;
}

} // namespace

void EsportaSolidEdge() {
    const se::Documento disegno = Disegno();
    try {
        const se::CollezioneCurve curve = disegno.FoglioAttivo().Curve();
        const spreadsheet::Application excel = spreadsheet::ApplicazioneInEsecuzione();
        excel.Sheets("Calcolo ").Select();
        int32_t punti = 0;
        const std::vector<double> buffer = PuntiDelDiagramma(excel.ActiveSheet(), &punti);
        curve.AggiungiPerPunti(punti, buffer);
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

} // namespace ModSolidEdge
