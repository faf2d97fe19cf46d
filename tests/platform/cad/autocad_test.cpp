// The AutoCAD stand-in: a new session at every creation, splines with their
// tangents, offsets square to the run, refusals, and the record written out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/cad/AutoCad.h"
#include "platform/cad/SistemiCad.h"
#include "support/NumeroErrore.h"

namespace {

using namespace cad::autocad;

// Revoca is static and runs before and after each test, so a registration made by one test never
// reaches the next. Each test gets a fresh `r`, and creation succeeds only after
// RegistraInstallata or RegistraSistemaCad.
class AutoCad : public ::testing::Test {
protected:
    void SetUp() override { RegistrazioneAutoCad::Revoca(); }
    void TearDown() override { RegistrazioneAutoCad::Revoca(); }
    std::shared_ptr<RegistrazioneAutoCad> r = std::make_shared<RegistrazioneAutoCad>();
};

// Each CreaApplicazione call opens a new numbered session. The first gets one drawing and stays
// invisible, while the second is made visible and gets two. A default-built Applicazione has no
// session and fails with 91.
TEST_F(AutoCad, OgniCreazioneUnaNuovaSessione) {
    EXPECT_EQ(prova::NumeroErrore([] { CreaApplicazione(); }), 429);
    r->RegistraInstallata();
    CreaApplicazione().Documents().Add();
    const Applicazione seconda = CreaApplicazione();
    seconda.Visible(true);
    seconda.Documents().Add();
    seconda.Documents().Add();
    const auto sessioni = r->Sessioni();
    ASSERT_EQ(sessioni.size(), 2u);
    EXPECT_FALSE(sessioni[0]->visibile);
    EXPECT_TRUE(sessioni[1]->visibile);
    EXPECT_EQ(sessioni[0]->disegni.size(), 1u);
    ASSERT_EQ(sessioni[1]->disegni.size(), 2u);
    EXPECT_EQ(sessioni[1]->disegni[1]->Gruppo(), "Sessione2/Disegno2");
    EXPECT_EQ(prova::NumeroErrore([] { Applicazione().Documents(); }), 91);
}

TEST_F(AutoCad, SplineEScostamenti) {
    r->RegistraInstallata();
    const Applicazione app = CreaApplicazione();
    const SpazioModello spazio = app.Documents().Add().ModelSpace();
    // A straight run along x: the offsets lie on lines parallel to it, a positive
    // distance to the left (y up).
    const Spline s = spazio.AddSpline({0, 0, 0, 5, 0, 0, 10, 0, 0}, {1, 0, 0}, {1, 0, 0});
    // Offset returns a list of splines, and its record stores fit points as flattened x, y, z
    // triples along with the name of the source spline.
    const std::vector<Spline> sinistra = s.Offset(2);
    const std::vector<Spline> destra = s.Offset(-2);
    ASSERT_EQ(sinistra.size(), 1u);
    ASSERT_EQ(destra.size(), 1u);
    EXPECT_EQ(sinistra[0].Registrata()->puntiAdattamento, (std::vector<double>{0, 2, 0, 5, 2, 0, 10, 2, 0}));
    EXPECT_EQ(destra[0].Registrata()->puntiAdattamento, (std::vector<double>{0, -2, 0, 5, -2, 0, 10, -2, 0}));
    EXPECT_EQ(destra[0].Registrata()->origine, "Spline1");
    app.ZoomExtents();
    // The log names the receiver of each call and cuts long point lists after eight values, adding
    // the count.
    EXPECT_EQ(r->Registro(), (std::vector<std::string>{
                                 "Sessione1.Documents",
                                 "disegni Sessione1.Add(Nothing)",
                                 "disegno Sessione1/Disegno1.ModelSpace",
                                 "spazio modello Sessione1/Disegno1.AddSpline([0, 0, 0, 5, 0, 0, 10, 0, ..., 9 values], "
                                 "[1, 0, 0], [1, 0, 0])",
                                 "spline Sessione1/Disegno1/Spline1.Offset(2)",
                                 "spline Sessione1/Disegno1/Spline1.Offset(-2)",
                                 "Sessione1.ZoomExtents()",
                             }));
    // The drawing holds the original spline and its two offsets.
    EXPECT_EQ(r->Figure("Sessione1/Disegno1").size(), 3u);

    // Fewer than two points, or values that are not whole points: refused.
    for (const std::vector<double>& punti : {std::vector<double>{1, 2, 0}, std::vector<double>{1, 2, 0, 3, 4},
                                             std::vector<double>{}}) {
        EXPECT_EQ(prova::NumeroErrore([&] { spazio.AddSpline(punti, {0, 1, 0}, {0, 1, 0}); }),
                  cad::ErroreAutomazione);
        EXPECT_TRUE(r->Chiamate().back().fallita);
    }
    EXPECT_EQ(r->Sessioni()[0]->disegni[0]->entita.size(), 3u);
}

TEST_F(AutoCad, RegistrazioneScritta) {
    const auto registrata = cad::RegistraSistemaCad("autocad");
    ASSERT_TRUE(registrata);
    CreaApplicazione().Documents().Add().ModelSpace().AddSpline({0, 0, 0, 4, 3, 0}, {0, 1, 0}, {0, 1, 0}).Offset(1);
    // The process id keeps the folder apart from other runs; the SVG name replaces the '/' of the
    // drawing group with '_'.
    const auto cartella = std::filesystem::temp_directory_path() / ("rotavia-autocad-" + std::to_string(getpid()));
    std::filesystem::create_directories(cartella);
    registrata->ScriviInCartella(cartella.string());
    std::ifstream json(cartella / "AutoCAD.json");
    const std::string testo((std::istreambuf_iterator<char>(json)), {});
    EXPECT_NE(testo.find("\"scostata da\": \"Spline1\""), std::string::npos) << testo;
    EXPECT_TRUE(std::filesystem::exists(cartella / "AutoCAD-Sessione1_Disegno1.svg"));
    std::filesystem::remove_all(cartella);
    cad::RevocaSistemaCad("AutoCAD");
    // After RevocaSistemaCad, creation fails with 429 again, as it did before any registration.
    EXPECT_EQ(prova::NumeroErrore([] { CreaApplicazione(); }), 429);
}

} // namespace
