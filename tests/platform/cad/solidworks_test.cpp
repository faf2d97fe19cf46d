// The SolidWorks stand-in: the objects the reverse engineering calls, their log,
// the rebuild a test gives, and Nothing where the model has no object.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/cad/SolidWorks.h"
#include "support/Ambiente.h"
#include "support/Comando.h"
#include "support/NumeroErrore.h"

namespace {

using namespace cad::solidworks;

class SolidWorks : public ::testing::Test {
protected:
    // The "running" registration is process-wide, so it is removed before and after each test.
    void SetUp() override { RegistrazioneSolidWorks::RevocaInEsecuzione(); }
    void TearDown() override { RegistrazioneSolidWorks::RevocaInEsecuzione(); }
    std::shared_ptr<RegistrazioneSolidWorks> r = std::make_shared<RegistrazioneSolidWorks>();
};

// Only a recording registered as running is found. Neither CreaApplicazione nor ApriDocumento adds
// a log line, so ActiveDoc is the only entry.
TEST_F(SolidWorks, CreatingFindsOnlyARegisteredRecording) {
    EXPECT_EQ(prova::NumeroErrore([] { CreaApplicazione(); }), 429);
    r->RegistraInEsecuzione();
    r->ApriDocumento("Parte1", {"Schizzo"}, {{"a@Schizzo", 1.0}});
    const Documento d = CreaApplicazione().ActiveDoc();
    EXPECT_TRUE(d);
    EXPECT_EQ(r->Registro(), std::vector<std::string>{"SldWorks.ActiveDoc"});
}

TEST_F(SolidWorks, TheRebuildSetsTheMeasuredDimensions) {
    // The measured "b" follows the driving "a"; "c" stays as it was.
    r->ApriDocumento("Parte1", {"Schizzo"}, {{"a@Schizzo", 1.0}, {"b@Schizzo", 0.0}, {"c@Schizzo", 7.0}},
                     [](const Quote& q) { return Quote{{"b@Schizzo", 2 * q.at("a@Schizzo")}}; });
    const Documento d = r->App().ActiveDoc();
    d.Parameter("a@Schizzo").SystemValue(0.25);
    EXPECT_EQ(d.Parameter("b@Schizzo").SystemValue(), 0.0);  // not before a rebuild
    EXPECT_TRUE(d.EditRebuild3());
    EXPECT_EQ(d.Parameter("b@Schizzo").SystemValue(), 0.5);
    EXPECT_EQ(d.Parameter("c@Schizzo").SystemValue(), 7.0);
    EXPECT_EQ(r->DocumentoAttivo()->ricostruzioni, 1);
    // Entry 0 is ActiveDoc and entry 1 is Parameter; writing SystemValue is logged in the "=
    // value" form.
    EXPECT_EQ(r->Registro()[2], "quota a@Schizzo.SystemValue = 0.25");
}

TEST_F(SolidWorks, SelectionActivationAndClearing) {
    r->ApriDocumento("Parte1", {"Schizzo"}, {});
    const Documento d = r->App().ActiveDoc();
    struct Caso { std::string nome, tipo; bool aggiungi, trovato; std::vector<std::string> selezione; };
    // SelectByID2 returns an int16_t 1 or 0. With aggiungi true a hit is appended even when it is
    // already selected, and a miss leaves the selection as it was. A miss without aggiungi clears
    // the selection, as the PLANE row shows.
    const Caso casi[] = {
        {"Schizzo", "SKETCH", false, true, {"Schizzo"}},
        {"Schizzo", "SKETCH", true, true, {"Schizzo", "Schizzo"}},
        {"Altro", "SKETCH", true, false, {"Schizzo", "Schizzo"}},
        {"Schizzo", "PLANE", false, false, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome + " " + c.tipo);
        EXPECT_EQ(d.Extension().SelectByID2(c.nome, c.tipo, 0, 0, 0, c.aggiungi, 0, cad::Argomento(), 0),
                  cad::Argomento(int16_t(c.trovato ? 1 : 0)));
        EXPECT_EQ(r->DocumentoAttivo()->NomiSelezionati(), c.selezione);
    }
    d.Extension().SelectByID2("Schizzo", "SKETCH", 0, 0, 0, false, 0, cad::Argomento(), 0);
    // ActivateSelectedFeature records the selected names in attivati. ClearSelection2 then empties
    // the selection but not attivati.
    d.ActivateSelectedFeature();
    d.ClearSelection2(true);
    EXPECT_EQ(r->DocumentoAttivo()->attivati, std::vector<std::string>{"Schizzo"});
    EXPECT_TRUE(r->DocumentoAttivo()->selezione.empty());
    d.ActiveView().FrameState(1);
    EXPECT_EQ(r->DocumentoAttivo()->frameState, 1);
    const auto registro = r->Registro();
    EXPECT_EQ(registro.front(), "SldWorks.ActiveDoc");
    // The first two entries are ActiveDoc and Extension. The final Nothing argument is logged as
    // Nothing.
    EXPECT_EQ(registro[2], "estensione Parte1.SelectByID2(\"Schizzo\", \"SKETCH\", 0, 0, 0, False, 0, Nothing, 0)");
    EXPECT_EQ(registro[registro.size() - 2], "documento Parte1.ActiveView");
    EXPECT_EQ(registro.back(), "vista Parte1.FrameState = 1");
}

TEST_F(SolidWorks, NothingWhereTheModelHasNoObject) {
    r->ApriDocumento("Parte1", {"Schizzo"}, {{"a@Schizzo", 1.0}});
    const Documento d = r->App().ActiveDoc();
    // A dimension the document does not have comes back as a Nothing wrapper, not an error.
    const Dimensione assente = d.Parameter("manca@Schizzo");
    EXPECT_FALSE(assente);
    r->ChiudiDocumenti();
    const Documento nessuno = r->App().ActiveDoc();
    EXPECT_FALSE(nessuno);
    const prova::Fallimento casi[] = {
        {"quota assente letta", [&] { assente.SystemValue(); }, 91},
        {"quota assente scritta", [&] { assente.SystemValue(1.0); }, 91},
        {"nessun documento", [&] { nessuno.ActiveView(); }, 91},
        {"nessun documento ricostruito", [&] { nessuno.EditRebuild3(); }, 91},
        {"applicazione Nothing", [] { Applicazione().ActiveDoc(); }, 91},
        {"vista Nothing", [] { Vista().FrameState(1); }, 91},
    };
    const std::size_t chiamate = r->Registro().size();
    // Each call on a Nothing wrapper raises 91 before anything is logged, so the log size taken
    // just above must not change.
    for (const auto& c : casi) EXPECT_EQ(prova::NumeroErrore(c.chiamata), c.numero) << c.nome;
    // A call on Nothing never reaches the CAD system.
    EXPECT_EQ(r->Registro().size(), chiamate);
    // A document still held keeps working after another one became active.
    EXPECT_EQ(d.Parameter("a@Schizzo").SystemValue(), 1.0);
}

TEST_F(SolidWorks, AFailingRebuildRaisesAndIsLogged) {
    r->ApriDocumento("Parte1", {"Schizzo"}, {});
    // Only the second EditRebuild3 fails. The first one succeeds and is counted, so the record
    // shows one rebuild.
    r->FallisciChiamata("EditRebuild3", 2);
    const Documento d = r->App().ActiveDoc();
    d.EditRebuild3();
    EXPECT_EQ(prova::NumeroErrore([&] { d.EditRebuild3(); }), cad::ErroreAutomazione);
    // A method called without arguments is logged with empty parentheses before the failure mark.
    EXPECT_EQ(r->Registro().back(), "documento Parte1.EditRebuild3() !");
    EXPECT_NE(r->Json().find("\"ricostruzioni\": 1"), std::string::npos);
}

} // namespace

