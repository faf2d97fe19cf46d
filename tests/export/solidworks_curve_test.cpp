// "SolidWorks: curve": the curve files of a computation brought into the open
// part, refreshed by a second run, and the refusals.
#include <cmath>
#include <filesystem>

#include "export/AiutoSolidWorks.h"
#include "export/ModSolidWorks.h"
#include "platform/ui/Utente.h"

namespace {

using namespace prova;
namespace fs = std::filesystem;

// Each test builds a workbook and a curve file, then opens a SolidWorks session with the part
// before running the command.
class CurveSW : public ProvaSolidWorks {
protected:
    // A plate-cam workbook never saved, with the curve file a computation writes
    // for it in the working folder: a circle of the radius given, one point every
    // 30 degrees, in the computation's format.
    void Calcolata(double raggio = 40) {
        Cartella(5);
        // The curve file takes the unsaved workbook's name, "Cartel1", with "_SW.sldcrv", in the
        // working folder.
        file = Lavoro() + "/Cartel1_SW.sldcrv";
        ScriviCurva(file, raggio);
    }
    static void ScriviCurva(const std::string& percorso, double raggio) {
        std::vector<std::string> righe;
        // Steps of 30 from 0 to 360 give 13 points; the first and the last are both (radius, 0),
        // give or take rounding.
        for (int gradi = 0; gradi <= 360; gradi += 30) {
            const double a = gradi * 3.14159265358979 / 180;
            // Each coordinate is formatted with three decimals, and z is always 0.000.
            righe.push_back(runtime::FormatoNumero(raggio * std::cos(a), "#######0.000") + " " +
                            runtime::FormatoNumero(raggio * std::sin(a), "#######0.000") + " " +
                            runtime::FormatoNumero(0, "#######0.000"));
        }
        ScriviFile(percorso, Righe(righe));
    }
    std::string file;
};

TEST_F(CurveSW, TheComputationsCurveIsInsertedThenRefreshedByASecondRun) {
    Calcolata();
    SolidWorks();
    ModSolidWorks::CaricaCurveSW();
    EXPECT_TRUE(utente->messaggi.empty());
    // The inserted curve is renamed after its file's base name, "Cartel1_SW".
    ASSERT_EQ(FeatureDiTipo("CurveInFile"), std::vector<std::string>{"Cartel1_SW"});
    EXPECT_EQ(Feature("Cartel1_SW")->punti, PuntiDelFile(file));
    EXPECT_EQ(Feature("Cartel1_SW")->punti.size(), 13u);
    // FeatureByName is asked first and finds nothing, so the file is inserted; the run then walks
    // from FirstFeature through GetNextFeature to the last feature, Curva1.
    std::vector<std::string> attese = {"SldWorks.ActiveDoc", "documento Parte1.GetType()",
                                       "documento Parte1.FeatureByName(\"Cartel1_SW\")",
                                       "documento Parte1.InsertCurveFile(\"" + file + "\")", "SldWorks.ActiveDoc",
                                       "documento Parte1.FirstFeature()"};
    // These are the features of the part in order, ending at Curva1, the curve just inserted.
    for (const char* f : {"Annotazioni", "Materiale <non specificato>", "Piano frontale", "Piano superiore",
                          "Piano destro", "Origine", "Curva1"})
        attese.push_back(std::string("feature ") + f + ".GetNextFeature()");
    attese.insert(attese.end(), {"feature Curva1.GetTypeName2()", "feature Curva1.Name = \"Cartel1_SW\"",
                                 "documento Parte1.EditRebuild()"});
    EXPECT_EQ(r->Registro(), attese);
    EXPECT_EQ(parte->ricostruzioni, 1);

    // New results, new file: the same curve takes its points, none is added.
    const auto primi = Feature("Cartel1_SW")->punti;
    // The same path is rewritten with radius 55, so the second run reads different points from the
    // same file name.
    ScriviCurva(file, 55);
    r->SvuotaRegistro();
    ModSolidWorks::CaricaCurveSW();
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_EQ(FeatureDiTipo("CurveInFile"), std::vector<std::string>{"Cartel1_SW"});
    EXPECT_NE(Feature("Cartel1_SW")->punti, primi);
    EXPECT_EQ(Feature("Cartel1_SW")->punti, PuntiDelFile(file));
    // This time FeatureByName finds the curve, so its definition is reloaded from the file and
    // modified in place, with no InsertCurveFile.
    EXPECT_EQ(r->Registro(), (std::vector<std::string>{
                                 "SldWorks.ActiveDoc", "documento Parte1.GetType()",
                                 "documento Parte1.FeatureByName(\"Cartel1_SW\")", "feature Cartel1_SW.GetDefinition()",
                                 "definizione Cartel1_SW.LoadPointsFromFile(\"" + file + "\")",
                                 "feature Cartel1_SW.ModifyDefinition(\"Cartel1_SW\", \"Parte1\", Nothing)",
                                 "documento Parte1.EditRebuild()"}));
    // Each successful run rebuilds the part once: two runs, two rebuilds.
    EXPECT_EQ(parte->ricostruzioni, 2);
}

TEST_F(CurveSW, RefusalsShowTheirMessageAndLeaveThePartAlone) {
    const std::string nonEsportato = "Impossibile esportare verso Solidworks.";
    const std::string caricare = "Caricare o creare un file di parte e ripetere l'operazione.";
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::string testo;
        int icona;
        std::string titolo = "Rotavia";
    };
    const Caso casi[] = {
        {"risultati vecchi, SolidWorks assente",
         [this] { Cella("K6").Value("!"); sw::RegistrazioneSolidWorks::RevocaInEsecuzione(); },
         "I risultati su excel non corrispondono ai dati.\r\nE' necessario ricalcolare.", ui::vbExclamation,
         "Rotavia -> Solidworks"},
        {"SolidWorks assente", [] { sw::RegistrazioneSolidWorks::RevocaInEsecuzione(); },
         "Impossibile trovare una sessione solidworks.\r\nLanciare solidworks e ripetere l'operazione.",
         ui::vbCritical},
        {"nessun documento", [this] { r->ChiudiDocumenti(); },
         "Impossibile trovare la parte attiva di solidworks.\r\n" + caricare, ui::vbCritical},
        {"un disegno attivo", [this] { r->ApriDisegno("Tavola1"); },
         "La finestra attiva di solidworks non contiene un file di parte.\r\n" + caricare, ui::vbCritical},
        {"nessun file di curva", [this] { fs::remove(file); }, "Non trovo alcun file .sldcrv",
         ui::vbInformation},
        {"tipo del documento in errore", [this] { r->FallisciChiamata("GetType"); }, nonEsportato,
         ui::vbCritical},
        {"nessuna cartella di lavoro",
         [this] {
             // A new application with no workbook is registered in place of the fixture's one.
             app = spreadsheet::Application::Nuova();
             spreadsheet::RegistraApplicazione(app);
         },
         nonEsportato, ui::vbCritical},
        {"nessun foglio di calcolo", [this] { app.Workbooks().Add(); }, nonEsportato, ui::vbCritical},
    };
    // Each case rebuilds the workbook, the curve file and the session before prepara changes one
    // thing.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        utente->messaggi.clear();
        Calcolata();
        SolidWorks();
        c.prepara();
        ModSolidWorks::CaricaCurveSW();
        UnMessaggio(c.testo, c.icona, c.titolo);
        EXPECT_TRUE(FeatureDiTipo("CurveInFile").empty());
        // No refusal inserts a curve or rebuilds the part.
        EXPECT_EQ(parte->ricostruzioni, 0);
    }
}

