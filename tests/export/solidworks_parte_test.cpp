// "SolidWorks: camma piana": the part's features and their arguments for the
// hubs, the disc, the profile or the groove, the bore and the rocker line; the
// defaults, the bore warning and the failures.
#include <cmath>
#include <map>

#include "export/AiutoSolidWorks.h"
#include "export/ModSolidWorks.h"
#include "platform/ui/Utente.h"

namespace {

using namespace prova;
using cad::Argomento;

// One degree in radians (pi/180), the value every boss or cut passes at positions twelve and
// thirteen.
constexpr double UnGrado = 0.01745329251994;

// The twenty values of a boss or cut (twenty-three with the longer boss's last
// three): the positions the features set, the others as every call passes them.
std::vector<Argomento> Valori(bool p1, bool p3, int16_t p4, double p6, double p7, bool p18,
                              std::vector<Argomento> coda = {}) {
    // Positions one to twenty: p1, false, p3, p4 twice, p6, p7, four false, two degrees, four
    // false, p18, then true twice. Only p1, p3, p4, p6, p7 and p18 differ between the helpers
    // below.
    std::vector<Argomento> v = {p1, false, p3, p4, p4, p6, p7, false, false, false, false, UnGrado, UnGrado,
                                false, false, false, false, p18, true, true};
    // Only Corpo passes a tail, so its lists reach twenty-three values and every other helper's
    // stay at twenty.
    v.insert(v.end(), coda.begin(), coda.end());
    return v;
}
// The two hubs differ only in p3. The tests pass the first hub's length as H75 plus the disc
// thickness, so H75 = 20 with the default 10 mm gives 0.03 m.
std::vector<Argomento> PrimoMozzo(double lunghezza) { return Valori(true, true, 0, lunghezza, 0.1, true); }
std::vector<Argomento> SecondoMozzo(double lunghezza) { return Valori(true, false, 0, lunghezza, 0.1, true); }
// Thickness in metres; H23 = 12 gives 0.012, an empty H23 gives 0.01.
std::vector<Argomento> Corpo(double spessore) {  // the disc, or the profile of a single surface
    return Valori(true, true, 0, spessore, 0.01, true, {int16_t(0), int16_t(0), false});
}
// A groove cut: p3 and p18 false, its depth in metres as p6; an empty H25 gives 0.001.
std::vector<Argomento> Canale(double profondita) { return Valori(true, false, 0, profondita, 0.01, false); }
// The bore is the one cut with p1 false and p4 = 1; p6 and p7 are a fixed 0.12 whatever the bore's
// diameter.
std::vector<Argomento> Foro() { return Valori(false, true, 1, 0.12, 0.12, false); }

// Each test builds a fresh sheet and a fresh SolidWorks registration per case, then reads the part
// the command made through the recorded features.
class ParteSW : public ProvaSolidWorks {
protected:
    // A computation sheet with the cells given and a pitch curve of five rows (a
    // circle of 50 mm from K = first on, every 90 degrees, not closed).
    void Foglio(const Celle& celle, double primaAscissa = 0) {
        // Type 5 is a plate cam. H9 and H16 are set before the given cells, so a case can replace
        // them, as the rocker test does with H9.
        const spreadsheet::Worksheet f = FoglioDiCalcolo(5);
        f.Range("H9").Value("punteria a rotella centrata");
        f.Range("H16").Value(120.0);
        // The rows 9 to 13 of columns K, R and S are written after the given cells, so any value a
        // case puts there is overwritten.
        for (const auto& [cella, valore] : celle) f.Range(cella).Value(valore);
        for (int i = 0; i < 5; ++i) {
            // primaAscissa moves every abscissa, so K9 equals it. A value of 5 puts the first
            // point at 5 degrees and leaves the rocker line out.
            const double gradi = primaAscissa + 90 * i;
            f.Cells(9 + i, 11).Value(gradi);
            // Columns R and S hold x and y in millimetres. The part takes them in metres, which is
            // why the expected points below divide by 1000.
            f.Cells(9 + i, 18).Value(50 * std::cos(gradi * 3.14159265358979 / 180));
            f.Cells(9 + i, 19).Value(50 * std::sin(gradi * 3.14159265358979 / 180));
        }
    }
    // A running SolidWorks with no document: the command makes its own part.
    void SolidWorksSenzaParti() {
        // Replacing r drops any document from SetUp, so the command has to call NewDocument
        // itself, as the expected call list shows.
        r = std::make_shared<sw::RegistrazioneSolidWorks>();
        r->RegistraInEsecuzione();
    }
    // Planes, folders and the origin are skipped, leaving only what the command made. "<Schizzo1"
    // marks the sketch a feature was built from, so the tree also shows which sketch each
    // extrusion or cut used.
    std::vector<std::string> Albero() const {
        std::vector<std::string> nomi;
        for (const auto& f : Documento()->feature)
            if (f->tipo != "RefPlane" && f->tipo != "DetailCabinet" && f->tipo != "MaterialFolder" &&
                f->tipo != "OriginProfileFeature")
                nomi.push_back(f->nome + (f->schizzoUsato.empty() ? "" : "<" + f->schizzoUsato));
        return nomi;
    }
    // The radius of the only entity of a sketch, a circle about the origin.
    double Raggio(const std::string& schizzo) const {
        // The circle's first point is its centre at the origin. The second point's y is returned
        // as the radius, which holds only when that point lies on the y axis.
        const auto& e = Feature(schizzo)->schizzo->entita;
        EXPECT_EQ(e.size(), 1u) << schizzo;
        EXPECT_EQ(e.at(0)->tipo, sw::EntitaRegistrata::Tipo::Cerchio);
        EXPECT_EQ(e.at(0)->punti.at(0), (sw::Punto3{0, 0, 0}));
        return e.at(0)->punti.at(1).y;
    }
};

// With H13 empty the offset is 2 mm on one side. With H19 = 1 the part is only the curve, its
// offset sketch and a disc-like extrusion of 0.01 m.
TEST_F(ParteSW, DefaultsGiveTheCurveTheOffsetSketchAndTheProfileBoss) {
    Foglio({{"H19", 1.0}, {"K6", "!"}});
    SolidWorksSenzaParti();
    ModSolidWorks::EsportaCammaPianaSW();
    EXPECT_TRUE(utente->messaggi.empty());
    EXPECT_EQ(Albero(), (std::vector<std::string>{"Curva1", "Schizzo1", "Estrusione1<Schizzo1"}));
    EXPECT_EQ(Feature("Estrusione1")->argomenti, Corpo(0.01));
    EXPECT_EQ(Argomenti("SketchOffsetEntities2"), (std::vector<Argomento>{-0.002, false, int16_t(0)}));
    // The curve runs through the five rows as they stand: no closing point.
    std::vector<sw::Punto3> attesi;
    // Five points for rows 9 to 13, in metres. Nothing is added to close the curve back to the
    // first point.
    for (int i = 0; i < 5; ++i) {
        const double a = 90 * i * 3.14159265358979 / 180;
        attesi.push_back({50 * std::cos(a) / 1000, 50 * std::sin(a) / 1000, 0});
    }
    EXPECT_EQ(Feature("Curva1")->punti, attesi);
    EXPECT_EQ(Feature("Schizzo1")->schizzo->entita.size(), 1u);
    // The whole call order is checked: the curve is written point by point before the sketch is
    // opened, and the offset comes before the extrusion.
    EXPECT_EQ(Operazioni(),
              (std::vector<std::string>{
                  "GetUserPreferenceStringValue", "NewDocument", "UserControl", "SelectionManager", "ActiveDoc",
                  "ActiveView", "FrameState", "SketchManager", "InsertCurveFileBegin", "InsertCurveFilePoint",
                  "InsertCurveFilePoint", "InsertCurveFilePoint", "InsertCurveFilePoint", "InsertCurveFilePoint",
                  "InsertCurveFileEnd", "Extension", "SelectByID2", "InsertSketch2", "ClearSelection2", "Extension",
                  "SelectByID2", "SketchOffsetEntities2", "Extension", "SelectByID2", "FeatureManager",
                  "FeatureExtrusion2", "EnableContourSelection", "CommandInProgress"}));
    // The second selection picks the curve as a reference curve, so that the offset is taken from
    // it.
    EXPECT_EQ(Argomenti("SelectByID2", 1),
              (std::vector<Argomento>{"Curva1", "REFERENCECURVES", 0.0, 0.0, 0.0, true, 0, Argomento(), 0}));
    // The new part is made from the template the registration reports.
    EXPECT_EQ(Argomenti("NewDocument"), (std::vector<Argomento>{r->ModelloParte(), 0, 0.0, 0.0}));
}

// Hub sketches are made before the curve and the curve before the body; with no hub the curve
// comes first. Radii are half of each diameter in metres: H76 = 40 gives 0.02, H24 = 200 gives
// 0.1, H79 = 10 gives 0.005.
TEST_F(ParteSW, HubsDiscGrooveAndBoreTakeTheirSketchesInOrder) {
    struct Caso {
        const char* nome;
        Celle celle;
        std::vector<std::string> albero;
        std::map<std::string, std::vector<Argomento>> argomenti;
        std::map<std::string, double> raggi;
    };
    const Caso casi[] = {
        {"un mozzo",
         {{"H19", 1.0}, {"H75", 20.0}, {"H76", 40.0}},
         {"Schizzo1", "Estrusione1<Schizzo1", "Curva1", "Schizzo2", "Estrusione2<Schizzo2"},
         {{"Estrusione1", PrimoMozzo((20.0 + 10) / 1000)}, {"Estrusione2", Corpo(0.01)}},
         {{"Schizzo1", 0.02}}},
        {"solo il secondo mozzo",
         {{"H19", 1.0}, {"H77", 15.0}, {"H78", 30.0}, {"H23", 8.0}},
         {"Schizzo1", "Estrusione1<Schizzo1", "Curva1", "Schizzo2", "Estrusione2<Schizzo2"},
         {{"Estrusione1", SecondoMozzo(15.0 / 1000)}, {"Estrusione2", Corpo(8.0 / 1000)}},
         {{"Schizzo1", 0.015}}},
        {"due mozzi, canale e foro",
         {{"H19", 2.0}, {"H75", 20.0}, {"H76", 40.0}, {"H77", 15.0}, {"H78", 30.0}, {"H79", 10.0}, {"H23", 12.0},
          {"H25", 3.0}, {"H24", 200.0}, {"H13", 4.0}},
         {"Schizzo1", "Estrusione1<Schizzo1", "Schizzo2", "Estrusione2<Schizzo2", "Schizzo3", "Estrusione3<Schizzo3",
          "Curva1", "Schizzo4", "Taglio1<Schizzo4", "Schizzo5", "Taglio2<Schizzo5"},
         {{"Estrusione1", PrimoMozzo((20.0 + 12) / 1000)},
          {"Estrusione2", SecondoMozzo(15.0 / 1000)},
          {"Estrusione3", Corpo(12.0 / 1000)},
          {"Taglio1", Canale(3.0 / 1000)},
          {"Taglio2", Foro()}},
         {{"Schizzo1", 0.02}, {"Schizzo2", 0.015}, {"Schizzo3", 0.1}, {"Schizzo5", 0.005}}},
        {"canale con i valori predefiniti",
         {{"H19", 2.0}},
         {"Schizzo1", "Estrusione1<Schizzo1", "Curva1", "Schizzo2", "Taglio1<Schizzo2"},
         {{"Estrusione1", Corpo(0.01)}, {"Taglio1", Canale(0.001)}},
         {{"Schizzo1", 0.5}}},
        {"un mozzo senza lunghezza",
         {{"H19", 1.0}, {"H75", "mm"}, {"H76", 40.0}, {"H79", 10.0}},
         {"Curva1", "Schizzo1", "Estrusione1<Schizzo1", "Schizzo2", "Taglio1<Schizzo2"},
         {{"Taglio1", Foro()}},
         {{"Schizzo2", 0.005}}},
    };
    // H76 and the other hub cells left empty by a case give no hub. The text "mm" in H75 reads as
    // no length, so that case's tree has no hub and only the body and the bore.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        utente->messaggi.clear();
        Foglio(c.celle);
        SolidWorksSenzaParti();
        ModSolidWorks::EsportaCammaPianaSW();
        EXPECT_TRUE(utente->messaggi.empty());
        EXPECT_EQ(Albero(), c.albero);
        for (const auto& [feature, valori] : c.argomenti) {
            ASSERT_TRUE(Feature(feature)) << feature;
            EXPECT_EQ(Feature(feature)->argomenti, valori) << feature;
        }
        for (const auto& [schizzo, raggio] : c.raggi) EXPECT_EQ(Raggio(schizzo), raggio) << schizzo;
    }
}

