// The files that the cells of a run name. The cells that every cam type reads as
// file names are judged by the rule of cell paths before the run deletes, clears
// or writes anything; the others are judged where the types read them, still
// before anything is cleared or written. Whether two outputs take one name, or an
// output the workbook's, is no question for the cells: the run of outputs answers
// it where each output is set aside, by the rule its writer gives it
// (runtime::RegistraAccantonato), so that every file the run writes is compared,
// whatever names it.
#include <algorithm>
#include <string_view>

#include "cam/CalcoloInterno.h"
#include "cam/CelleOpzione.h"
#include "cam/ModPrincipale.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "services/ImpostazioniUtente.h"
#include "services/ModLingua.h"

namespace ModPrincipale {

NomeUscita ProgrammaNCPredefinito(const spreadsheet::Application& app) {
    const bool dat = ImpostazioniUtente::VarianteCliente == ImpostazioniUtente::Variante::Fenwaldo;
    return {NomeFileUscita(app.ActiveWorkbook().FullName(), dat ? ".nc.dat" : ".nc"), "B12"};
}

NomeUscita DxfPredefinito(const spreadsheet::Application& app) {
    return {NomeFileUscita(app.ActiveWorkbook().FullName(), ".dxf"), "B11"};
}

NomeUscita PuntiLinearePredefiniti(const spreadsheet::Application& app) {
    return {NomeFileUscita(app.ActiveWorkbook().FullName(), ".txt"), "B10"};
}

NomeUscita NomeProgrammaNC(const spreadsheet::Application& app) {
    const std::string nome = LeggiPercorso(app, "B12");
    if (!nome.empty()) return {nome, "B12"};
    return ProgrammaNCPredefinito(app);
}

NomeUscita NomeDxf(const spreadsheet::Application& app) {
    const std::string nome = LeggiPercorso(app, "B11");
    return nome.empty() ? DxfPredefinito(app) : NomeUscita{nome, "B11"};
}

NomeUscita NomePuntiLineare(const spreadsheet::Application& app) {
    const std::string nome = LeggiPercorso(app, "B10");
    return nome.empty() ? PuntiLinearePredefiniti(app) : NomeUscita{nome, "B10"};
}

namespace {

// A rule as the box shows it. The rule of a cell with a default name ("B11",
// also continued by a suffix, "B12 + _sup") names the file by the cell's text, or
// by that default when the cell is empty, which the box says: the cell holds
// nothing to change.
std::string RegolaMostrata(const spreadsheet::Worksheet& foglio, const std::string& regola) {
    for (const char* cella : {"B10", "B11", "B12"}) {
        const std::string_view resto = std::string_view(regola).substr(std::min<std::size_t>(3, regola.size()));
        if (!regola.starts_with(cella) || !(resto.empty() || resto.starts_with(" + "))) continue;
        if (!foglio || !TestoVuoto(foglio.Range(cella).Value())) return regola;
        return cella + (" (" + ModLingua::Traduci("cella vuota: nome predefinito") + ")") + std::string(resto);
    }
    return regola;
}

} // namespace

void MostraUsciteConUnNome(const spreadsheet::Worksheet& foglio, const runtime::UsciteConUnNome& errore) {
    std::string regole = RegolaMostrata(foglio, errore.Prima());
    if (!errore.Seconda().empty()) regole += ", " + RegolaMostrata(foglio, errore.Seconda());
    MostraRifiuto(errore.Cartella() ? "Calcolo non eseguito: un file della corsa con il nome della cartella"
                                    : "Calcolo non eseguito: due file della corsa con lo stesso nome",
                  regole + ": " + errore.Percorso());
}

void ControllaCelleFile(const spreadsheet::Application& app) {
    // In the order the run reads them; the header and footer are judged by their
    // names alone, by the same rule as the outputs'.
    NomeProgrammaNC(app);
    LeggiPercorsoTenuto(app, "B14");
    LeggiPercorsoTenuto(app, "B15");
    NomeDxf(app);
}

} // namespace ModPrincipale