// ---- the model the exports draw into ----

namespace {

namespace fs = std::filesystem;

class ModelloSolidWorks : public ::testing::Test {
protected:
    void SetUp() override {
        // The template named by ModelloParte makes a part. ASSERT_TRUE in SetUp stops the test
        // body from running if NewDocument returns Nothing.
        d = r->App().NewDocument(r->ModelloParte(), 0, 0.0, 0.0);
        ASSERT_TRUE(d);
    }
    std::vector<std::string> Tipi() const {
        std::vector<std::string> tipi;
        // Lists each feature as name:type, in the document's feature order.
        for (const auto& f : d.Registrato()->feature) tipi.push_back(f->nome + ":" + f->tipo);
        return tipi;
    }
    std::shared_ptr<FeatureRegistrata> Feature(const std::string& nome) const { return d.Registrato()->Feature(nome); }
    std::vector<std::string> Entita(const std::string& schizzo) const {
        std::vector<std::string> nomi;
        for (const auto& e : Feature(schizzo)->schizzo->entita) nomi.push_back(e->nome);
        return nomi;
    }
    std::shared_ptr<RegistrazioneSolidWorks> r = std::make_shared<RegistrazioneSolidWorks>();
    Documento d;
};

TEST_F(ModelloSolidWorks, NamesOfANewPartItsSketchesEntitiesCurvesAndFeatures) {
    // A circle with no sketch open opens the next sketch; a boss closes it.
    const GestoreSchizzi s = d.SketchManager();
    // With no sketch open, the circle opens Schizzo1 on Piano frontale. Selecting that sketch lets
    // the extrusion use it and close it.
    s.CreateCircle(0, 0, 0, 0, 0.02, 0);
    d.Extension().SelectByID2("Schizzo1", "SKETCH", 0, 0, 0, false, 0, cad::Argomento(), 0);
    d.FeatureManager().FeatureExtrusion(true, false, true, 0, 0, 0.03, 0.1, false, false, false, false, 0.5, 0.5,
                                        false, false, false, false, true, true, true);
    // The next entity opens Schizzo2. Entity numbers count per document, so this circle is
    // Cerchio2 while the line is the first Linea1.
    s.CreateCircle(0, 0, 0, 0, 0.01, 0);
    s.CreateLine(0, 0, 0, 0.01, 0, 0);
    d.InsertCurveFileBegin();
    d.InsertCurveFilePoint(0, 0, 0);
    d.InsertCurveFilePoint(0.01, 0, 0);
    d.InsertCurveFileEnd();
    d.InsertCurveFileBegin();
    d.InsertCurveFilePoint(0, 0, 0);  // one point makes no curve
    d.InsertCurveFileEnd();
    // A new part starts with the six default features listed first; features added later follow in
    // creation order.
    EXPECT_EQ(Tipi(), (std::vector<std::string>{
                          "Annotazioni:DetailCabinet", "Materiale <non specificato>:MaterialFolder",
                          "Piano frontale:RefPlane", "Piano superiore:RefPlane", "Piano destro:RefPlane",
                          "Origine:OriginProfileFeature", "Schizzo1:ProfileFeature", "Estrusione1:Extrusion",
                          "Schizzo2:ProfileFeature", "Curva1:CurveInFile"}));
    EXPECT_EQ(Feature("Schizzo1")->schizzo->piano, "Piano frontale");
    EXPECT_EQ(Entita("Schizzo2"), (std::vector<std::string>{"Cerchio2", "Linea1"}));
    EXPECT_EQ(Feature("Estrusione1")->schizzoUsato, "Schizzo1");
    // The extrusion keeps all 20 of its arguments. Index 5 holds the 0.03 depth passed in sixth
    // place.
    EXPECT_EQ(Feature("Estrusione1")->argomenti.size(), 20u);
    EXPECT_EQ(Feature("Estrusione1")->argomenti[5], cad::Argomento(0.03));
    // A name another feature bears is refused; a free one is taken.
    const cad::solidworks::Feature curva = d.FeatureByName("Curva1");
    // Renaming to a name another feature bears is ignored without an error.
    curva.Name("Schizzo1");
    EXPECT_EQ(curva.Name(), "Curva1");
    curva.Name("Camma");
    EXPECT_TRUE(d.FeatureByName("Camma"));
    EXPECT_FALSE(d.FeatureByName("Curva1"));
    // Only the template text preference 8 names makes a part.
    EXPECT_FALSE(r->App().NewDocument("altro.prtdot", 0, 0.0, 0.0));
    EXPECT_EQ(r->App().GetUserPreferenceStringValue(10), "");
}

// SelectByID2 compares names case-sensitively and requires the type to match. SelezioniBooleane
// switches the result from int16_t to bool. Each miss here, made without aggiungi, leaves the
// selection empty.
TEST_F(ModelloSolidWorks, SelectByNameAnswersOneOrZeroOrBooleansOnRequest) {
    d.SketchManager().CreateCircle(0, 0, 0, 0, 0.01, 0);
    // InsertSketch2(true) closes the sketch the circle opened, so Schizzo1 is a finished feature
    // here.
    d.InsertSketch2(true);
    struct Caso { const char* nome; const char* tipo; bool trovato; };
    const Caso casi[] = {
        {"Schizzo1", "SKETCH", true},         {"Piano frontale", "PLANE", true},
        {"Schizzo1", "PLANE", false},         {"Schizzo9", "SKETCH", false},
        {"schizzo1", "SKETCH", false},        {"Piano frontale", "REFERENCECURVES", false},
    };
    for (bool booleane : {false, true}) {
        r->SelezioniBooleane(booleane);
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + " " + c.tipo + (booleane ? " Boolean" : ""));
            const cad::Argomento atteso = booleane ? cad::Argomento(c.trovato) : cad::Argomento(int16_t(c.trovato));
            EXPECT_EQ(d.Extension().SelectByID2(c.nome, c.tipo, 0, 0, 0, false, 0, cad::Argomento(), 0), atteso);
            EXPECT_EQ(d.Registrato()->NomiSelezionati(),
                      c.trovato ? std::vector<std::string>{c.nome} : std::vector<std::string>{});
        }
    }
}