// H13 = 4 sets the offset distance to 0.004 m on both sides, so the two flanks of the groove lie 8
// mm apart.
TEST_F(ParteSW, AChannelIsTheOffsetOnBothSidesAndTheTrimetricView) {
    Foglio({{"H19", 2.0}, {"H13", 4.0}});
    SolidWorksSenzaParti();
    ModSolidWorks::EsportaCammaPianaSW();
    EXPECT_EQ(Argomenti("SketchOffsetEntities2"), (std::vector<Argomento>{-0.004, true, int16_t(0)}));
    EXPECT_EQ(Argomenti("ShowNamedView2"), (std::vector<Argomento>{"*Trimetrico", 8}));
    // The flanks of the groove are 8 mm apart.
    const auto& fianchi = Feature("Schizzo2")->schizzo->entita;
    ASSERT_EQ(fianchi.size(), 2u);
    // The first point of each flank is compared; their distance is twice H13.
    const auto& a = fianchi[0]->punti[0];
    const auto& b = fianchi[1]->punti[0];
    EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), 0.008, 1e-12);
}

// 12.5 read with ',' as the decimal separator gives 12, so only the digits before the separator
// count. " 1 5" gives 15, so blanks between digits are skipped.
TEST_F(ParteSW, TheFirstHubsLengthReadsTheLeadingNumberOfItsText) {
    struct Caso { spreadsheet::Valore h75; char separatore; double lunghezza; };
    const Caso casi[] = {{12.5, '.', 12.5}, {12.5, ',', 12}, {"20 mm", '.', 20}, {" 1 5", '.', 15}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(spreadsheet::Descrivi(c.h75) + " " + c.separatore);
        // The grouping separator is always set to the other of the two, so the two never coincide.
        runtime::ImpostaSeparatoriNumerici(c.separatore, c.separatore == ',' ? '.' : ',');
        Foglio({{"H19", 1.0}, {"H75", c.h75}, {"H76", 40.0}});
        SolidWorksSenzaParti();
        ModSolidWorks::EsportaCammaPianaSW();
        ASSERT_TRUE(Feature("Estrusione1"));
        EXPECT_EQ(Feature("Estrusione1")->argomenti, PrimoMozzo((c.lunghezza + 10) / 1000));
    }
}

