// The computation run with the export's writers in its table: the status cell's
// markers in order, the files and sheets each cam type gets, and how an error in a
// writer ends the run's side outputs. The run's file phase (VISI files, the
// thinkdesign files of a drum cam) is not part of this run yet.
#include "export/AiutoEsportazione.h"

#include "export/ScrittoriCalcolo.h"

namespace {

namespace fs = std::filesystem;
using ModPrincipale::EsitoCalcolo;
using spreadsheet::Valore;

const std::vector<std::string> Pulizia = {"pulizia celle.", "pulizia celle..", "pulizia celle..."};

class CalcoloConScrittori : public prova::ProvaEsportazione {
protected:
    void SetUp() override {
        ProvaEsportazione::SetUp();
        ModPrincipale::Scrittori() = ScrittoriCalcolo::Tabella();
        // Each marker with the calculation mode in force when it was written.
        ModPrincipale::OsservaCellaStato([this](const Valore& v) {
            stato.push_back(v.ComeTesto());
            manuale.push_back(app.Calculation() == spreadsheet::xlCalculationManual);
        });
    }
    // The cam workbook of a type with the sheets for CAD export (the plate cam's
    // "Spline 360" with formulas of E in F and G), and a sampling that writes n
    // result rows with every column from K to W filled.
    void Prepara(int tipo, long n, bool conFoglioSolidEdge = true) {
        Cartella(tipo);
        if (conFoglioSolidEdge) cartella.Worksheets().Add("Solid Edge");
        if (tipo == 5) {
            spreadsheet::Worksheet spline = cartella.Worksheets().Add("Spline 360");
            for (long r = 2; r <= 361; ++r) {
                spline.Cells(r, 6).Formula("=E" + std::to_string(r) + "*2");
                spline.Cells(r, 7).Formula("=E" + std::to_string(r) + "+1");
            }
        }
        cartella.Worksheets("Calcolo ").Select();
        DuranteCampionamento([n](ModPrincipale::ContestoCalcolo& c) {
            const spreadsheet::Worksheet foglio = c.App.ActiveSheet();
            for (long i = 0; i < n; ++i)
                for (long colonna = 11; colonna <= 23; ++colonna)
                    foglio.Cells(9 + i, colonna).Value(colonna == 11 ? i * 10.0 : colonna + i / 4.0);
        });
        // The closing row repeats the last step of a real sampling, which has none here.
        ModPrincipale::Fasi().RigaChiusura = [](ModPrincipale::ContestoCalcolo&) {};
    }
    std::vector<std::string> Sequenza(const std::vector<std::string>& dopo) const {
        std::vector<std::string> a = Pulizia;
        a.insert(a.end(), dopo.begin(), dopo.end());
        return a;
    }
    Valore SE(long r, long c) const { return cartella.Worksheets("Solid Edge").Cells(r, c).Value(); }