TEST_F(ModelloSolidWorks, ArcsSpanTheSideTheirDirectionFlagNames) {
    // Start and end angles (counter-clockwise, degrees) of the arc kept, for the
    // points at angles a and b on a circle of 10 mm.
    struct Caso { double a, b; int16_t flag; double inizio, fine; };
    const Caso casi[] = {
        {0, -90, 0, -90, 0},     // the shorter arc
        {0, -90, 1, 0, -90},     // the longer arc, counter-clockwise from 0 round to -90
        {-90, 0, 0, -90, 0},
        {0, 180, 0, 180, 0},     // a half: 0 runs clockwise from the first point
        {0, 180, 1, 0, 180},     // 1 counter-clockwise
    };
    const GestoreSchizzi s = d.SketchManager();
    for (const Caso& c : casi) {
        const double pi = 3.14159265358979323846;
        const EntitaSchizzo e = s.CreateArc(0, 0, 0, 0.01 * std::cos(c.a * pi / 180), 0.01 * std::sin(c.a * pi / 180),
                                            0, 0.01 * std::cos(c.b * pi / 180), 0.01 * std::sin(c.b * pi / 180), 0,
                                            c.flag);
        // By the angles computed below, the arc's points are centre, start and end in that order.
        const auto& p = e.Registrata()->punti;
        auto gradi = [&](const Punto3& q) { return std::atan2(q.y - p[0].y, q.x - p[0].x) * 180 / pi; };
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b) + " flag " + std::to_string(c.flag));
        // std::remainder brings the difference into -180..180, so an angle found as 270 still
        // matches an expected -90.
        EXPECT_NEAR(std::remainder(gradi(p[1]) - c.inizio, 360), 0, 1e-9);
        EXPECT_NEAR(std::remainder(gradi(p[2]) - c.fine, 360), 0, 1e-9);
    }
}