// The warning puts both hub diameters after the text, a blank taking the place of a missing one.
// With no first hub this gives the double blank; with no second hub it gives the trailing blank.
TEST_F(ParteSW, ABoreLargerThanAHubIsWarnedOfAndCutAllTheSame) {
    struct Caso { Celle celle; char separatore; std::string testo; };
    const Caso casi[] = {
        {{{"H75", 20.0}, {"H79", 50.0}, {"H76", 40.0}}, '.',
         "Il diametro del foro passante 50 è maggiore di quello dei mozzi 40 "},
        {{{"H75", 20.0}, {"H79", 50.5}, {"H76", 40.25}}, ',',
         "Il diametro del foro passante 50,5 è maggiore di quello dei mozzi 40,25 "},
        {{{"H79", 35.0}, {"H77", 10.0}, {"H78", 30.0}}, '.',
         "Il diametro del foro passante 35 è maggiore di quello dei mozzi  30"},
        // No hub at all and a bore: nothing to compare with.
        {{{"H79", 35.0}}, '.', ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        utente->messaggi.clear();
        runtime::ImpostaSeparatoriNumerici(c.separatore, c.separatore == ',' ? '.' : ',');
        Celle celle = c.celle;
        // H19 = 1 is added to every case, so the part is the single profile plus the bore.
        celle.push_back({"H19", 1.0});
        Foglio(celle);
        SolidWorksSenzaParti();
        ModSolidWorks::EsportaCammaPianaSW();
        if (c.testo.empty()) EXPECT_TRUE(utente->messaggi.empty());
        else UnMessaggio(c.testo, ui::vbExclamation);
        const auto albero = Albero();
        // Whether warned or not, the bore cut is the last feature.
        EXPECT_EQ(albero.back().substr(0, 7), "Taglio1") << albero.back();
    }
}

// The line runs from the first curve point (50 mm at 0 degrees, 0.05 m) to the point at H16 = 120
// mm on the y axis.
TEST_F(ParteSW, TheRockerLineOnlyForARockerWithRollerFromTheZeroAbscissa) {
    struct Caso { const char* punteria; double k9; bool linea; };
    const Caso casi[] = {{"bilanciere con rotella", 0, true}, {"bilanciere con rotella", 5, false},
                         {"bilanciere con piattello", 0, false}, {"punteria a rotella centrata", 0, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.punteria) + " " + std::to_string(c.k9));
        Foglio({{"H19", 1.0}, {"H9", c.punteria}}, c.k9);
        SolidWorksSenzaParti();
        ModSolidWorks::EsportaCammaPianaSW();
        const auto albero = Albero();
        // With no rocker line, the profile extrusion ends the tree.
        EXPECT_EQ(albero.back(), c.linea ? "Schizzo2" : "Estrusione1<Schizzo1");
        if (!c.linea) continue;
        const auto& e = Feature("Schizzo2")->schizzo->entita;
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0]->tipo, sw::EntitaRegistrata::Tipo::Linea);
        EXPECT_EQ(e[0]->punti, (std::vector<sw::Punto3>{{0.05, 0, 0}, {0, 0.12, 0}}));
        EXPECT_EQ(Feature("Schizzo2")->schizzo->piano, "Piano frontale");
    }
}

