/*
 * Writes the Esprit point files from the result table of the active sheet, one "x y 0.0" line per
 * row with x and y put through Formato. Each writer writes "=" into the status cell before it
 * starts and "\" after it ends. Each file is opened, filled and closed before the next one is
 * opened.
 */
#include "export/ModEsprit.h"

#include "cam/FileCalcolo.h"
#include "cam/ModPrincipale.h"
#include "export/CelleRisultati.h"
#include "platform/runtime/FileTesto.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace ModEsprit {

namespace {

using namespace CelleRisultati;

// A point in the plane of the CAM system: z is always written as the text 0.0.
std::string RigaPunto(double x, double y) { return Formato(x) + " " + Formato(y) + " 0.0"; }

} // namespace

void ScriviFileEsprit(const spreadsheet::Application& app) {
    ModPrincipale::ScriviCellaStato(app, "=");
    const spreadsheet::Worksheet foglio = app.ActiveSheet();
    struct Profilo {
        const char* file;
        long x, y;
    };
    // Each profile names its file and its two source columns; all three are written by the same
    // loop.
    for (const Profilo& p : {Profilo{"esprit_centro.txt", R, S}, Profilo{"esprit_interno.txt", T, U},
                             Profilo{"esprit_esterno.txt", V, W}}) {
        const int n = ModPrincipale::ApriUscita(ModPrincipale::UscitaEsprit(p.file));
        // The test looks two rows ahead. If K is filled up to row 20, rows 9 to 18 are written.
        for (long r = PrimaRiga; RigaInUso(foglio, r + 2); ++r)
            runtime::StampaRiga(n, RigaPunto(Numero(foglio, r, p.x), Numero(foglio, r, p.y)));
        runtime::ChiudiFile(n);
    }
    ModPrincipale::ScriviCellaStato(app, "\\");
}

void ScriviFileEspritSviluppo(spreadsheet::Application& app) {
    ModPrincipale::ScriviCellaStato(app, "=");
    const spreadsheet::Worksheet foglio = app.ActiveSheet();
    const int n = ModPrincipale::ApriUscita(ModPrincipale::UscitaEsprit("esprit_sviluppo.txt"));
    // The first line holds H12 alone; the point lines follow it.
    runtime::StampaRiga(n, Formato(ModPrincipale::LeggiNumero(app, "H12")));
    for (long r = PrimaRiga; RigaInUso(foglio, r); ++r)
        runtime::StampaRiga(n, RigaPunto(Numero(foglio, r, T), Numero(foglio, r, S)));
    runtime::ChiudiFile(n);
    ModPrincipale::ScriviCellaStato(app, "\\");
}

} // namespace ModEsprit
