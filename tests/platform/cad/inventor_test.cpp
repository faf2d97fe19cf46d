// The Inventor stand-in: found only running, the object being edited, points
// and collections, what each kind of sketch takes and refuses, and the record
// in millimetres.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/cad/Inventor.h"
#include "platform/cad/SistemiCad.h"
#include "support/NumeroErrore.h"

namespace {

using namespace cad::inventor;

// Same isolation as the other CAD fixture: the static Revoca brackets each test, and `r` is fresh
// for each one.
class InventorFinto : public ::testing::Test {
protected:
    void SetUp() override { RegistrazioneInventor::Revoca(); }
    void TearDown() override { RegistrazioneInventor::Revoca(); }
    std::shared_ptr<RegistrazioneInventor> r = std::make_shared<RegistrazioneInventor>();
};

// The application is found only after RegistraInEsecuzione. ActiveEditObject is false with no
// document open, and after ApriParte it is a part that is neither kind of sketch. Each Modifica
// call switches what ActiveEditObject reports, and the last call wins. A default-built
// Applicazione fails with 91.
TEST_F(InventorFinto, OggettoInModificaEDocumenti) {
    EXPECT_EQ(prova::NumeroErrore([] { ApplicazioneInEsecuzione(); }), 429);
    r->RegistraInEsecuzione();
    const Applicazione app = ApplicazioneInEsecuzione();
    EXPECT_EQ(app.Documents().Count(), 0);
    EXPECT_FALSE(app.ActiveEditObject());
    r->ApriParte("Parte1");
    EXPECT_EQ(app.Documents().Count(), 1);
    const OggettoInModifica parte = app.ActiveEditObject();
    EXPECT_TRUE(parte);
    EXPECT_FALSE(parte.Schizzo2D() || parte.Schizzo3D());
    r->ModificaSchizzo3D("Schizzo3D1");
    EXPECT_TRUE(app.ActiveEditObject().Schizzo3D());
    r->ModificaSchizzo2D("Schizzo2");
    EXPECT_TRUE(app.ActiveEditObject().Schizzo2D());
    EXPECT_EQ(prova::NumeroErrore([] { Applicazione().Documents(); }), 91);
}

TEST_F(InventorFinto, CosaPrendeECosaRifiutaOgniSchizzo) {
    const Applicazione app = r->App();
    // ModificaSchizzo2D returns the sketch's record, whose curve list the test reads directly. The
    // record is filed under Parte1/Schizzo1 although no part is opened by name here.
    const auto piano = r->ModificaSchizzo2D("Schizzo1");
    const OggettoInModifica schizzo = app.ActiveEditObject();
    const GeometriaTransitoria g = app.TransientGeometry();
    const CollezioneOggetti piani = app.TransientObjects().CreateObjectCollection();
    piani.Add(g.CreatePoint2d(0, 0));
    piani.Add(g.CreatePoint2d(1, 2));
    const CollezioneOggetti spaziali = app.TransientObjects().CreateObjectCollection();
    spaziali.Add(g.CreatePoint(0, 0, 1));
    spaziali.Add(g.CreatePoint(1, 2, 3));
    EXPECT_EQ(piani.Count(), 2);

    const SplineSchizzo spline = schizzo.AddSpline(piani);
    spline.Closed(true);
    schizzo.AddLineByTwoPoints(g.CreatePoint2d(0, 0), g.CreatePoint2d(0.5, 0));
    ASSERT_EQ(piano->curve.size(), 2u);
    EXPECT_TRUE(piano->curve[0]->chiusa);
    EXPECT_EQ(piano->curve[1]->nome, "Linea1");
    // The record keeps millimetres, and the closing.
    const auto figure = r->Figure("Parte1/Schizzo1");
    ASSERT_EQ(figure.size(), 2u);
    EXPECT_TRUE(figure[0].chiusa);
    // The input point (1, 2) is stored as (10, 20), a factor of 10 on each coordinate.
    EXPECT_EQ(figure[0].punti[1], (cad::Figura::Punto2{10, 20}));

    const CollezioneOggetti uno = app.TransientObjects().CreateObjectCollection();
    uno.Add(g.CreatePoint2d(0, 0));
    struct Caso {
        const char* nome;
        std::function<void()> chiamata;
        int numero;
    };
    // A 3D spline, or a 2D line in a 3D sketch, is refused with 438. One point or 3D points in a
    // 2D spline raise ErroreAutomazione, and closing a spline that does not exist fails with 91.
    const std::vector<Caso> casi = {
        {"spline 3D in uno schizzo 2D", [&] { schizzo.AddSpline3D(spaziali); }, 438},
        {"un punto solo", [&] { schizzo.AddSpline(uno); }, cad::ErroreAutomazione},
        {"punti 3D in uno schizzo 2D", [&] { schizzo.AddSpline(spaziali); }, cad::ErroreAutomazione},
        {"chiusura di nessuna spline", [&] { SplineSchizzo().Closed(true); }, 91},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(prova::NumeroErrore(c.chiamata), c.numero);
    }
    // None of the refused calls added a curve to the 2D sketch.
    EXPECT_EQ(piano->curve.size(), 2u);

    const auto spazio = r->ModificaSchizzo3D("Schizzo3D1");
    const OggettoInModifica tre = app.ActiveEditObject();
    tre.AddSpline3D(spaziali).Closed(true);
    ASSERT_EQ(spazio->curve.size(), 1u);
    // A 3D sketch keeps every coordinate of its points as given, with no third one dropped.
    EXPECT_EQ(spazio->curve[0]->punti[1], (Punto3{1, 2, 3}));
    EXPECT_EQ(prova::NumeroErrore([&] { tre.AddLineByTwoPoints(g.CreatePoint2d(0, 0), g.CreatePoint2d(1, 0)); }), 438);
}

TEST_F(InventorFinto, PerNomeERegistrazioneScritta) {
    // Registering by name leaves a running application with Parte1/Schizzo1 already being edited,
    // so AddSpline works on ActiveEditObject without further setup.
    const auto registrata = cad::RegistraSistemaCad("inventor");
    ASSERT_TRUE(registrata);
    const Applicazione app = ApplicazioneInEsecuzione();
    const CollezioneOggetti punti = app.TransientObjects().CreateObjectCollection();
    punti.Add(app.TransientGeometry().CreatePoint2d(0, 0));
    punti.Add(app.TransientGeometry().CreatePoint2d(3, 4));
    app.ActiveEditObject().AddSpline(punti);
    const auto cartella = std::filesystem::temp_directory_path() / ("rotavia-inventor-" + std::to_string(getpid()));
    std::filesystem::create_directories(cartella);
    registrata->ScriviInCartella(cartella.string());
    std::ifstream json(cartella / "Inventor.json");
    const std::string testo((std::istreambuf_iterator<char>(json)), {});
    EXPECT_NE(testo.find("\"Parte1/Schizzo1\""), std::string::npos) << testo;
    EXPECT_TRUE(std::filesystem::exists(cartella / "Inventor-Parte1_Schizzo1.svg"));
    std::filesystem::remove_all(cartella);
    cad::RevocaSistemaCad("Inventor");
    // After RevocaSistemaCad, the lookup fails with 429, as it did before registration.
    EXPECT_EQ(prova::NumeroErrore([] { ApplicazioneInEsecuzione(); }), 429);
}

} // namespace
