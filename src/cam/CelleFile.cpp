// The files that the cells of a run name. The cells that every cam type reads as
// file names are judged by the rule of cell paths before the run deletes, clears
// or writes anything; the others are judged where the types read them, still
// before anything is cleared or written. Whether two outputs take one name, or an
// output the workbook's, is no question for the cells: the run of outputs answers
// it where each output is set aside, by the rule its writer gives it
// (runtime::RegistraAccantonato), so that every file the run writes is compared,
// whatever names it.
#include "cam/CalcoloInterno.h"
#include "cam/ModPrincipale.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "services/ImpostazioniUtente.h"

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
    const ValoreCella b10 = LeggiTenuto(app, "B10");
    if (b10.Vuoto()) return PuntiLinearePredefiniti(app);
    return {PercorsoDaCella(app, "B10", b10.Testo()), "B10"};
}

void MostraUsciteConUnNome(const runtime::UsciteConUnNome& errore) {
    MostraRifiuto(errore.Cartella() ? "Calcolo non eseguito: un file della corsa con il nome della cartella"
                                    : "Calcolo non eseguito: due file della corsa con lo stesso nome",
                  errore.Etichette() + ": " + errore.Percorso());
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
