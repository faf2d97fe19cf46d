// A CAD recording asked of the host: the add-in's export finds the named CAD
// system, and at the end the recording's record and drawing lie in the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/spreadsheet/Spreadsheet.h"
#include "support/Ambiente.h"
#include "support/Comando.h"

namespace fs = std::filesystem;

namespace {

class CadDallHost : public ::testing::Test {
protected:
    prova::Esito Esegui(const std::string& argomenti) {
        return prova::EseguiComando("ROTAVIA_CONFIG_DIR=" + prova::Argomento(cartella.string()) +
                                    " TMPDIR=" + prova::Argomento(cartella.string()) + " " +
                                    prova::Argomento(ROTAVIA_HOST_EXE) + " " + argomenti + " </dev/null");
    }
    prova::CartellaProvvisoria provvisoria{"rotavia-prova-cad"};
    const fs::path& cartella = *provvisoria;
};

TEST_F(CadDallHost, TheSolidEdgeDiagramIsRecordedIntoTheFolder) {
    ASSERT_EQ(Esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    const fs::path file = cartella / "camma.xlsx";
    {
        auto app = spreadsheet::Application::Nuova();
        spreadsheet::Workbook wb = app.Workbooks().Add();
        spreadsheet::Worksheet calcolo = wb.Worksheets().Add("Calcolo ");
        for (long r = 9; r < 9 + 91; ++r) {
            calcolo.Cells(r, 11).Value(4.0 * (r - 9));
            calcolo.Cells(r, 12).Value(r < 54 ? (r - 9) / 2.0 : 22.0);
        }
        wb.SaveAs(file.string());
    }
    const fs::path registrazione = cartella / "registrazione";
    const prova::Esito r = Esegui("run --workbook " + prova::Argomento(file.string()) +
                                  " --no-save --cad solidedge --cad-record " + prova::Argomento(registrazione.string()) +
                                  " \"SolidEdge: Diagramma delle alzate\"");
    ASSERT_EQ(r.codice, 0) << r.uscita;
    const prova::Esito json = prova::EseguiComando(
        "/usr/bin/python3 -c " +
        prova::Argomento("import json,sys; d=json.load(open(sys.argv[1])); c=d['chiamate']; "
                         "print([x['operazione'] for x in c], c[-1]['argomenti'][0], d['stato']['avviata'])") +
        " " + prova::Argomento((registrazione / "SolidEdge.json").string()));
    EXPECT_EQ(json.uscita,
              "['Documenti', 'AggiungiDocumento', 'Visibile', 'FoglioAttivo', 'Curve', 'AggiungiPerPunti'] 91 True\n");
    std::ifstream in(registrazione / "SolidEdge-Disegno1_Foglio1.svg");
    const std::string svg((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(svg.find("<path"), std::string::npos);
}

TEST_F(CadDallHost, TheOptionsGoTogetherAndNameAKnownSystem) {
    for (const char* argomenti : {"start --cad SolidEdge", "start --cad-record x", "start --cad Nessuno --cad-record x"}) {
        const prova::Esito r = Esegui(argomenti);
        EXPECT_EQ(r.codice, 2) << argomenti << "\n" << r.uscita;
    }
    EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
    // Without a command the host starts; the recording is written even though
    // nothing was drawn.
    const prova::Esito r = Esegui("--cad SolidEdge --cad-record " + prova::Argomento((cartella / "vuota").string()));
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_TRUE(fs::exists(cartella / "vuota" / "SolidEdge.json"));
}

} // namespace
