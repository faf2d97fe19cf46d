// A CAD recording asked of the host: the add-in's export finds the named CAD
// system, and at the end the recording's record and drawing lie in the folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/spreadsheet/Spreadsheet.h"
#include "support/Ambiente.h"
#include "support/Comando.h"

namespace fs = std::filesystem;

namespace {

// The fixture runs the host with the temporary folder as both its settings folder and its
// temporary folder, in an Italian locale and with no input, so registrations and recordings stay
// inside that folder.
class CadDallHost : public ::testing::Test {
protected:
    // Builds a single shell command line. argomenti is appended unquoted, so callers quote paths
    // and spaced names themselves with prova::Argomento. The status and output come back in the
    // Esito.
    prova::Esito Esegui(const std::string& argomenti) {
        return prova::EseguiComando("LC_ALL=it_IT.UTF-8 ROTAVIA_CONFIG_DIR=" + prova::Argomento(cartella.string()) +
                                    " TMPDIR=" + prova::Argomento(cartella.string()) + " " +
                                    prova::Argomento(ROTAVIA_HOST_EXE) + " " + argomenti + " </dev/null");
    }
    // cartella binds to the path held by provvisoria, so provvisoria must stay declared before it,
    // because members are built in declaration order.
    prova::CartellaProvvisoria provvisoria{"rotavia-prova-cad"};
    const fs::path& cartella = *provvisoria;
};

TEST_F(CadDallHost, TheSolidEdgeDiagramIsRecordedIntoTheFolder) {
    // The add-in is registered in this settings folder first, since the run below calls one of its
    // commands.
    ASSERT_EQ(Esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    const fs::path file = cartella / "camma.xlsx";
    {
        auto app = spreadsheet::Application::Nuova();
        spreadsheet::Workbook wb = app.Workbooks().Add();
        spreadsheet::Worksheet calcolo = wb.Worksheets().Add("Calcolo ");
        // Fills rows 9 to 99 (91 rows). Column K runs 0, 4, … 360. Column L rises by 0.5 per row
        // from 0 at row 9 to 22 at row 53, then stays at 22.
        for (long r = 9; r < 9 + 91; ++r) {
            calcolo.Cells(r, 11).Value(4.0 * (r - 9));
            calcolo.Cells(r, 12).Value(r < 54 ? (r - 9) / 2.0 : 22.0);
        }
        wb.SaveAs(file.string());
    }
    const fs::path registrazione = cartella / "registrazione";
    // --no-save leaves the workbook unchanged. The command name is quoted because it holds spaces
    // and a colon.
    const prova::Esito r = Esegui("run --workbook " + prova::Argomento(file.string()) +
                                  " --no-save --cad solidedge --cad-record " + prova::Argomento(registrazione.string()) +
                                  " \"SolidEdge: Diagramma delle alzate\"");
    ASSERT_EQ(r.codice, 0) << r.uscita;
    // Python prints three things from the recording: the operation of each call in order, the
    // first argument of the last call (expected 91, matching the rows written), and the state's
    // started flag.
    const prova::Esito json = prova::EseguiComando(
        "/usr/bin/python3 -c " +
        prova::Argomento("import json,sys; d=json.load(open(sys.argv[1])); c=d['chiamate']; "
                         "print([x['operazione'] for x in c], c[-1]['argomenti'][0], d['stato']['avviata'])") +
        " " + prova::Argomento((registrazione / "SolidEdge.json").string()));
    EXPECT_EQ(json.uscita,
              "['Documenti', 'AggiungiDocumento', 'Visibile', 'FoglioAttivo', 'Curve', 'AggiungiPerPunti'] 91 True\n");
    std::ifstream in(registrazione / "SolidEdge-Disegno1_Foglio1.svg");
    // Reads the whole drawing. A missing file gives an empty string, which fails the check below.
    const std::string svg((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(svg.find("<path"), std::string::npos);
}

TEST_F(CadDallHost, ThePlateCamIsRecordedByAutoCadAndInventor) {
    ASSERT_EQ(Esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    const fs::path file = cartella / "piana.xlsx";
    {
        auto app = spreadsheet::Application::Nuova();
        spreadsheet::Workbook wb = app.Workbooks().Add();
        spreadsheet::Worksheet calcolo = wb.Worksheets().Add("Calcolo ");
        calcolo.Range("A2").Value(5);
        // Fills 361 rows. K holds the degrees 0 to 360, while R and S hold points of a circle of
        // radius 50 around the origin, so the first and last points coincide.
        for (long r = 9; r < 9 + 361; ++r) {
            const double a = (r - 9) * 3.14159265358979 / 180;
            calcolo.Cells(r, 11).Value(double(r - 9));
            calcolo.Cells(r, 18).Value(50 * std::cos(a));
            calcolo.Cells(r, 19).Value(50 * std::sin(a));
        }
        wb.SaveAs(file.string());
    }
    struct Caso {
        const char* sistema;
        const char* comando;
        const char* svg;
        const char* atteso;  // what the record says of the curves, as the script below prints it
    };
    const Caso casi[] = {
        {"AutoCAD", "Autocad: camma piana", "AutoCAD-Sessione1_Disegno1.svg",
         "['Visible', 'Documents', 'Add', 'ModelSpace', 'AddSpline', 'Offset', 'Offset', 'ZoomExtents'] 3\n"},
        {"Inventor", "Inventor: schizzo", "Inventor-Parte1_Schizzo1.svg", "90 True\n"},
    };
    // Each system records into its own subfolder named after it, with a JSON file of the same
    // name.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sistema);
        const fs::path registrazione = cartella / c.sistema;
        const prova::Esito r = Esegui("run --workbook " + prova::Argomento(file.string()) + " --no-save --cad " +
                                      c.sistema + " --cad-record " + prova::Argomento(registrazione.string()) + " " +
                                      prova::Argomento(c.comando));
        ASSERT_EQ(r.codice, 0) << r.uscita;
        // The two records are read differently. For AutoCAD the script prints the call list and
        // the spline count of the first drawing of the first session (3). For Inventor it prints
        // the point count of the first sketch's first curve and its closed flag (90, True).
        const std::string script =
            std::string(c.sistema) == "AutoCAD"
                ? "import json,sys; d=json.load(open(sys.argv[1])); "
                  "print([x['operazione'] for x in d['chiamate']], len(d['stato']['sessioni'][0]['disegni'][0]['spline']))"
                : "import json,sys; d=json.load(open(sys.argv[1])); s=d['stato']['schizzi'][0]['curve'][0]; "
                  "print(len(s['punti']), s['chiusa'])";
        const prova::Esito json = prova::EseguiComando("/usr/bin/python3 -c " + prova::Argomento(script) + " " +
                                                       prova::Argomento((registrazione / (std::string(c.sistema) + ".json")).string()));
        EXPECT_EQ(json.uscita, c.atteso);
        EXPECT_TRUE(fs::exists(registrazione / c.svg));
    }
}

TEST_F(CadDallHost, TheOptionsGoTogetherAndNameAKnownSystem) {
    // Each case must end with status 2: --cad without --cad-record, --cad-record without --cad,
    // and an unknown system.
    for (const char* argomenti : {"start --cad SolidEdge", "start --cad-record x", "start --cad Nessuno --cad-record x"}) {
        const prova::Esito r = Esegui(argomenti);
        EXPECT_EQ(r.codice, 2) << argomenti << "\n" << r.uscita;
    }
    // The refused runs must not create the "x" recording folder in the current directory.
    EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
    // Without a command the host starts; the recording is written even though
    // nothing was drawn.
    const prova::Esito r = Esegui("--cad SolidEdge --cad-record " + prova::Argomento((cartella / "vuota").string()));
    EXPECT_EQ(r.codice, 0) << r.uscita;
    EXPECT_TRUE(fs::exists(cartella / "vuota" / "SolidEdge.json"));
}

} // namespace
