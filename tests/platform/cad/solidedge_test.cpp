// The Solid Edge stand-in: installed or running, documents of two kinds, the
// calls logged with their dispatch identifiers, curves kept in millimetres.
#include <gtest/gtest.h>

#include "platform/cad/SistemiCad.h"
#include "platform/cad/SolidEdge.h"
#include "platform/os/RegistroOggetti.h"
#include "support/NumeroErrore.h"

namespace {

using namespace cad::solidedge;

// Revoking before and after each test keeps the class registration, which is process-wide, from
// leaking between tests. Each test gets a fresh recording in r.
class SolidEdge : public ::testing::Test {
protected:
    void SetUp() override { RegistrazioneSolidEdge::Revoca(); }
    void TearDown() override { RegistrazioneSolidEdge::Revoca(); }
    std::shared_ptr<RegistrazioneSolidEdge> r = std::make_shared<RegistrazioneSolidEdge>();
};

// Unregistered, creation raises 429. Registered as installed, finding the running instance still
// raises 429 until the first CreaApplicazione starts it and sets Avviata.
TEST_F(SolidEdge, InstalledItIsFoundRunningOnlyOnceCreated) {
    EXPECT_EQ(prova::NumeroErrore([] { CreaApplicazione(); }), 429);
    r->RegistraInstallata();
    EXPECT_EQ(prova::NumeroErrore([] { ApplicazioneInEsecuzione(); }), 429);
    EXPECT_FALSE(r->Avviata());
    CreaApplicazione().Visibile(true);
    EXPECT_TRUE(r->Avviata());
    EXPECT_TRUE(r->Visibile());
    // From now on the same instance runs.
    ApplicazioneInEsecuzione().Documenti().Aggiungi(TipoDisegno);
    // Both lookups reach the one started instance. The newest document becomes the active one, and
    // its name carries the count of documents opened so far.
    CreaApplicazione().Documenti().Aggiungi(TipoParte);
    EXPECT_EQ(r->Documenti().size(), 2u);
    EXPECT_EQ(r->DocumentoAttivo()->nome, "Documento2");

    RegistrazioneSolidEdge::Revoca();
    r = std::make_shared<RegistrazioneSolidEdge>();
    // Registered as already running, the application is found at once. Avviata stays false because
    // nothing created it.
    r->RegistraInEsecuzione();
    EXPECT_EQ(prova::NumeroErrore([] { ApplicazioneInEsecuzione(); }), 0);
    EXPECT_FALSE(r->Avviata());
}

TEST_F(SolidEdge, EveryCallIsLoggedWithItsDispatchIdentifier) {
    // App() itself adds nothing to the log: the first line comes from Documenti.
    const Applicazione app = r->App();
    const Documento disegno = app.Documenti().Aggiungi(TipoDisegno);
    app.Visibile(false);
    const CollezioneCurve curve = app.DocumentoAttivo().FoglioAttivo().Curve();
    // The count says 2 points, so only the first four values are read. They are taken as metres
    // and kept in millimetres: 0.003, 0.004 becomes 3, 4. The trailing 9, 9 are logged but not
    // drawn.
    curve.AggiungiPerPunti(2, {0.001, 0.002, 0.003, 0.004, 9, 9});
    EXPECT_EQ(r->Registro(), (std::vector<std::string>{
                                 "SolidEdge.Documenti#21",
                                 "documenti.AggiungiDocumento#4(\"SolidEdge.DraftDocument\")",
                                 "SolidEdge.Visibile#59 = False",
                                 "SolidEdge.DocumentoAttivo#2",
                                 "documento Disegno1.FoglioAttivo#4198",
                                 "foglio Disegno1/Foglio1.Curve#4107",
                                 "curve Disegno1/Foglio1.AggiungiPerPunti#100(2, [0.001, 0.002, 0.003, 0.004, 9, 9])",
                             }));
    std::vector<long> ids;
    for (const cad::Chiamata& c : r->Chiamate()) ids.push_back(c.dispatch);
    EXPECT_EQ(ids, (std::vector<long>{21, 4, 59, 2, 4198, 4107, 100}));
    // Only the points counted are drawn, in millimetres.
    const std::vector<cad::Figura> figure = r->Figure("Disegno1/Foglio1");
    ASSERT_EQ(figure.size(), 1u);
    EXPECT_EQ(figure[0].tipo, cad::Figura::Tipo::Spline);
    ASSERT_EQ(figure[0].punti.size(), 2u);
    EXPECT_DOUBLE_EQ(figure[0].punti[1].x, 3);
    EXPECT_DOUBLE_EQ(figure[0].punti[1].y, 4);
}

TEST_F(SolidEdge, WhatTheModelRefuses) {
    const Applicazione app = r->App();
    // ApriDocumento opens the part directly in the model without logging. That is why the only
    // calls logged before the failed FoglioAttivo are the ones the cases make.
    r->ApriDocumento(TipoParte);
    // Default-constructed wrappers are Nothing and raise 91. FoglioAttivo on a part raises 438. An
    // unknown document class raises cad::ErroreAutomazione.
    const std::vector<prova::Fallimento> casi = {
        {"Nothing", [] { Applicazione().Documenti(); }, 91},
        {"a drawing that is Nothing", [] { Documento().FoglioAttivo(); }, 91},
        {"the sheet of a document that is not a drawing", [&] { app.DocumentoAttivo().FoglioAttivo(); }, 438},
        {"a kind of document it does not know", [&] { app.Documenti().Aggiungi("SolidEdge.Nulla"); },
         cad::ErroreAutomazione},
    };
    for (const auto& c : casi) EXPECT_EQ(prova::NumeroErrore(c.chiamata), c.numero) << c.nome;
    // A member refused is logged as failed.
    const std::vector<std::string> registro = r->Registro();
    // Index 0 is the DocumentoAttivo call of the third case; the two Nothing cases logged nothing
    // before it.
    EXPECT_EQ(registro[1], "documento Documento1.FoglioAttivo#4198 !");
    EXPECT_EQ(registro.back(), "documenti.AggiungiDocumento#4(\"SolidEdge.Nulla\") !");

    // No document active: Nothing, no error.
    r->ChiudiDocumenti();
    // With no documents, DocumentoAttivo returns a Nothing wrapper that tests false instead of
    // raising.
    EXPECT_FALSE(app.DocumentoAttivo());
}

TEST_F(SolidEdge, CurvesOfTooFewOrTooManyPoints) {
    r->ApriDocumento(TipoDisegno);
    const CollezioneCurve curve = r->App().DocumentoAttivo().FoglioAttivo().Curve();
    const std::vector<double> punti(8, 0.5);
    struct Caso { int32_t conteggio; int errore; std::size_t curve; };
    // Eight values hold four points. A count of 0 or 1 adds no curve and raises nothing. A count
    // of 4 adds one curve. A count of 5 needs ten values, and -1 is negative, so both raise and
    // leave the single curve as it was.
    for (const Caso c : {Caso{0, 0, 0}, Caso{1, 0, 0}, Caso{4, 0, 1}, Caso{5, cad::ErroreAutomazione, 1},
                         Caso{-1, cad::ErroreAutomazione, 1}}) {
        SCOPED_TRACE(c.conteggio);
        EXPECT_EQ(prova::NumeroErrore([&] { curve.AggiungiPerPunti(c.conteggio, punti); }), c.errore);
        EXPECT_EQ(r->Figure("Disegno1/Foglio1").size(), c.curve);
    }
}

TEST(SistemiCad, ARecordingIsRegisteredByTheSystemsName) {
    // The recordings are registered under these four names, in this order.
    EXPECT_EQ(cad::NomiSistemiCad(), (std::vector<std::string>{"SolidEdge", "SolidWorks", "AutoCAD", "Inventor"}));
    EXPECT_EQ(cad::RegistraSistemaCad("Nessuno"), nullptr);
    // The name is matched whatever its case, and an unknown name gives nullptr. Sistema() returns
    // the canonical spelling.
    const std::shared_ptr<cad::Registrazione> r = cad::RegistraSistemaCad("solidedge");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Sistema(), "SolidEdge");
    // Installed, not running: creating it starts it.
    EXPECT_FALSE(os::OggettoAttivoPresente(ClasseApplicazione));
    CreaApplicazione().Documenti().Aggiungi(TipoDisegno);
    EXPECT_EQ(r->Registro(), (std::vector<std::string>{"SolidEdge.Documenti#21",
                                                      "documenti.AggiungiDocumento#4(\"SolidEdge.DraftDocument\")"}));
    // Revocation matches the name whatever its case, and afterwards creation raises 429 again.
    cad::RevocaSistemaCad("SOLIDEDGE");
    EXPECT_EQ(prova::NumeroErrore([] { CreaApplicazione(); }), 429);
}

} // namespace