TEST_F(CurveSW, MessagesAreTranslatedAndRowsTheTableLacksStayItalian) {
    // With language 2, the second line of the no-part message is translated while its first line
    // and the export refusal stay in Italian.
    ModLingua::LinguaCorrente = 2;
    Calcolata();
    SolidWorks();
    r->ChiudiDocumenti();
    ModSolidWorks::CaricaCurveSW();
    UnMessaggio("Impossibile trovare la parte attiva di solidworks.\r\nPlease, load or create a part file and try again",
                ui::vbCritical);
    utente->messaggi.clear();
    r->ApriDocumento("Parte2");
    // A failing FeatureByName on the new part ends in the generic refusal.
    r->FallisciChiamata("FeatureByName");
    ModSolidWorks::CaricaCurveSW();
    UnMessaggio("Impossibile esportare verso Solidworks.", ui::vbCritical);
}

TEST_F(CurveSW, AnErrorMidwayKeepsTheCurvesBeforeItAndSkipsTheRebuild) {
    Calcolata();
    fs::copy_file(file, Lavoro() + "/Cartel1_SW2.sldcrv");
    fs::copy_file(file, Lavoro() + "/Cartel1_SW3.sldcrv");
    SolidWorks();
    // The second InsertCurveFile fails: the first file's curve stays, the third file is never
    // inserted, and no rebuild follows.
    r->FallisciChiamata("InsertCurveFile", 2);
    ModSolidWorks::CaricaCurveSW();
    UnMessaggio("Impossibile esportare verso Solidworks.", ui::vbCritical);
    EXPECT_EQ(FeatureDiTipo("CurveInFile"), std::vector<std::string>{"Cartel1_SW"});
    EXPECT_EQ(parte->ricostruzioni, 0);
}