TEST_F(ModelloSolidWorks, BoxSelectionDeleteRelationsAndOffsets) {
    const GestoreSchizzi s = d.SketchManager();
    s.CreateLine(0, 0, 0, 0.05, 0, 0);
    d.SketchAddConstraints("sgFIXED");
    s.CreateSpline({0, 0, 0, 0.2, 0.1, 0, 0.3, 0, 0});  // reaches past the box below
    // Only entities lying wholly inside the box are selected. The spline reaches x = 0.3, so it
    // stays out.
    d.Extension().SketchBoxSelect(-0.1, -0.1, 0, 0.1, 0.1, 0);
    EXPECT_EQ(d.Registrato()->NomiSelezionati(), std::vector<std::string>{"Linea1"});
    EXPECT_EQ(d.Registrato()->Entita("Linea1")->relazioni, std::vector<std::string>{"sgFIXED"});
    d.EditDelete();
    EXPECT_EQ(Entita("Schizzo1"), std::vector<std::string>{"Spline1"});
    // Deleting the line also removes its figure from the sketch's drawing group, leaving only the
    // spline.
    EXPECT_EQ(r->Figure(RegistrazioneSolidWorks::Gruppo(*d.Registrato(), "Schizzo1")).size(), 1u);

    // The offset of a straight curve along x by -2 mm lies 2 mm below it; on
    // both sides also 2 mm above.
    d.InsertCurveFileBegin();
    d.InsertCurveFilePoint(0, 0, 0);
    d.InsertCurveFilePoint(0.01, 0, 0);
    d.InsertCurveFileEnd();
    // The offset works on the selected reference curve and places its results in the still open
    // Schizzo1, after the spline.
    d.Extension().SelectByID2("Curva1", "REFERENCECURVES", 0, 0, 0, false, 0, cad::Argomento(), 0);
    // With both sides set, the first new entity lies at the signed offset and the second at its
    // mirror.
    EXPECT_TRUE(d.SketchOffsetEntities2(-0.002, true, 0));
    const auto& entita = Feature("Schizzo1")->schizzo->entita;
    ASSERT_EQ(entita.size(), 3u);
    EXPECT_EQ(entita[1]->punti, (std::vector<Punto3>{{0, -0.002, 0}, {0.01, -0.002, 0}}));
    EXPECT_EQ(entita[2]->punti, (std::vector<Punto3>{{0, 0.002, 0}, {0.01, 0.002, 0}}));
}

