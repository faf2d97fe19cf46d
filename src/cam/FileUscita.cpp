// Output files and working files: the output path rule, the extension rule, the
// clearing of the result area, the CAM exchange folder and the status cell.
#include <algorithm>

#include "cam/CalcoloInterno.h"
#include "cam/ModPrincipale.h"
#include "platform/os/ResocontoComando.h"
#include "platform/os/Sistema.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "services/ModWin32.h"

namespace ModPrincipale {
namespace {

std::function<void(const spreadsheet::Valore&)>& Osservatore() {
    static std::function<void(const spreadsheet::Valore&)> osservatore;
    return osservatore;
}

constexpr long PrimaRigaRisultati = 9;
constexpr long PrimaColonnaRisultati = 11;  // K

} // namespace

std::string NomeFileUscita(const std::string& Nome, const std::string& Suffisso) {
    // A workbook never saved has a name without a folder: its files go to the
    // working folder under the whole name.
    if (Nome.find('/') == std::string::npos) return ModWin32::CartellaLavoro + "/" + Nome + Suffisso;
    // Four characters go whatever the extension is ("camma7.xlsx" keeps its dot):
    // every reader of these files builds the same names with the same rule.
    const std::string senzaEstensione = runtime::Sinistra(Nome, static_cast<long>(runtime::Lunghezza(Nome)) - 4);
    if (!ModWin32::CartellaPerUtente) return senzaEstensione + Suffisso;
    return ModWin32::CartellaLavoro + "/" + senzaEstensione.substr(senzaEstensione.rfind('/') + 1) + Suffisso;
}

NomeUscita UscitaDelFoglio(const spreadsheet::Application& App, const std::string& Suffisso) {
    return {NomeFileUscita(App.ActiveWorkbook().FullName(), Suffisso), Suffisso};
}

NomeUscita UscitaDiLavoro(const std::string& Nome) { return {ModWin32::CartellaLavoro + "/" + Nome, Nome}; }

std::string TogliEstensione(const spreadsheet::Valore& Nome) {
    const std::string testo = Nome.ComeTesto();
    const auto punto = testo.rfind('.');
    return punto == std::string::npos ? testo : testo.substr(0, punto);
}

void PulisciCelle(const spreadsheet::Application& Applicazione) {
    const spreadsheet::Worksheet foglio = Applicazione.ActiveSheet();
    const spreadsheet::Range usata = foglio.UsedRange();
    const long ultimaRiga = usata.Row() - 1 + usata.Rows().Count();
    const long ultimaColonna = usata.Column() - 1 + usata.Columns().Count();
    // A used range that ends above the result area or left of it would turn the
    // rectangle back over the input cells: then there is nothing to clear.
    const bool area = ultimaRiga >= PrimaRigaRisultati && ultimaColonna >= PrimaColonnaRisultati;
    spreadsheet::Range risultati;
    if (area) {
        risultati = foglio.Range(foglio.Cells(PrimaRigaRisultati, PrimaColonnaRisultati),
                                 foglio.Cells(ultimaRiga, ultimaColonna));
        risultati.Select();
    }
    ScriviCellaStato(Applicazione, "pulizia celle.");
    if (area) risultati.ClearContents();
    ScriviCellaStato(Applicazione, "pulizia celle..");
    if (area) risultati.Font().ColorIndex(0);
    ScriviCellaStato(Applicazione, "pulizia celle...");
    if (area) risultati.Interior().ColorIndex(spreadsheet::xlColorIndexNone);
}

bool CellaVuota(const spreadsheet::Valore& v) { return v.IsEmpty() || (v.IsTesto() && v.Testo().empty()); }

void PulisciColonne(const spreadsheet::Worksheet& foglio, long PrimaRiga, long PrimaColonna, long UltimaColonna,
                    long RigaFinale) {
    const spreadsheet::Range usata = foglio.UsedRange();
    const long ultimaUsata = usata.Row() - 1 + usata.Rows().Count();
    foglio.Range(foglio.Cells(PrimaRiga, PrimaColonna), foglio.Cells(std::max(RigaFinale, ultimaUsata), UltimaColonna))
        .ClearContents();
}

std::string PercorsoEsprit(const std::string& NomeFile) {
    const std::string cartella = ModWin32::CartellaTemporaneaPrivata();
    switch (os::EsaminaCartellaPrivata(cartella)) {
    case os::StatoCartellaPrivata::Propria: break;
    case os::StatoCartellaPrivata::Assente:
        if (!ModWin32::CreaCartella(cartella) && !os::CartellaEsiste(cartella))
            runtime::Solleva(runtime::ErrPercorsoNonTrovato);
        break;
    default:
        // Someone else holds the name (a link, a file, another user's folder): the
        // user's own fallback, the one the working folder announced when it fell back.
        return ModWin32::CartellaDiRiserva() + "/" + NomeFile;
    }
    return cartella + "/" + NomeFile;
}

NomeUscita UscitaEsprit(const std::string& NomeFile) { return {PercorsoEsprit(NomeFile), NomeFile}; }

void ScriviCellaStato(const spreadsheet::Application& App, const spreadsheet::Valore& Valore) {
    // K6; written once for every row of the table.
    App.Cells(6, 11).Value(Valore);
    if (Osservatore()) Osservatore()(Valore);
    // A host that shows the progress of a long run follows the same markers.
    if (os::StatoOsservato()) os::SegnalaStato(Valore.IsError() ? std::string() : Valore.ComeTesto());
}

void OsservaCellaStato(std::function<void(const spreadsheet::Valore&)> osservatore) {
    Osservatore() = std::move(osservatore);
}

} // namespace ModPrincipale