TEST_F(CurveSW, AnInsertionThatMakesNoCurveRenamesTheLastCurveOfTheRun) {
    // The second file is not a list of points: no new curve, and the part's last
    // feature (the first file's curve) takes the second file's name.
    Calcolata();
    // The broken file's name sorts after Cartel1_SW, so it is read second.
    ScriviFile(Lavoro() + "/Cartel1_SW_rotto.sldcrv", "non un punto\r\n");
    SolidWorks();
    ModSolidWorks::CaricaCurveSW();
    EXPECT_TRUE(utente->messaggi.empty());
    // The single curve now has the broken file's name, and the run still rebuilds once with no
    // message.
    EXPECT_EQ(FeatureDiTipo("CurveInFile"), std::vector<std::string>{"Cartel1_SW_rotto"});
    EXPECT_EQ(parte->ricostruzioni, 1);
}

TEST_F(CurveSW, TheFilesAreTheOrdinaryOnesWhoseNamesBeginWithTheBaseNameTakenLiterally) {
    struct Caso {
        std::string cartella;  // the workbook's file name
        std::vector<std::string> file, cartelle, collegamenti;
        std::vector<std::string> curve;  // the curves made, in order
    };
    // The base name is matched without regard to case, and *, ? and [ ] in it count as plain
    // characters; only regular files with the .sldcrv extension are taken, never folders, links,
    // .txt or .bak files. The curves appear in byte order of their names, uppercase first, "cam12"
    // before "cam1_" and "a._" before "a.b".
    const Caso casi[] = {
        {"cam1.xls",
         {"cam1_SW.sldcrv", "cam12_SW.sldcrv", "CAM1_curva_int.SLDCRV", "cam1_SW.txt", "cam2_SW.sldcrv",
          "cam1.sldcrv.bak"},
         {"cam1_cartella.sldcrv"},
         {"cam1_collegamento.sldcrv"},
         {"CAM1_curva_int", "cam12_SW", "cam1_SW"}},
        {"a.xlsx", {"a.b_SW.sldcrv", "a._SW.sldcrv", "ab_SW.sldcrv"}, {}, {}, {"a._SW", "a.b_SW"}},
        {"c*m.xlsx", {"c*m._SW.sldcrv", "cam._SW.sldcrv", "c*mx._SW.sldcrv"}, {}, {}, {"c*m._SW"}},
        {"c?m.xlsx", {"c?m._SW.sldcrv", "cxm._SW.sldcrv"}, {}, {}, {"c?m._SW"}},
        {"c[a]m.xlsx", {"c[a]m._SW.sldcrv", "cam._SW.sldcrv", "c[a]m._SW"}, {}, {}, {"c[a]m._SW"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cartella);
        utente->messaggi.clear();
        const fs::path cartella = Percorso("salvate");
        // The folder is emptied so that each case sees only its own files.
        fs::remove_all(cartella);
        fs::create_directories(cartella);
        // Saving gives the workbook a file name and a folder, from which the base name and the
        // search folder come.
        Cartella(5).SaveAs((cartella / c.cartella).string());
        const std::string punti = "1.000 2.000 0.000\r\n3.000 4.000 0.000\r\n";
        for (const std::string& f : c.file) ScriviFile((cartella / f).string(), punti);
        for (const std::string& d : c.cartelle) fs::create_directory(cartella / d);
        // fuori.sldcrv lies outside the folder and is reached only through the link, which is not
        // taken.
        ScriviFile(Percorso("fuori.sldcrv"), punti);
        for (const std::string& l : c.collegamenti) fs::create_symlink(Percorso("fuori.sldcrv"), cartella / l);
        SolidWorks();
        ModSolidWorks::CaricaCurveSW();
        EXPECT_TRUE(utente->messaggi.empty()) << utente->messaggi[0].testo;
        EXPECT_EQ(FeatureDiTipo("CurveInFile"), c.curve);
        for (const std::string& curva : c.curve) {
            ASSERT_TRUE(Feature(curva));
            // Each curve's file lies in the saved workbook's folder.
            EXPECT_EQ(fs::path(Feature(curva)->file).parent_path(), cartella);
        }
    }
}

} // namespace