TEST_F(ModelloSolidWorks, CurvesFromCurveFilesAndTheirPointsLoadedAgain) {
    prova::CartellaProvvisoria cartella("rotavia-sw");
    const std::string primo = (cartella / "a_SW.sldcrv").string(), secondo = (cartella / "b.sldcrv").string(),
                      rotto = (cartella / "rotto.sldcrv").string();
    // Curve files hold "x y z" lines in millimetres with CRLF endings. They are stored in metres,
    // so 10.000 becomes 0.01.
    std::ofstream(primo) << "10.000 0.000 0.000\r\n0.000 20.000 0.000\r\n";
    std::ofstream(secondo) << "1 2 3\r\n4 5 6\r\n7 8 9\r\n";
    std::ofstream(rotto) << "1 2\r\n";
    EXPECT_TRUE(d.InsertCurveFile(primo));
    // A line with only two numbers makes the whole file fail. Neither this file nor the missing
    // one adds a curve, hence no Curva2.
    EXPECT_FALSE(d.InsertCurveFile(rotto));
    EXPECT_FALSE(d.InsertCurveFile((cartella / "manca.sldcrv").string()));
    EXPECT_EQ(Feature("Curva1")->punti, (std::vector<Punto3>{{0.01, 0, 0}, {0, 0.02, 0}}));
    EXPECT_FALSE(Feature("Curva2"));

    const cad::solidworks::Feature curva = d.FeatureByName("Curva1");
    const DefinizioneFeature definizione = curva.GetDefinition();
    // Points loaded into a definition change nothing until ModifyDefinition applies it, which is
    // why the count stays at 2.
    EXPECT_TRUE(definizione.LoadPointsFromFile(secondo));
    EXPECT_EQ(Feature("Curva1")->punti.size(), 2u);  // not before the definition is applied
    EXPECT_TRUE(curva.ModifyDefinition(definizione, d, cad::Argomento()));
    EXPECT_EQ(Feature("Curva1")->punti,
              (std::vector<Punto3>{{0.001, 0.002, 0.003}, {0.004, 0.005, 0.006}, {0.007, 0.008, 0.009}}));
    EXPECT_FALSE(definizione.LoadPointsFromFile(rotto));
    // A reference plane's definition refuses point loading with 438.
    EXPECT_EQ(prova::NumeroErrore([&] { d.FeatureByName("Piano frontale").GetDefinition().LoadPointsFromFile(primo); }),
              438);
}

