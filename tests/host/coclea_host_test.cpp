// The feed screw as a user computes it from the host: a workbook made from the
// screw template, "Ricalcola Excel", the point file beside the workbook and the
// points in the saved workbook.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/spreadsheet/Spreadsheet.h"
#include "HostInCartella.h"
#include "support/Ambiente.h"
#include "support/Comando.h"
#include "support/Openpyxl.h"

namespace fs = std::filesystem;

namespace {

TEST(CocleaDallHost, RicalcolaScriveIlFileDeiPuntiEIPuntiNellaCartella) {
    prova::CartellaProvvisoria provvisoria{"rotavia-prova-coclea"};
    const fs::path& cartella = *provvisoria;
    const auto esegui = [&](const std::string& argomenti) { return prova::EseguiHost(cartella, argomenti); };
    ASSERT_EQ(esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    const fs::path file = cartella / "screw.xlsx";
    {
        auto app = spreadsheet::Application::Nuova();
        app.Workbooks().Add(std::string(ROTAVIA_MODELLI_XLTX) + "/cocleaPV.xltx").SaveAs(file.string());
    }
    const fs::path risposte = cartella / "risposte.txt";
    std::ofstream(risposte) << "# the closing message is answered with OK\n";

    const prova::Esito r = esegui("run --workbook " + prova::Argomento(file.string()) + " --answers " +
                                  prova::Argomento(risposte.string()) + " \"Ricalcola Excel\"");
    ASSERT_EQ(r.codice, 0) << r.uscita;

    // The template's worked example: 131 points from z = -10 to z = 120 on a helix of radius 40.
    // The output path rule takes four characters off "screw.xlsx": the dot stays.
    std::ifstream punti(cartella / "screw._coclea_VISI.TXT", std::ios::binary);
    const std::string testo((std::istreambuf_iterator<char>(punti)), {});
    EXPECT_TRUE(testo.starts_with(" 130 \r\n")) << testo.substr(0, 40);
    EXPECT_EQ(std::count(testo.begin(), testo.end(), '\n'), 132);
    // x, y, z at z = -10, 0, 50 (120 degrees past the turns), 110 (180 degrees) and 120.
    const struct { long riga; double x, y, z; } righe[] = {
        {6, 40, 0, -10}, {16, 40, 0, 0}, {66, -20, 34.64101615137754, 50}, {126, -40, 0, 110}, {136, 40, 0, 120}};
    for (const auto& r : righe) {
        SCOPED_TRACE(r.riga);
        const auto numero = [&](const char* colonna) {
            return std::stod(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", colonna + std::to_string(r.riga)));
        };
        EXPECT_NEAR(numero("M"), r.x, 1e-9);
        EXPECT_NEAR(numero("N"), r.y, 1e-9);
        EXPECT_EQ(numero("O"), r.z);
    }
    EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "O137"), "None");
}

} // namespace