    std::vector<bool> manuale;
};

TEST_F(CalcoloConScrittori, PlateCam) {
    Prepara(5, 6);
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_EQ(stato, Sequenza({"=", "\\", "*", "\\", "", "", "-"}));
    // The Esprit files are written while the calculation is still manual.
    EXPECT_TRUE(manuale[3]);
    EXPECT_TRUE(manuale[4]);
    for (const char* nome : {"esprit_centro.txt", "esprit_interno.txt", "esprit_esterno.txt"})
        EXPECT_EQ(prova::DividiRighe(prova::LeggiFile(Temporaneo(nome))).size(), 4u) << nome;
    EXPECT_EQ(prova::LeggiFile(Temporaneo("esprit_centro.txt")).substr(0, 19), "18.000 19.000 0.0\r\n");
    EXPECT_FALSE(fs::exists(Temporaneo("esprit_sviluppo.txt")));
    // "Solid Edge": the pitch curve of rows 9 to 12, and 0.
    EXPECT_EQ(SE(1, 1), Valore(18.0));
    EXPECT_EQ(SE(4, 2), Valore(19.75));
    EXPECT_EQ(SE(4, 3), Valore(0.0));
    EXPECT_TRUE(SE(5, 1).IsEmpty());
    // "Spline 360": four segments of 90 samples over 0 to 360, F and G up to date.
    const spreadsheet::Worksheet spline = cartella.Worksheets("Spline 360");
    EXPECT_EQ(spline.Range("E92").Value(), Valore(90.0));
    EXPECT_EQ(spline.Range("B361").Value(), Valore(2 * (270 + 89.0)));
    EXPECT_EQ(spline.Range("C2").Value(), Valore(1.0));
    // No thinkdesign file for a plate cam.
    for (const std::string& nome : FileNelLavoro()) EXPECT_FALSE(nome.ends_with(".pt")) << nome;
}

TEST_F(CalcoloConScrittori, DrumCam) {
    Prepara(2, 5);
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_EQ(stato, Sequenza({"=", "\\", "*", "", "", "-"}));
    // The roller radius of H12, then T and S of every row.
    const std::vector<std::string> sviluppo = prova::DividiRighe(prova::LeggiFile(Temporaneo("esprit_sviluppo.txt")));
    ASSERT_EQ(sviluppo.size(), 6u);
    EXPECT_EQ(sviluppo[0], "10.000\r");
    EXPECT_EQ(sviluppo[5], "21.000 20.000 0.0\r");
    // The profile names hold the run's own curve files, copied.
    EXPECT_TRUE(fs::exists(Temporaneo("esprit_centro.txt")));
    // "Solid Edge": Q, R, S of rows 9 to 11.
    EXPECT_EQ(SE(1, 1), Valore(17.0));
    EXPECT_EQ(SE(3, 3), Valore(19.5));
    EXPECT_TRUE(SE(4, 1).IsEmpty());
}

TEST_F(CalcoloConScrittori, DevelopedCamGetsItsThinkdesignFilesEarly) {
    Prepara(7, 3);
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    EXPECT_EQ(stato, Sequenza({"+", "*", "", "", "-"}));
    EXPECT_FALSE(manuale[3]);  // after the calculation is automatic again
    EXPECT_EQ(prova::LeggiFile(Lavoro() + "/Cartel1_1.pt"),
              prova::Righe({"17.000 18.000 19.000", "17.250 18.250 19.250", "17.500 18.500 19.500"}));
    EXPECT_EQ(prova::DividiRighe(prova::LeggiFile(Lavoro() + "/Cartel1_2.pt")).size(), 3u);
}

TEST_F(CalcoloConScrittori, AMissingSolidEdgeSheetEndsTheSideOutputsSilently) {
    Prepara(5, 6, false);
    EXPECT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_EQ(stato, Sequenza({"=", "\\", "*", "", "-"}));
    EXPECT_TRUE(cartella.Worksheets("Spline 360").Range("E2").Value().IsEmpty());
    EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
}

TEST_F(CalcoloConScrittori, AWriterErrorGoesToTheCommonReportAndEndsTheRun) {
    struct Caso {
        const char* nome;
        int tipo;
        const char* cella;
        std::vector<std::string> stato;
    };
    const Caso casi[] = {
        {"thinkdesign files of a developed cam", 7, "Q10", {"+"}},
        {"Esprit files of a plate cam", 5, "U9", {"="}},
        {"Esprit development of a drum cam", 2, "S11", {"="}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ModWin32::UltimoErrore = 0;
        utente->messaggi.clear();
        stato.clear();
        Prepara(c.tipo, 4);
        const std::string cella = c.cella;
        auto campionamento = ModPrincipale::Fasi().Campionamento;
        DuranteCampionamento([=](ModPrincipale::ContestoCalcolo& ctx) {
            campionamento(ctx);
            ctx.App.Range(cella).Value("non numero");
        });
        EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo,
                  Rapporto(13, "Type mismatch (cell " + cella + ": \"non numero\")"));
        EXPECT_EQ(stato, Sequenza(c.stato));
        EXPECT_TRUE(SE(1, 1).IsEmpty());
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        for (int n = 1; n < 20; ++n) EXPECT_FALSE(runtime::FileAperto(n)) << n;
    }
}

} // namespace