// Language 2 selects the text expected for the missing session. The other texts in this test stay
// as they are.
TEST_F(ParteSW, FailuresShowOneBoxAndThePartKeepsWhatWasMade) {
    ModLingua::LinguaCorrente = 2;
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::string testo;
        int icona;
        std::vector<std::string> albero;  // of the new part, if one was made
    };
    const Caso casi[] = {
        {"SolidWorks assente", [] { sw::RegistrazioneSolidWorks::RevocaInEsecuzione(); },
         "I can't found any Solidworks session.\r\nPlease start solidworks and try again.", ui::vbCritical, {}},
        {"nessun modello di parte", [this] { r->ImpostaModelloParte(""); }, "error: no part", 0, {}},
        {"il taglio fallisce", [this] { r->FallisciChiamata("FeatureCut"); },
         "Impossibile esportare verso Solidworks.", ui::vbCritical,
         {"Schizzo1", "Estrusione1<Schizzo1", "Curva1", "Schizzo2"}},
        {"nessun foglio di calcolo", [this] { app.Workbooks().Add(); }, "Impossibile esportare verso Solidworks.",
         ui::vbCritical, {}},
        {"un testo nello spessore", [this] { Cella("H23").Value("spesso"); }, "Impossibile esportare verso Solidworks.",
         ui::vbCritical, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        utente->messaggi.clear();
        Foglio({{"H19", 2.0}});
        SolidWorksSenzaParti();
        // Each case breaks one thing after the sheet and SolidWorks are ready, so only that thing
        // makes the export fail.
        c.prepara();
        ModSolidWorks::EsportaCammaPianaSW();
        UnMessaggio(c.testo, c.icona);
        // When the cut fails, the part keeps the features made before it, ending with the groove
        // sketch and no Taglio1. The other cases make no part at all.
        if (r->Documenti().empty()) EXPECT_TRUE(c.albero.empty());
        else EXPECT_EQ(Albero(), c.albero);
    }
}

} // namespace
