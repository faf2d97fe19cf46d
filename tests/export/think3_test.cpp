// The thinkdesign point files: the drum cam's track lines, development and motion
// diagram, and the developed cam's two space curves, beside the workbook.
#include "export/AiutoEsportazione.h"

#include "export/ModThink3.h"
#include "support/NumeroErrore.h"

namespace {

namespace fs = std::filesystem;
using prova::RigaTabella;
using spreadsheet::Valore;

// The order is outer, inner, development, diagram; the error test lists its expected line counts
// in this same order.
const std::vector<std::string> FileTamburo = {"_est.pt", "_int.pt", "_svil.pt", "_diag.pt"};
const std::vector<std::string> FileSviluppata = {"_1.pt", "_2.pt"};

class Think3 : public prova::ProvaEsportazione {
protected:
    // Radius and depth are Valore, so tests can pass texts or empty values where numbers are
    // expected.
    void Scrivi(int16_t tipo, Valore raggio = 40.0, Valore profondita = 5.0) {
        ModThink3::ScriviFilePT(tipo, raggio, profondita, app);
    }
    // A file of the unsaved workbook "Cartel1": in the working folder, under the
    // whole name.
    std::string File(const std::string& suffisso) const { return Lavoro() + "/" + cartella.Name() + suffisso; }
    // Lines are split on '\n' only, so each one keeps its trailing '\r' from the CRLF endings.
    std::vector<std::string> Linee(const std::string& suffisso) const {
        return prova::DividiRighe(prova::LeggiFile(File(suffisso)));
    }
};

// With these values, the development x is the arc 40 × 30° in radians = 20.944. The outer line is
// 40·cos 30° = 34.641 and 40·sin 30° = 20.000, and the inner one is 35·cos 30° = 30.311 and 35·sin
// 30° = 17.500. All values use three decimals and CRLF.
TEST_F(Think3, TheExampleLinesOfADrumCam) {
    // K = 30, L = 12.5, R = 40 (p = 5 for the inner line: R - p = 35).
    ScriviRisultati(FoglioDiCalcolo(2), {{{11, 30.0}, {12, 12.5}}});
    Scrivi(2);
    EXPECT_EQ(prova::LeggiFile(File("_diag.pt")), "30.000 12.500\r\n");
    EXPECT_EQ(prova::LeggiFile(File("_svil.pt")), "20.944 12.500\r\n");
    EXPECT_EQ(prova::LeggiFile(File("_est.pt")), "34.641 20.000 12.500\r\n");
    EXPECT_EQ(prova::LeggiFile(File("_int.pt")), "30.311 17.500 12.500\r\n");
    EXPECT_EQ(stato, std::vector<std::string>{"+"});
}

TEST_F(Think3, FilesOfADrumCamAreGolden) {
    // Angles around the circle and back, negative lifts, an empty lift (0).
    std::vector<RigaTabella> righe;
    const double angoli[] = {0, 45, 90, 135.5, 180, 270, 359.9, 360, -30, 720};
    for (std::size_t i = 0; i < std::size(angoli); ++i)
        righe.push_back({{11, angoli[i]}, {12, i == 3 ? Valore() : Valore(-2.5 * double(i) + 0.0005)}});
    ScriviRisultati(FoglioDiCalcolo(2), righe);
    // The depth is the text "7.5", and the files still match the golden ones.
    Scrivi(2, 50.0, "7.5");
    for (const std::string& suffisso : FileTamburo) {
        SCOPED_TRACE(suffisso);
        const std::string scritto = prova::LeggiFile(File(suffisso));
        EXPECT_EQ(scritto, Atteso("tamburo" + suffisso, scritto));
        // Every table row gives one line, including the empty lift and the angles outside 0 to
        // 360.
        EXPECT_EQ(prova::DividiRighe(scritto).size(), std::size(angoli));
    }
}

TEST_F(Think3, FilesOfADevelopedCamAreGolden) {
    // Five rows over Q to V, where value = (column − 16) × 1.125 − 3.0625 i. Row 0 gives 1.125,
    // 2.250 and 3.375 in Q:S for _1.pt, and 4.500, 5.625 and 6.750 in T:V for _2.pt.
    ScriviRisultati(FoglioDiCalcolo(7), Tabella(5, {17, 18, 19, 20, 21, 22}, [](long i, long colonna) {
                        return (colonna - 16) * 1.125 - i * 3.0625;
                    }));
    // The radius and depth are not used: not even a text stops it.
    Scrivi(7, "nessuno", Valore());
    for (const std::string& suffisso : FileSviluppata) {
        SCOPED_TRACE(suffisso);
        const std::string scritto = prova::LeggiFile(File(suffisso));
        EXPECT_EQ(scritto, Atteso("sviluppata" + suffisso, scritto));
        EXPECT_EQ(prova::DividiRighe(scritto).size(), 5u);
    }
    EXPECT_TRUE(prova::LeggiFile(File("_1.pt")).starts_with("1.125 2.250 3.375\r\n"));
    EXPECT_TRUE(prova::LeggiFile(File("_2.pt")).starts_with("4.500 5.625 6.750\r\n"));
    EXPECT_EQ(stato, std::vector<std::string>{"+"});
}

TEST_F(Think3, WhichFilesEachCamTypeWrites) {
    struct Caso {
        int16_t tipo;
        std::vector<std::string> file;
        std::vector<std::string> stato;
    };
    // Only types 2 and 7 write files and record "+"; the others write nothing and record no
    // status.
    const Caso casi[] = {{2, FileTamburo, {"+"}}, {7, FileSviluppata, {"+"}}, {5, {}, {}},
                         {6, {}, {}},             {8, {}, {}},                {9, {}, {}}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        // The working folder is recreated, so FileNelLavoro lists only this case's files.
        fs::remove_all(Lavoro());
        fs::create_directory(Lavoro());
        stato.clear();
        // An empty table still makes the files of the type, empty.
        FoglioDiCalcolo(c.tipo);
        Scrivi(c.tipo);
        std::vector<std::string> scritti = FileNelLavoro();
        std::sort(scritti.begin(), scritti.end());
        std::vector<std::string> attesi;
        for (const std::string& s : c.file) attesi.push_back(cartella.Name() + s);
        std::sort(attesi.begin(), attesi.end());
        EXPECT_EQ(scritti, attesi);
        for (const std::string& s : c.file) EXPECT_EQ(prova::LeggiFile(File(s)), "") << s;
        EXPECT_EQ(stato, c.stato);
    }
}

TEST_F(Think3, ASavedWorkbookGetsItsFilesBesideIt) {
    ScriviRisultati(FoglioDiCalcolo(2), {{{11, 0.0}, {12, 1.0}}});
    cartella.SaveAs(Percorso("drum1.xlsx"));
    Scrivi(2);
    // The output rule takes four characters off the name: "drum1.xlsx" keeps its dot.
    for (const std::string& s : FileTamburo) EXPECT_TRUE(fs::exists(Percorso("drum1." + s))) << s;
    // Nothing is written into the working folder once the workbook has a path.
    EXPECT_TRUE(FileNelLavoro().empty());
}

TEST_F(Think3, AShorterRunLeavesNoLineOfTheLongerOne) {
    spreadsheet::Worksheet foglio = FoglioDiCalcolo(2);
    ScriviRisultati(foglio, Tabella(6, {12}, [](long i, long) { return double(i); }));
    Scrivi(2);
    foglio.Range("K11:L20").ClearContents();
    // After clearing K11:L20 only two rows remain, and every file holds just those two lines, not
    // the six from before.
    Scrivi(2);
    for (const std::string& s : FileTamburo) EXPECT_EQ(Linee(s).size(), 2u) << s;
}

TEST_F(Think3, AZeroInColumnKIsARowAndAnEmptyTextEndsTheTable) {
    spreadsheet::Worksheet foglio = FoglioDiCalcolo(2);
    ScriviRisultati(foglio, {{{11, 0.0}, {12, 1.0}}, {{11, 0.0}, {12, 2.0}}, {{11, ""}, {12, 3.0}},
                             {{11, 5.0}, {12, 4.0}}});
    Scrivi(2);
    // A zero in K is a row, but the empty text in K ends the table, so the row with 5 is never
    // read.
    EXPECT_EQ(Linee("_diag.pt"), (std::vector<std::string>{"0.000 1.000\r", "0.000 2.000\r"}));
}

TEST_F(Think3, ATextWhereANumberIsNeededEndsItAndTheLinesWrittenStay) {
    struct Caso {
        const char* nome;
        int16_t tipo;
        std::string cella;
        Valore raggio, profondita;
        std::vector<std::size_t> linee;  // of the files of the type, in their order
    };
    // The counts show the writing order. A text radius stops before any line. A text depth stops
    // after the first outer line. For type 7, a row's _2.pt line is written before its _1.pt line,
    // so Q10 leaves 2 lines in _2.pt and 1 in _1.pt.
    const Caso casi[] = {
        {"an angle", 2, "K10", 40.0, 5.0, {1, 1, 1, 1}},
        {"a lift", 2, "L11", 40.0, 5.0, {2, 2, 2, 2}},
        {"the radius", 2, "", "grande", 5.0, {0, 0, 0, 0}},
        {"the depth", 2, "", 40.0, "profonda", {1, 0, 0, 0}},
        {"a space curve", 7, "Q10", 0.0, 0.0, {2, 1}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        spreadsheet::Worksheet foglio = FoglioDiCalcolo(c.tipo);
        ScriviRisultati(foglio, Tabella(3, {12, 17, 18, 19, 20, 21, 22}, [](long i, long) { return i + 1.0; }));
        if (!c.cella.empty()) foglio.Range(c.cella).Value("testo");
        EXPECT_EQ(prova::NumeroErrore([&] { Scrivi(c.tipo, c.raggio, c.profondita); }),
                  runtime::ErrTipoNonCorrispondente);
        // Closes the files the error left open, so their lines can be read.
        runtime::ChiudiTuttiIFile();
        const std::vector<std::string>& file = c.tipo == 2 ? FileTamburo : std::vector<std::string>{"_2.pt", "_1.pt"};
        for (std::size_t i = 0; i < file.size(); ++i) EXPECT_EQ(Linee(file[i]).size(), c.linee[i]) << file[i];
    }
}

TEST_F(Think3, WithoutAWorkbookItEndsAtOnce) {
    spreadsheet::Application vuota = spreadsheet::Application::Nuova();
    int16_t tipo = 2;
    // Ends with error number 91 and leaves no file behind.
    EXPECT_EQ(prova::NumeroErrore([&] { ModThink3::ScriviFilePT(tipo, 40.0, 5.0, vuota); }), 91);
    EXPECT_TRUE(FileNelLavoro().empty());
}

} // namespace
