// A Camlinks/Motion file imported from the host: "Leggi di moto" with a file of
// answers that imports a tag file and presses OK; the saved workbook read back
// by an independent reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/spreadsheet/Spreadsheet.h"
#include "HostInCartella.h"
#include "support/Ambiente.h"
#include "support/Comando.h"
#include "support/Openpyxl.h"

namespace fs = std::filesystem;

namespace {

TEST(ImportazioneDallHost, FileDiTagNellaCartella) {
    prova::CartellaProvvisoria provvisoria{"rotavia-prova-importazione-host"};
    const fs::path& cartella = *provvisoria;
    const auto esegui = [&](const std::string& argomenti) { return prova::EseguiHost(cartella, argomenti); };
    ASSERT_EQ(esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    // A plate cam whose law table holds one segment, which the import replaces.
    const fs::path file = cartella / "cam.xlsx";
    prova::SalvaCammaConUnTratto(file, 360, 0, "sosta", "");
    const fs::path risposte = cartella / "import.txt";
    std::ofstream(risposte) << "# Import the tag file, then OK.\n"
                            << "file " << ROTAVIA_FIXTURES << "/editor/moto.shp\n"
                            << "form FormLeggi\nclick Command10\nclick Command3\n";
    const prova::Esito r = esegui("run --workbook " + prova::Argomento(file.string()) + " --answers " +
                                  prova::Argomento(risposte.string()) + " --lang it \"Leggi di moto\"");
    ASSERT_EQ(r.codice, 0) << r.uscita;
    const struct {
        const char* cella;
        const char* valore;
    } attese[] = {
        {"C27", "90"},       {"D27", "30"},       {"E27", "cicloide"},
        {"F27", "0.3-0.8"},  {"C28", "90"},       {"E28", "sosta"},
        {"D29", "-30"},      {"E29", "armonica"}, {"F29", "0.25-1"},
        {"E30", "polin. con condizioni su V,A,J"}, {"F30", "0,0,0,0.5,0.2,A"},
        {"E31", "None"},
    };
    for (const auto& a : attese)
        EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", a.cella), a.valore) << a.cella;
}

} // namespace
