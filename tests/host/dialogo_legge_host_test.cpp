// A law dialog as a user drives it from the host: "Leggi di moto" with a file
// of answers that opens a segment's dialog, changes it and confirms; the saved
// workbook read back by an independent reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/spreadsheet/Spreadsheet.h"
#include "HostInCartella.h"
#include "support/Ambiente.h"
#include "support/Comando.h"
#include "support/Openpyxl.h"

namespace fs = std::filesystem;

namespace {

TEST(DialogoLeggeDallHost, LeggiDiMotoConIlDialogoDelTratto) {
    prova::CartellaProvvisoria provvisoria{"rotavia-prova-dialogo-legge"};
    const fs::path& cartella = *provvisoria;
    const auto esegui = [&](const std::string& argomenti) { return prova::EseguiHost(cartella, argomenti); };
    ASSERT_EQ(esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    // A plate cam whose law table holds one segment of the law "Dudley".
    const fs::path file = cartella / "camma.xlsx";
    prova::SalvaCammaConUnTratto(file, 90, 10, "Dudley", "10|1");
    const std::string risposte = std::string(ROTAVIA_FIXTURES) + "/lawdialogs/dudley.txt";
    const prova::Esito r = esegui("run --workbook " + prova::Argomento(file.string()) + " --answers " +
                                  prova::Argomento(risposte) + " --lang it \"Leggi di moto\"");
    // The dialog's answers are carried out, the editor's OK writes the row and
    // the motion is sampled with the parameters as the sheet keeps them: the
    // command ends normally and the workbook is saved.
    ASSERT_EQ(r.codice, 0) << r.uscita;
    EXPECT_EQ(r.uscita.find("Error #:"), std::string::npos) << r.uscita;
    EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "F27"), " 8|0");
    EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "E27"), "Dudley");
}

} // namespace