TEST_F(ModelloSolidWorks, CallsOnNothingRaise91AndPlannedFailuresAreLogged) {
    const std::size_t chiamate = r->Registro().size();
    const prova::Fallimento casi[] = {
        {"feature", [] { cad::solidworks::Feature().GetNextFeature(); }, 91},
        {"schizzo attivo assente", [&] { d.GetActiveSketch2().ComeFeature().Name("x"); }, 91},
        {"gestore schizzi", [] { GestoreSchizzi().CreateLine(0, 0, 0, 1, 1, 0); }, 91},
        {"gestore feature", [] { GestoreFeature().FeatureCut(false, false, true, 1, 1, 0.1, 0.1, false, false, false,
                                                             false, 0, 0, false, false, false, false, false, true,
                                                             true); }, 91},
        {"definizione", [] { DefinizioneFeature().LoadPointsFromFile("x"); }, 91},
        {"estensione", [] { Estensione().SketchBoxSelect(0, 0, 0, 1, 1, 0); }, 91},
    };
    for (const auto& c : casi) EXPECT_EQ(prova::NumeroErrore(c.chiamata), c.numero) << c.nome;
    // GetActiveSketch2 is logged. It then returns Nothing because no sketch is open, so the
    // chained Name raises 91 like the others.
    EXPECT_EQ(r->Registro().size(), chiamate + 1);  // only GetActiveSketch2 reached the model

    r->FallisciChiamata("CreateArc", 2);
    const GestoreSchizzi s = d.SketchManager();
    s.CreateArc(0, 0, 0, 0.01, 0, 0, 0, 0.01, 0, 0);
    // The second CreateArc fails. The failed call is logged but adds no entity, so Schizzo1 keeps
    // only Arco1.
    EXPECT_EQ(prova::NumeroErrore([&] { s.CreateArc(0, 0, 0, 0.02, 0, 0, 0, 0.02, 0, 0); }), cad::ErroreAutomazione);
    EXPECT_EQ(r->Registro().back(), "gestore schizzi Parte1.CreateArc(0, 0, 0, 0.02, 0, 0, 0, 0.02, 0, 0) !");
    EXPECT_EQ(Entita("Schizzo1"), std::vector<std::string>{"Arco1"});
}

TEST_F(ModelloSolidWorks, TheRecordReadsBackAsJsonAndEverySketchIsAnSvg) {
    prova::CartellaProvvisoria cartella("rotavia-sw");
    const GestoreSchizzi s = d.SketchManager();
    s.CreateArc(0, 0, 0, 0.01, 0, 0, 0, 0.01, 0, 0);
    s.CreateSpline({0, 0, 0, 0.01, 0.005, 0, 0.02, 0, 0});
    d.InsertSketch2(true);
    s.CreateCircle(0, 0, 0, 0, 0.004, 0);
    // The rename applies to the open sketch, which is Schizzo2, opened by the circle after
    // Schizzo1 was closed.
    d.GetActiveSketch2().ComeFeature().Name("Camma 1");
    r->ScriviInCartella((*cartella).string());
    const prova::Esito e = prova::EseguiComando(
        "/usr/bin/python3 -c " +
        prova::Argomento("import json,sys; d=json.load(open(sys.argv[1]))['stato']['documenti'][0]; "
                         "print([(f['nome'], [(e['nome'], e['tipo'], len(e['punti'])) for e in f['entita']]) "
                         "for f in d['feature'] if 'entita' in f], d['schizzo in modifica'])") +
        " " + prova::Argomento((cartella / "SolidWorks.json").string()));
    ASSERT_EQ(e.codice, 0) << e.uscita;
    // An arc is stored as three points (centre, start, end), a spline by its three points, and a
    // circle by two. "schizzo in modifica" names the open sketch by its new name.
    EXPECT_EQ(e.uscita, "[('Schizzo1', [('Arco1', 'arco', 3), ('Spline1', 'spline', 3)]), "
                        "('Camma 1', [('Cerchio1', 'cerchio', 2)])] Camma 1\n");
    for (const char* svg : {"SolidWorks-Parte1_Schizzo1.svg", "SolidWorks-Parte1_Camma_1.svg"}) {
        std::ifstream in(cartella / svg);
        const std::string testo((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(testo.find("<svg"), std::string::npos) << svg;
        EXPECT_NE(testo.find("<path"), std::string::npos) << svg;
    }
    // The renamed sketch is written only under its new name, so no Schizzo2 file exists.
    EXPECT_FALSE(fs::exists(cartella / "SolidWorks-Parte1_Schizzo2.svg"));
}

} // namespace
