// Reverse engineering: the motion of a follower read back from a given cam,
// angle by angle. The flat-faced follower works inside the workbook (the cam's
// profile projected on the face's direction, reduced by the template's formula
// in O6); the roller follower drives the designer's SolidWorks sketch.
//
// Both run inside the main computation, whose error exit reports whatever they
// raise: the results written so far stay where they are.
#include "cam/ModPortavy.h"

#include <cmath>

#include "cam/CalcoloInterno.h"
#include "cam/ModPrincipale.h"
#include "laws/ModLeggi.h"
#include "platform/cad/SolidWorks.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace ModPortavy {

namespace {

constexpr long PrimaRiga = 10;
// The rows that a run clears at least, whatever the sheet holds.
constexpr long UltimaRigaPulita = 1000;
constexpr long B = 2, D = 4, H = 8, L = 12, M = 13, O = 15;

bool Vuota(const spreadsheet::Worksheet& foglio, long riga, long colonna) {
    return ModPrincipale::CellaVuota(foglio.Cells(riga, colonna).Value());
}

void PulisciColonna(const spreadsheet::Worksheet& foglio, long colonna) {
    ModPrincipale::PulisciColonne(foglio, PrimaRiga, colonna, colonna, UltimaRigaPulita);
}

// The sketch of the designer's model that the roller run drives, and its dimensions.
constexpr const char* Schizzo = "Schizzo";
// Degrees to the sketch's radians. The roller run has always converted with
// 3.1415 in place of pi; the designer's results rest on it.
double RadiantiDelloSchizzo(double gradi) { return gradi / 180 * 3.1415; }

} // namespace

void RevEngPiattello() {
    const spreadsheet::Application app = spreadsheet::ApplicazioneInEsecuzione();
    app.ActiveWorkbook().Sheets("Calcolo ").Select();
    // From here every write is followed by the workbook, so O6 is current when read.
    app.Calculation(spreadsheet::xlCalculationAutomatic);
    const double fase = ModPrincipale::LeggiNumero(app, "P2");

    const spreadsheet::Worksheet foglio = app.ActiveSheet();
    PulisciColonna(foglio, D);
    PulisciColonna(foglio, O);
    foglio.Range("D10").Select();

    const spreadsheet::Range riduzione = foglio.Range("O6");
    for (long a = PrimaRiga; !Vuota(foglio, a, B); ++a) {
        const double angolo = ModPrincipale::NumeroDellaCella(foglio, a, B);
        // The whole profile, projected on the face's direction for this angle.
        for (long h = PrimaRiga; !Vuota(foglio, h, H); ++h) {
            const double raggio = ModPrincipale::NumeroDellaCella(foglio, h, M);
            const double polare = ModPrincipale::NumeroDellaCella(foglio, h, L);
            const double proiezione = raggio * std::cos(ModLeggi::PiGreco * (fase - polare + angolo) / 180);
            foglio.Cells(h, O).Value(runtime::Controllato(proiezione));
        }
        foglio.Cells(a, D).Value(riduzione.Value());
    }

    PulisciColonna(foglio, O);
    foglio.Range("D10").Select();
    app.Calculation(spreadsheet::xlCalculationAutomatic);
}

void RevEngRullino() {
    const spreadsheet::Application app = spreadsheet::ApplicazioneInEsecuzione();
    const cad::solidworks::Applicazione solidWorks = cad::solidworks::CreaApplicazione();
    const cad::solidworks::Documento documento = solidWorks.ActiveDoc();
    solidWorks.ActiveDoc().ActiveView().FrameState(1);
    documento.Extension().SelectByID2(Schizzo, "SKETCH", 0, 0, 0, false, 0, cad::Argomento(), 0);
    documento.ActivateSelectedFeature();

    const double fase = ModPrincipale::LeggiNumero(app, "P2");
    documento.Parameter("fasatura@Schizzo").SystemValue(RadiantiDelloSchizzo(fase));
    documento.EditRebuild3();
    documento.ClearSelection2(true);

    const spreadsheet::Worksheet foglio = app.ActiveSheet();
    PulisciColonna(foglio, D);
    foglio.Range("D10").Select();

    // Calculation stays manual, as the computation left it, until the end.
    const spreadsheet::Range inCorso = foglio.Range("O10");
    for (long g = PrimaRiga; !Vuota(foglio, g, B); ++g) {
        const spreadsheet::Valore angolo = foglio.Cells(g, B).Value();
        const double gradi = ModPrincipale::NumeroDellaCella(foglio, g, B);
        documento.Parameter("thetav@Schizzo").SystemValue(RadiantiDelloSchizzo(gradi));
        documento.EditRebuild3();
        documento.ClearSelection2(true);
        const double hv = documento.Parameter("hv@Schizzo").SystemValue();
        const double base = documento.Parameter("Dbase@Schizzo").SystemValue();
        const double rullino = documento.Parameter("RaggioRullino@Schizzo").SystemValue();
        const double alzata = runtime::Controllato(1000 * (hv - base / 2 - rullino));
        inCorso.Value(angolo);
        foglio.Cells(g, D).Value(alzata);
    }

    inCorso.Value("");
    app.Calculation(spreadsheet::xlCalculationAutomatic);
}

} // namespace ModPortavy
