// The curvature check of the drum cam on the example table of its template
// ("Cilindrica + punteria": cylinder radius 50, roller radius 10, a cycloidal rise
// of 30 mm over 120 degrees from angle 0) at fine calculation steps.
#include "cam/AiutoCalcolo.h"

namespace {

using namespace prova;
using ModPrincipale::EsitoCalcolo;

class CurvaturaDelModello : public ProvaCalcolo {
protected:
    void DalModello(const std::string& nome) {
        app = spreadsheet::Application::Nuova();
        spreadsheet::RegistraApplicazione(app);
        cartella = app.Workbooks().Add(std::string(ROTAVIA_MODELLI_XLTX) + "/" + nome + ".xltx");
    }
};

TEST_F(CurvaturaDelModello, TamburoAPassiFiniAvvisaAllInizioDellaSalita) {
    // The radius is the circle through the first three points of the track: (0, 0),
    // (50 h, s(h)) and (100 h, s(2 h)), h the step in radians. The rise starts flat
    // (s grows with the cube of the angle), so the true radius there is some
    // 111,000 mm at 0.01 degrees and 22,222 mm at 0.05. But a centre coordinate is
    // 0 when its determinant is below 0.0001, and near the origin the determinant
    // of the centre's y is about 2 (50 h)^3: below the threshold up to 50 h =
    // 0.0368 mm, a step of 0.042 degrees. There the centre is the origin and the
    // radius is the distance of the second point from it, 50 h.
    struct Caso {
        double passo;
        std::string avviso;  // "" when none
    };
    const std::vector<Caso> casi = {
        {0.01, "Alfa =  .01\rRaggio di curvatura= .00872664625997164 <  10 = Raggio rullino"},
        {0.04, "Alfa =  .04\rRaggio di curvatura= .0349065850398873 <  10 = Raggio rullino"},
        {0.05, ""},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.passo);
        DalModello("3D-punteria");
        Cella("C20").Value(caso.passo);
        utente->messaggi.clear();
        ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
        const auto o6 = Cella("O6").Interior();
        if (caso.avviso.empty()) {
            EXPECT_TRUE(utente->messaggi.empty()) << utente->messaggi[0].testo;
            EXPECT_EQ(o6.ColorIndex(), spreadsheet::xlColorIndexNone);
            continue;
        }
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, caso.avviso);
        EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
        EXPECT_EQ(o6.ColorIndex(), 3);
    }
}

} // namespace
