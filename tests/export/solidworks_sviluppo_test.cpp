// The development of a drum cam as a SolidWorks sketch: law points and their
// circles, the dimensions and their labels, the three splines, the sketch's name
// and reuse, and SolidWorks's settings put back on every way out.
#include <algorithm>
#include <cmath>

#include "export/AiutoSolidWorks.h"
#include "export/ModSolidWorks.h"
#include "platform/ui/Utente.h"
#include "services/ImpostazioniUtente.h"

namespace {

using namespace prova;

class SviluppoSW : public ProvaSviluppoSW {
protected:
    // Returns the feature registered under that name. The default is the name the development gets
    // when E6 is empty and the workbook, named Cartel1, was never saved, as
    // SketchNameFromE6OrTheWorkbook shows.
    std::shared_ptr<sw::FeatureRegistrata> Schizzo(const std::string& nome = "TavolaCammaCartel1") const {
        return Feature(nome);
    }
    // Keeps the sketch's entities of one type, in the order the sketch holds them. The sketch must
    // exist, since the looked-up feature is dereferenced with no check.
    std::vector<std::shared_ptr<sw::EntitaRegistrata>> Di(sw::EntitaRegistrata::Tipo tipo,
                                                          const std::string& nome = "TavolaCammaCartel1") const {
        std::vector<std::shared_ptr<sw::EntitaRegistrata>> e;
        for (const auto& x : Schizzo(nome)->schizzo->entita)
            if (x->tipo == tipo) e.push_back(x);
        return e;
    }
};

TEST_F(SviluppoSW, PointsCirclesDimensionsAndTheThreeSplines) {
    // Three law rows: a cycloid from 30 to 120 degrees rising to 20 mm, a dwell from 120 to 200,
    // and an end row with no law name.
    Foglio({{30, 0, "cicloide"}, {120, 20, "sosta"}, {200, 20, ""}});
    SolidWorks();
    // Preference 10 starts at True, so the last checks prove it is put back as found and not left
    // at a default.
    r->ImpostaPreferenza(10, true);
    ModSolidWorks::DisegnaSviluppoSW();
    UnMessaggio("Esportazione solidworks terminata", 0);
    EXPECT_EQ(stato, (std::vector<std::string>{"SW tavola", "-"}));
    ASSERT_TRUE(Schizzo());
    EXPECT_EQ(Schizzo()->schizzo->piano, "Piano frontale");
    EXPECT_FALSE(Documento()->schizzoInModifica);

    // The law points (and the one at x = 0 for the initial phase), in mm.
    std::vector<std::pair<double, double>> punti;
    // Coordinates are in metres. Scaling by 1e6, rounding and dividing by 1e3 gives mm with three
    // decimals, e.g. 0.12 m becomes 120000 and then 120 mm.
    for (const auto& p : Di(sw::EntitaRegistrata::Tipo::Punto))
        punti.emplace_back(std::round(p->punti[0].x * 1e6) / 1e3, std::round(p->punti[0].y * 1e6) / 1e3);
    // The first law point comes first, then the phase point at x = 0, then the remaining law
    // points, each at its abscissa and lift.
    EXPECT_EQ(punti, (std::vector<std::pair<double, double>>{{30, 0}, {0, 0}, {120, 20}, {200, 20}}));
    const auto cerchi = Di(sw::EntitaRegistrata::Tipo::Cerchio);
    // Three circles against four points. For each one, its second point lies 4 mm to the right of
    // its first.
    ASSERT_EQ(cerchi.size(), 3u);
    for (const auto& c : cerchi) {
        EXPECT_NEAR(c->punti[1].x - c->punti[0].x, 0.004, 1e-15);
        EXPECT_EQ(c->relazioni, std::vector<std::string>{"sgFIXED"});
    }

    // The phase label shows the first abscissa, 30. Each segment label shows its width, 120 - 30 =
    // 90 and 200 - 120 = 80, with its law upper-cased and led by a blank.
    EXPECT_EQ(Etichette(*Documento()), (std::vector<std::string>{"fase iniziale 30°", " 90° CICLOIDE", " 80° SOSTA"}));
    std::vector<double> verticali;
    std::vector<bool> finite;
    for (const auto& q : Documento()->quoteVisualizzate) {
        if (q->orizzontale) {
            EXPECT_NEAR(q->posizione.y, 0.015, 1e-15);  // z0 + h
            continue;
        }
        // Vertical dimensions in mm: the 20 mm rise of the cycloid, then 0 for the dwell.
        verticali.push_back(std::round(q->valore * 1e6) / 1e3);
        finite.push_back(!q->finitura.empty());
        EXPECT_EQ(q->testo, "");
    }
    EXPECT_EQ(verticali, (std::vector<double>{20, 0}));
    EXPECT_EQ(finite, (std::vector<bool>{false, true}));  // only the last segment's

    const auto spline = Di(sw::EntitaRegistrata::Tipo::Spline);
    ASSERT_EQ(spline.size(), 3u);
    TreSpline(spline);
    for (const auto& s : spline) EXPECT_EQ(s->relazioni, std::vector<std::string>{"sgFIXED"});
    // SolidWorks's settings back where they were.
    EXPECT_TRUE(r->Preferenza(10));
    // The document's FinishCall ends the drawing, and only then come the preference, the command
    // flag and user control, each back at True.
    EXPECT_EQ(Ultime(4), (std::vector<std::string>{"documento Parte1.FinishCall()",
                                                  "SldWorks.SetUserPreferenceToggle(10, True)",
                                                  "SldWorks.CommandInProgress = True", "SldWorks.UserControl = True"}));
}

TEST_F(SviluppoSW, SketchNameFromE6OrTheWorkbook) {
    struct Caso {
        const char* e6;
        const char* file;  // "" for a workbook never saved
        const char* nome;
    };
    // With E6 empty, only the last extension is dropped from the file name: cassa.b.xls gives
    // cassa.b.
    const Caso casi[] = {{"Camma A", "", "TavolaCammaCamma A"},
                         {"", "cassa.b.xls", "TavolaCammacassa.b"},
                         {"", "", "TavolaCammaCartel1"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const spreadsheet::Worksheet f = Foglio({{0, 0, "cicloide"}, {90, 10, ""}});
        if (*c.file) cartella.SaveAs(Percorso(c.file));
        f.Range("E6").Value(c.e6);
        SolidWorks();
        ModSolidWorks::DisegnaSviluppoSW();
        EXPECT_EQ(FeatureDiTipo("ProfileFeature"), std::vector<std::string>{c.nome});
        // The spreadsheet application is replaced so that the next case starts with a new, unsaved
        // workbook.
        spreadsheet::RevocaApplicazione();
        app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
        utente->messaggi.clear();
    }
}

TEST_F(SviluppoSW, LabelsRoundHalvesToEvenAndShowNoLeadingZero) {
    struct Caso {
        double a0, a1;
        int16_t decimali;
        const char* legge;
        std::string fase, segmento;
    };
    // Width labels use NumDecimali: 2.625 - 0.125 = 2.5 shows as 2, and 3.365 + 0.135 = 3.5 shows
    // as 4, halves to even. With 3 decimals, 0.5 shows as .5. The phase of -0.135 shows with no
    // sign.
    const Caso casi[] = {
        {0, 0.5, 3, "cicloide", "fase iniziale 0°", " .5° CICLOIDE"},
        {0.125, 2.625, 0, "vel. costante", "fase iniziale 0.12°", " 2° VEL. COSTANTE"},
        {-0.135, 3.365, 0, "sosta", "fase iniziale 0.14°", " 4° SOSTA"},
        // Falling abscissae: the width is positive.
        {100, 10, 3, "armonica", "fase iniziale 100°", " 90° ARMONICA"},
        {0, 90, 3, "polin. 4° grado", "fase iniziale 0°", " 90° POLIN. 4° GRADO"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.segmento);
        ImpostazioniUtente::NumDecimali = c.decimali;
        Foglio({{c.a0, 0, c.legge}, {c.a1, 10, ""}});
        SolidWorks();
        ModSolidWorks::DisegnaSviluppoSW();
        EXPECT_EQ(Etichette(*Documento()), (std::vector<std::string>{c.fase, c.segmento}));
        utente->messaggi.clear();
    }
    // The initial phase takes the product's decimal separator; the widths never do.
    runtime::ImpostaSeparatoriNumerici(',', '.');
    ImpostazioniUtente::NumDecimali = 3;
    Foglio({{0.25, 0, "cicloide"}, {0.75, 10, ""}});
    SolidWorks();
    ModSolidWorks::DisegnaSviluppoSW();
    EXPECT_EQ(Etichette(*Documento()), (std::vector<std::string>{"fase iniziale 0,25°", " .5° CICLOIDE"}));
}

TEST_F(SviluppoSW, AFailingSplinePutsSolidWorksSettingsBack) {
    Foglio({{0, 0, "cicloide"}, {90, 10, ""}});
    SolidWorks();
    r->ImpostaPreferenza(10, true);
    // CreateSpline fails, so the run ends partway, after the law points and before the sketch is
    // named.
    r->FallisciChiamata("CreateSpline");
    ModSolidWorks::DisegnaSviluppoSW();
    UnMessaggio("Impossibile esportare verso Solidworks.", ui::vbCritical);
    // The status shows only "SW tavola": the closing "-" of a full run is never reached.
    EXPECT_EQ(stato, std::vector<std::string>{"SW tavola"});
    EXPECT_TRUE(r->Preferenza(10));
    EXPECT_EQ(Ultime(4), (std::vector<std::string>{// T and L of rows 9 to 11, in metres.
                                                  "gestore schizzi Parte1.CreateSpline([2, 1.2, 0, 2.001, 1.201, 0, "
                                                  "2.002, 1.202, ..., 9 values]) !",
                                                  "SldWorks.SetUserPreferenceToggle(10, True)",
                                                  "SldWorks.CommandInProgress = True", "SldWorks.UserControl = True"}));
    // What was drawn stays: the law points.
    EXPECT_EQ(Di(sw::EntitaRegistrata::Tipo::Punto, "Schizzo1").size(), 3u);
}

TEST_F(SviluppoSW, AnEmptyResultTableFailsAfterTheLawPass) {
    // The second argument leaves the result table empty, so the law pass has rows to draw and the
    // spline pass has none.
    Foglio({{0, 0, "cicloide"}, {90, 10, "sosta"}, {180, 10, ""}}, 0);
    SolidWorks();
    ModSolidWorks::DisegnaSviluppoSW();
    UnMessaggio("Impossibile esportare verso Solidworks.", ui::vbCritical);
    // Three law points and the phase point, with their five dimensions, are all drawn before the
    // failure.
    EXPECT_EQ(Di(sw::EntitaRegistrata::Tipo::Punto, "Schizzo1").size(), 4u);
    EXPECT_EQ(Documento()->quoteVisualizzate.size(), 5u);
    EXPECT_TRUE(Di(sw::EntitaRegistrata::Tipo::Spline, "Schizzo1").empty());
    // No preference toggle appears among the last entries, since preference 10 was never set here.
    // Command flag and user control are still restored.
    EXPECT_EQ(Ultime(2), (std::vector<std::string>{"SldWorks.CommandInProgress = True", "SldWorks.UserControl = True"}));
}

TEST_F(SviluppoSW, ASecondRunRedrawsTheSameSketch) {
    // Found also when the selection by name answers with a Boolean.
    for (bool booleane : {false, true}) {
        SCOPED_TRACE(booleane);
        Foglio({{0, 0, "cicloide"}, {90, 10, ""}});
        SolidWorks();
        // When the selection by name answers with a Boolean, it must still find the sketch the
        // first run named.
        r->SelezioniBooleane(booleane);
        ModSolidWorks::DisegnaSviluppoSW();
        const std::string nome = "TavolaCamma" + cartella.Name();
        const std::size_t entita = Schizzo(nome)->schizzo->entita.size();
        // B28 is the lift of the second law row, since Foglio writes law rows from row 27. At 30,
        // the last point moves to 0.03 m.
        Cella("B28").Value(30.0);
        ModSolidWorks::DisegnaSviluppoSW();
        EXPECT_EQ(FeatureDiTipo("ProfileFeature"), std::vector<std::string>{nome});
        // Same single sketch and same entity count: the second run empties the named sketch and
        // draws it again instead of adding a new one.
        EXPECT_EQ(Schizzo(nome)->schizzo->entita.size(), entita);
        EXPECT_NEAR(Di(sw::EntitaRegistrata::Tipo::Punto, nome).back()->punti[0].y, 0.03, 1e-15);
    }
}

TEST_F(SviluppoSW, NoLawRowsStillDrawsTheSplines) {
    // With no law rows, no points are drawn, yet the splines and the success message still come.
    Foglio({});
    SolidWorks();
    ModSolidWorks::DisegnaSviluppoSW();
    UnMessaggio("Esportazione solidworks terminata", 0);
    EXPECT_TRUE(Di(sw::EntitaRegistrata::Tipo::Punto).empty());
    EXPECT_EQ(Di(sw::EntitaRegistrata::Tipo::Spline).size(), 3u);
}

TEST_F(SviluppoSW, ThirtyThreeSegmentsFitAThirtyFourthFails) {
    for (int segmenti : {33, 34}) {
        SCOPED_TRACE(segmenti);
        // Soste builds the given count of segments.
        Foglio(Soste(segmenti));
        SolidWorks();
        ModSolidWorks::DisegnaSviluppoSW();
        UnMessaggio(segmenti == 33 ? "Esportazione solidworks terminata" : "Impossibile esportare verso Solidworks.",
                    segmenti == 33 ? 0 : ui::vbCritical);
        // Only the successful run renames the sketch. The failing one stays Schizzo1, yet both
        // hold the same 35 points.
        const std::string schizzo = segmenti == 33 ? "TavolaCammaCartel1" : "Schizzo1";
        EXPECT_EQ(Di(sw::EntitaRegistrata::Tipo::Punto, schizzo).size(), 35u);  // 34 law points and the phase's
        utente->messaggi.clear();
    }
}

TEST_F(SviluppoSW, ATextInALaterLawRowSkipsTheRowsThatReadIt) {
    // From the second law row on, a cell of A or B that holds no number leaves out
    // the rows that read it (the row it starts and the row it ends) and nothing
    // else: the development is drawn to its end.
    struct Caso {
        const char* cella;
        std::vector<std::pair<double, double>> punti;
        std::vector<std::string> etichette;
    };
    const Caso casi[] = {
        // Rows 28 (its end) and 29 (its start) read A29; row 30 draws its end
        // point, with no dimension from the start that was not drawn.
        {"A29", {{0, 0}, {0, 0}, {90, 10}, {360, 0}}, {"fase iniziale 0°", " 90° CICLOIDE"}},
        {"B30", {{0, 0}, {0, 0}, {90, 10}, {180, 10}}, {"fase iniziale 0°", " 90° CICLOIDE", " 90° SOSTA"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cella);
        utente->messaggi.clear();
        // stato is cleared so that each case's status list starts empty.
        stato.clear();
        // Five law rows, written to rows 27 to 31. A29 and B30 belong to the third and fourth of
        // them.
        Foglio({{0, 0, "cicloide"}, {90, 10, "sosta"}, {180, 10, "cicloide"}, {270, 0, "sosta"}, {360, 0, ""}});
        const std::string nome = "TavolaCamma" + cartella.Name();
        // A text in place of a number in the chosen cell.
        Cella(c.cella).Value("ventidue");
        SolidWorks();
        ModSolidWorks::DisegnaSviluppoSW();
        UnMessaggio("Esportazione solidworks terminata", 0);
        EXPECT_EQ(stato, (std::vector<std::string>{"SW tavola", "-"}));
        std::vector<std::pair<double, double>> punti;
        ASSERT_TRUE(Schizzo(nome));
        for (const auto& p : Di(sw::EntitaRegistrata::Tipo::Punto, nome))
            punti.emplace_back(std::round(p->punti[0].x * 1e6) / 1e3, std::round(p->punti[0].y * 1e6) / 1e3);
        EXPECT_EQ(punti, c.punti);
        EXPECT_EQ(Etichette(*Documento()), c.etichette);
        EXPECT_EQ(Di(sw::EntitaRegistrata::Tipo::Spline, nome).size(), 3u);
    }
}

TEST_F(SviluppoSW, NoSolidWorksOrNoDocument) {
    Foglio({{0, 0, "cicloide"}, {90, 10, ""}});
    // Run before SolidWorks() sets up a session: the session message is the only outcome.
    ModSolidWorks::DisegnaSviluppoSW();
    UnMessaggio("Impossibile trovare una sessione solidworks.\r\nLanciare solidworks e ripetere l'operazione.",
                ui::vbCritical);
    utente->messaggi.clear();
    SolidWorks();
    r->ChiudiDocumenti();
    // The fixture's own part is dropped too, so no document is left to be found.
    parte.reset();
    ModSolidWorks::DisegnaSviluppoSW();
    UnMessaggio("Impossibile trovare la parte attiva di solidworks.\r\nCaricare o creare un file di parte e ripetere "
                "l'operazione.",
                ui::vbCritical);
    // Only ActiveDoc is asked for. The command flag and user control are turned off and then back
    // on, so this way out restores them as well.
    EXPECT_EQ(r->Registro(), (std::vector<std::string>{"SldWorks.ActiveDoc", "SldWorks.CommandInProgress = False",
                                                      "SldWorks.UserControl = False", "SldWorks.CommandInProgress = True",
                                                      "SldWorks.UserControl = True"}));
    // No status text is set when the run stops for want of a part.
    EXPECT_TRUE(stato.empty());
}

} // namespace
