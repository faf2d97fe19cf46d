// The feed screw as a user computes it from the host: a workbook made from the
// screw template, "Ricalcola Excel", the point file beside the workbook and the
// points in the saved workbook.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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
    // x, y, z at z = -10, 0, 50, 110 and 120: the helix has made the turns of
    // dz / p(z) from z = 0, 10 ln(p / 10) in the variable zone (10 ln 2 at its end),
    // then one for every 20 mm.
    const auto punto = [](long riga, double giri, double z) {
        const double a = 2 * 3.14159265358979 * giri;
        return std::array<double, 4>{double(riga), 40 * std::cos(a), 40 * std::sin(a), z};
    };
    const double zona = 10 * std::log(2.0);
    const std::array<double, 4> righe[] = {punto(6, -1, -10), punto(16, 0, 0), punto(66, 10 * std::log(1.5), 50),
                                           punto(126, zona + 0.5, 110), punto(136, zona + 1, 120)};
    for (const auto& [rigaLetta, x, y, z] : righe) {
        const double riga = rigaLetta;
        SCOPED_TRACE(riga);
        const auto numero = [&](const char* colonna) {
            return std::stod(
                prova::CellaDaOpenpyxl(file.string(), "Calcolo ", colonna + std::to_string(static_cast<long>(riga))));
        };
        EXPECT_NEAR(numero("M"), x, 1e-9);
        EXPECT_NEAR(numero("N"), y, 1e-9);
        EXPECT_EQ(numero("O"), z);
    }
    EXPECT_EQ(prova::CellaDaOpenpyxl(file.string(), "Calcolo ", "O137"), "None");
}

} // namespace
