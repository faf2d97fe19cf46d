// The SolidWorks stand-in: the objects the reverse engineering calls, their log,
// the rebuild a test gives, and Nothing where the model has no object.
#include <gtest/gtest.h>

#include "platform/cad/SolidWorks.h"
#include "support/NumeroErrore.h"

namespace {

using namespace cad::solidworks;

class SolidWorks : public ::testing::Test {
protected:
    void SetUp() override { RegistrazioneSolidWorks::RevocaInEsecuzione(); }
    void TearDown() override { RegistrazioneSolidWorks::RevocaInEsecuzione(); }
    std::shared_ptr<RegistrazioneSolidWorks> r = std::make_shared<RegistrazioneSolidWorks>();
};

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
    EXPECT_EQ(r->Registro()[2], "quota a@Schizzo.SystemValue = 0.25");
}

TEST_F(SolidWorks, SelectionActivationAndClearing) {
    r->ApriDocumento("Parte1", {"Schizzo"}, {});
    const Documento d = r->App().ActiveDoc();
    struct Caso { std::string nome, tipo; bool aggiungi, trovato; std::vector<std::string> selezione; };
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
    d.ActivateSelectedFeature();
    d.ClearSelection2(true);
    EXPECT_EQ(r->DocumentoAttivo()->attivati, std::vector<std::string>{"Schizzo"});
    EXPECT_TRUE(r->DocumentoAttivo()->selezione.empty());
    d.ActiveView().FrameState(1);
    EXPECT_EQ(r->DocumentoAttivo()->frameState, 1);
    const auto registro = r->Registro();
    EXPECT_EQ(registro.front(), "SldWorks.ActiveDoc");
    EXPECT_EQ(registro[2], "estensione Parte1.SelectByID2(\"Schizzo\", \"SKETCH\", 0, 0, 0, False, 0, Nothing, 0)");
    EXPECT_EQ(registro[registro.size() - 2], "documento Parte1.ActiveView");
    EXPECT_EQ(registro.back(), "vista Parte1.FrameState = 1");
}

TEST_F(SolidWorks, NothingWhereTheModelHasNoObject) {
    r->ApriDocumento("Parte1", {"Schizzo"}, {{"a@Schizzo", 1.0}});
    const Documento d = r->App().ActiveDoc();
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
    for (const auto& c : casi) EXPECT_EQ(prova::NumeroErrore(c.chiamata), c.numero) << c.nome;
    // A call on Nothing never reaches the CAD system.
    EXPECT_EQ(r->Registro().size(), chiamate);
    // A document still held keeps working after another one became active.
    EXPECT_EQ(d.Parameter("a@Schizzo").SystemValue(), 1.0);
}

TEST_F(SolidWorks, AFailingRebuildRaisesAndIsLogged) {
    r->ApriDocumento("Parte1", {"Schizzo"}, {});
    r->FallisciChiamata("EditRebuild3", 2);
    const Documento d = r->App().ActiveDoc();
    d.EditRebuild3();
    EXPECT_EQ(prova::NumeroErrore([&] { d.EditRebuild3(); }), cad::ErroreAutomazione);
    EXPECT_EQ(r->Registro().back(), "documento Parte1.EditRebuild3() !");
    EXPECT_NE(r->Json().find("\"ricostruzioni\": 1"), std::string::npos);
}

} // namespace
