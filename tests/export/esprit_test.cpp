// The Esprit point files: fixed names in the private temporary folder, "x y 0.0"
// lines with CR LF, the last two rows of a plate cam's table left out.
#include "export/AiutoEsportazione.h"

#include "export/ModEsprit.h"
#include "support/NumeroErrore.h"

namespace {

using prova::RigaTabella;
namespace fs = std::filesystem;

const std::vector<std::string> Profili = {"esprit_centro.txt", "esprit_interno.txt", "esprit_esterno.txt"};

// Values that show the format: the example of the files' description (41.25 and
// -3.5), rounding half away from zero, a value that rounds to zero without a minus,
// eight integer digits, a text that reads as a number and an empty cell (0).
const std::vector<RigaTabella> TabellaPiana = {
    {{11, 0.0}, {18, 41.25}, {19, -3.5}, {20, 31.25}, {21, -2.5}, {22, 51.25}, {23, -4.5}},
    {{11, 10.0}, {18, -0.0004}, {19, 0.0005}, {20, 2.0045}, {21, "7.5"}, {22, 12345678.9}},
    {{11, 20.0}, {18, -1.0}, {19, 2.25}, {20, 3.125}, {21, -4.0625}, {22, 5.5}, {23, 6.0}},
    {{11, 30.0}, {18, 100.0}, {19, -100.0}, {20, 0.1}, {21, 0.2}, {22, 0.3}, {23, 0.4}},
    {{11, 40.0}, {18, 9.0}, {19, 9.0}, {20, 9.0}, {21, 9.0}, {22, 9.0}, {23, 9.0}},
    {{11, 50.0}, {18, 8.0}, {19, 8.0}, {20, 8.0}, {21, 8.0}, {22, 8.0}, {23, 8.0}},
};

using Esprit = prova::ProvaEsportazione;

TEST_F(Esprit, ProfileFilesOfAPlateCamAreGolden) {
    ScriviRisultati(FoglioDiCalcolo(5), TabellaPiana);
    ModEsprit::ScriviFileEsprit(app);
    for (const std::string& nome : Profili) {
        SCOPED_TRACE(nome);
        const std::string scritto = prova::LeggiFile(Temporaneo(nome));
        EXPECT_EQ(scritto, Atteso(nome, scritto));
        // Six rows give four lines: the last two rows are left out.
        EXPECT_EQ(prova::DividiRighe(scritto).size(), 4u);
    }
    EXPECT_TRUE(prova::LeggiFile(Temporaneo("esprit_centro.txt")).starts_with("41.250 -3.500 0.0\r\n"));
    EXPECT_EQ(stato, (std::vector<std::string>{"=", "\\"}));
}

TEST_F(Esprit, RowsWrittenStopTwoRowsBeforeTheEndOfTheTable) {
    struct Caso { long righe; std::size_t linee; };
    for (const Caso c : {Caso{0, 0}, Caso{1, 0}, Caso{2, 0}, Caso{3, 1}, Caso{4, 2}, Caso{7, 5}}) {
        SCOPED_TRACE(c.righe);
        ScriviRisultati(FoglioDiCalcolo(5), Tabella(c.righe, {18, 19, 20, 21, 22, 23},
                                                    [](long i, long colonna) { return i * 100.0 + colonna; }));
        ModEsprit::ScriviFileEsprit(app);
        for (const std::string& nome : Profili) {
            const std::vector<std::string> linee = prova::DividiRighe(prova::LeggiFile(Temporaneo(nome)));
            ASSERT_EQ(linee.size(), c.linee) << nome;
            for (std::size_t i = 0; i < linee.size(); ++i) EXPECT_TRUE(linee[i].ends_with(".000 0.0\r")) << linee[i];
        }
        // Row 9's pitch point, when written, comes first.
        if (c.linee) {
            EXPECT_TRUE(prova::LeggiFile(Temporaneo("esprit_centro.txt")).starts_with("18.000 19.000 0.0\r\n"));
        }
    }
}

TEST_F(Esprit, AShorterRunLeavesNoLineOfTheLongerOne) {
    spreadsheet::Worksheet foglio = FoglioDiCalcolo(5);
    const auto valore = [](long i, long colonna) { return i + colonna / 100.0; };
    ScriviRisultati(foglio, Tabella(8, {18, 19, 20, 21, 22, 23}, valore));
    ModEsprit::ScriviFileEsprit(app);
    foglio.Range("K13:W20").ClearContents();
    ModEsprit::ScriviFileEsprit(app);
    for (const std::string& nome : Profili)
        EXPECT_EQ(prova::DividiRighe(prova::LeggiFile(Temporaneo(nome))).size(), 2u) << nome;
}

TEST_F(Esprit, ALinkAtAFileNameIsNotFollowed) {
    const std::string altrui = Percorso("altrui.txt");
    prova::ScriviFile(altrui, "non toccare");
    ModPrincipale::PercorsoEsprit("esprit_centro.txt");  // the folder exists
    fs::create_symlink(altrui, Temporaneo("esprit_centro.txt"));
    ScriviRisultati(FoglioDiCalcolo(5), Tabella(4, {18, 19, 20, 21, 22, 23}, [](long, long) { return 1.0; }));
    // The file replaces the link; the file it pointed to stays as it was.
    EXPECT_EQ(prova::NumeroErrore([&] { ModEsprit::ScriviFileEsprit(app); }), 0);
    EXPECT_EQ(prova::LeggiFile(altrui), "non toccare");
    EXPECT_FALSE(fs::is_symlink(Temporaneo("esprit_centro.txt")));
    EXPECT_TRUE(fs::exists(Temporaneo("esprit_esterno.txt")));
}

TEST_F(Esprit, ATextWhereANumberIsNeededEndsTheWriterNamingTheCell) {
    spreadsheet::Worksheet foglio = FoglioDiCalcolo(5);
    ScriviRisultati(foglio, Tabella(5, {18, 19, 20, 21, 22, 23}, [](long i, long) { return double(i); }));
    foglio.Range("S10").Value("venti");
    try {
        ModEsprit::ScriviFileEsprit(app);
        ADD_FAILURE() << "no error";
    } catch (const runtime::ErroreRuntime& e) {
        EXPECT_EQ(e.Number(), runtime::ErrTipoNonCorrispondente);
        EXPECT_NE(e.Description().find("S10"), std::string::npos) << e.Description();
    }
    EXPECT_EQ(stato, std::vector<std::string>{"="});
    runtime::ChiudiTuttiIFile();
    EXPECT_EQ(prova::LeggiFile(Temporaneo("esprit_centro.txt")), "0.000 0.000 0.0\r\n");
}

TEST_F(Esprit, DevelopmentFileOfADrumCamIsGolden) {
    spreadsheet::Worksheet foglio = FoglioDiCalcolo(2);
    foglio.Range("H12").Value(10.0);
    ScriviRisultati(foglio, Tabella(4, {19, 20}, [](long i, long colonna) {
                        return colonna == 20 ? 1.5 * i : -2.25 * i + 0.0005;
                    }));
    ModEsprit::ScriviFileEspritSviluppo(app);
    const std::string scritto = prova::LeggiFile(Temporaneo("esprit_sviluppo.txt"));
    EXPECT_EQ(scritto, Atteso("esprit_sviluppo.txt", scritto));
    // The roller radius, then every row of the table.
    EXPECT_TRUE(scritto.starts_with("10.000\r\n0.000 0.001 0.0\r\n")) << scritto;
    EXPECT_EQ(prova::DividiRighe(scritto).size(), 5u);
    EXPECT_EQ(stato, (std::vector<std::string>{"=", "\\"}));

    // An empty table: the radius line only. The profile files are not touched.
    foglio.Range("K9:W20").ClearContents();
    foglio.Range("H12").Value(7.25);
    ModEsprit::ScriviFileEspritSviluppo(app);
    EXPECT_EQ(prova::LeggiFile(Temporaneo("esprit_sviluppo.txt")), "7.250\r\n");
    for (const std::string& nome : Profili) EXPECT_FALSE(fs::exists(Temporaneo(nome))) << nome;
}

} // namespace
