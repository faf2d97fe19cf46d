// Whole runs with the real sampling and geometry: the per-step files agree with the
// result table and with the display steps.
#include <cmath>

#include "cam/AiutoCalcolo.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace prova;
using ModPrincipale::EsitoCalcolo;

constexpr double Pi = 3.14159265358979;

class CorsaCompleta : public ProvaCalcolo {
protected:
    std::vector<std::string> LineeDi(const std::string& percorso) const { return DividiRighe(LeggiFile(percorso)); }
    static std::string Senza(std::string riga) {
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        return riga;
    }
};

TEST_F(CorsaCompleta, PianaARotellaDeviataRealeInterno) {
    // Display step equal to the calculation step: every processed step is a row, a
    // point of the DXF list and a line of the UG file.
    Cartella(5, OpzioniCamma{"punteria a rotella deviata"});
    Cella("B16").Value("reale interno");
    Cella("C21").Value(1.0);
    ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    const std::vector<std::string> dxf = LineeDi(Lavoro() + "/centrale-dxf.txt");
    const std::vector<std::string> ug = LineeDi(Lavoro() + "/Cartel1_UG.dat");
    long righe = 0;
    for (long r = 9; !Cella("K" + std::to_string(r)).Value().IsEmpty(); ++r, ++righe) {
        SCOPED_TRACE(r);
        const auto numero = [&](const char* colonna) { return Cella(colonna + std::to_string(r)).Value().Numero(); };
        const std::size_t i = static_cast<std::size_t>(righe);
        ASSERT_LT(3 * i + 2, dxf.size());
        ASSERT_LT(i, ug.size());
        // The list holds the inner profile of columns T and U.
        EXPECT_EQ(Senza(dxf[3 * i]), runtime::FormatoNumero(numero("T"), "#######0.000"));
        EXPECT_EQ(Senza(dxf[3 * i + 1]), runtime::FormatoNumero(numero("U"), "#######0.000"));
        EXPECT_EQ(Senza(dxf[3 * i + 2]), " 0 ");
        // The UG file holds the cutter path whose polar form is in X (degrees) and Y.
        const double phi = Pi / 2 + numero("X") * Pi / 180, rho = numero("Y");
        double x = 0, y = 0;
        ASSERT_EQ(std::sscanf(ug[i].c_str(), "%lf %lf", &x, &y), 2) << ug[i];
        EXPECT_NEAR(x, rho * std::sin(phi), 0.0011);
        EXPECT_NEAR(y, rho * std::cos(phi), 0.0011);
        EXPECT_GT(rho, 0);
    }
    EXPECT_GT(righe, 300);
    EXPECT_EQ(dxf.size(), 3 * static_cast<std::size_t>(righe));
    EXPECT_EQ(ug.size(), static_cast<std::size_t>(righe));
}

TEST_F(CorsaCompleta, TamburoCurvaInternaUnaRigaPerPassoVisualizzato) {
    // Steps of 1 over the four law rows of 90 degrees at constant spacing: the display
    // steps are the counters 0, 5, ..., 360; the rows begin at 0, 91, 181, 271 and the
    // end row after 360.
    Cartella(2);
    Cella("D21").Value("costante");
    std::vector<double> inizioTratti;
    ModPrincipale::Fasi().AggiunteMacro = [&](ModPrincipale::ContestoCalcolo& c) {
        inizioTratti.assign(c.RigheCurvaInizioTratto.begin(), c.RigheCurvaInizioTratto.begin() + c.TrattiCurvaSegnati);
    };
    ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);
    EXPECT_EQ(LineeDi(Lavoro() + "/Cartel1_curva_int.sldcrv").size(), 73u);
    EXPECT_EQ(LineeDi(Lavoro() + "/Cartel1_curva_est.sldcrv").size(), 73u);
    EXPECT_EQ(inizioTratti, (std::vector<double>{0, 19, 37, 55, 73}));
}

} // namespace
