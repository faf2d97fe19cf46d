/*
 * Helpers the thinkdesign cam builders share: finding or starting thinkdesign, opening a document
 * and taking it as its curve, profile and modelling interfaces, reaching the computation sheet and
 * reading its cells, and making the point, direction, parameter and length objects the modelling
 * calls take. Every helper except ContaRighe and Cella runs each step through the caller's
 * ErroriIgnorati. A failed step therefore leaves its object as it was, and the next step still
 * runs.
 */
#include "export/ModThink3.h"
#include "export/Think3Interno.h"

#include "cam/ModPrincipale.h"
#include "platform/os/Orologio.h"
#include "platform/ui/Form.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModThink3::interno {

using namespace cad::thinkdesign;

Applicazione ApplicazioneThinkDesign(runtime::ErroriIgnorati& ignora) {
    Applicazione app;
    // A thinkdesign that is already running is returned at once, without the visible and
    // interactive steps or the wait.
    ignora([&] { app = ApplicazioneInEsecuzione(); });
    if (app) return app;
    ignora([&] { app = CreaApplicazione(); });
    ignora([&] { app.Visible(true); });
    ignora([&] { app.Interactive(true); });
    // Elapsed time, so the wait also ends across midnight; a clock put back starts
    // the count again rather than waiting for it to catch up.
    os::Istante inizio = os::OraLocale();
    // Busy wait that calls DoEvents on each pass so the host keeps handling messages; it ends only
    // once more than AttesaAvvio seconds have passed since inizio.
    for (;;) {
        const os::Istante ora = os::OraLocale();
        const double trascorsi = os::SecondiTrascorsi(inizio, ora);
        if (trascorsi > AttesaAvvio) break;
        if (trascorsi < 0) inizio = ora;
        ui::DoEvents();
    }
    return app;
}

DocumentoThink NuovoDocumento(runtime::ErroriIgnorati& ignora, const Applicazione& app) {
    DocumentoThink d;
    Documenti documenti;
    ignora([&] { documenti = app.Documents(); });
    ignora([&] { d.documento = documenti.Nuovo(); });
    ignora([&] { d.documento.Attivo(true); });
    // The three interfaces are the one new document cast through Come, so curves, profiles and
    // solids all land in that document.
    ignora([&] { d.curve = Come<FabbricaCurve>(d.documento); });
    ignora([&] { d.profili = Come<CostruttoreProfili>(d.documento); });
    ignora([&] { d.modellatore = Come<Modellatore>(d.documento); });
    return d;
}

spreadsheet::Application FoglioCalcolo(runtime::ErroriIgnorati& ignora) {
    spreadsheet::Application xl;
    ignora([&] { xl = spreadsheet::ApplicazioneInEsecuzione(); });
    // Selecting the sheet matters: Leggi, ContaRighe and Cella all read whatever sheet is active.
    ignora([&] { xl.ActiveWorkbook().Sheets("Calcolo ").Select(); });
    return xl;
}

void Leggi(runtime::ErroriIgnorati& ignora, const spreadsheet::Application& xl, const std::string& cella,
           double& valore) {
    ignora([&] { valore = xl.ActiveSheet().Range(cella).Value().ComeNumero(); });
}

long ContaRighe(const spreadsheet::Application& xl) {
    long n = 0;
    // Counts down column 11 (K) from row 9. For example, K9 to K12 filled and K13 empty gives 4. A
    // failed read ends the count with the rows found so far.
    try {
        while (!ModPrincipale::CellaVuota(xl.ActiveSheet().Cells(9 + n, 11).Value())) ++n;
    } catch (const runtime::ErroreRuntime&) {
    }
    return n;
}

double Cella(const spreadsheet::Application& xl, long riga, long colonna) {
    // Not wrapped in ignora: callers put it inside their own ignora, so a failed read skips the
    // whole statement around it.
    return xl.ActiveSheet().Cells(riga, colonna).Value().ComeNumero();
}

Punto NuovoPuntoIn(runtime::ErroriIgnorati& ignora, double x, double y, double z) {
    Punto p;
    ignora([&] { p = NuovoPunto(); });
    ignora([&] { p.Set(x, y, z, 0.001); });
    return p;
}

Direzione NuovaDirezioneIn(runtime::ErroriIgnorati& ignora, double x, double y, double z) {
    Direzione d;
    ignora([&] { d = NuovaDirezione(); });
    ignora([&] { d.Imposta(x, y, z, 0.1); });
    return d;
}

Parametro NuovoParametroIn(runtime::ErroriIgnorati& ignora, double valore) {
    Parametro p;
    ignora([&] { p = NuovoParametro(); });
    ignora([&] { p.Valore(valore); });
    return p;
}

Lunghezza NuovaLunghezzaIn(runtime::ErroriIgnorati& ignora, double valore) {
    Lunghezza l;
    ignora([&] { l = NuovaLunghezza(); });
    ignora([&] { l.LengthSize(valore); });
    return l;
}

Lunghezza NuovoSpessoreIn(runtime::ErroriIgnorati& ignora, double valore) {
    Lunghezza l;
    ignora([&] { l = NuovaLunghezza(); });
    ignora([&] { l.Valore(valore); });
    return l;
}

// Whatever stile the caller passes is combined with vbOKOnly.
void Avviso(const std::string& italiano, int stile) { ui::MsgBox(ModLingua::Traduci(italiano), stile | ui::vbOKOnly); }

} // namespace ModThink3::interno
