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

// A globoidal cam with the rocker of 100 on a pivot 150 from the cam axis: a rise
// of 30 degrees cycloidal over 90, a dwell, a modified-trapezoid return over 120
// and a dwell. Each row of the table holds its columns K, L and P.
class Globoidale : public CorsaCompleta {
protected:
    struct Riga {
        double alfa, phi, pressione;
    };
    std::vector<Riga> Calcola(double giri, double braccio, double interasse, EsitoCalcolo esito) {
        utente->messaggi.clear();
        Cartella(6, OpzioniCamma{.globoidale = true});
        const struct { double ampiezza, alzata; const char* legge; } righe[] = {
            {90, 30, "cicloidale"}, {90, 0, "sosta"}, {120, -30, "trapezoidale modificata"}, {60, 0, "sosta"}};
        for (long r = 27; const auto& riga : righe) {
            Cella("C" + std::to_string(r)).Value(riga.ampiezza);
            Cella("D" + std::to_string(r)).Value(riga.alzata);
            Cella("E" + std::to_string(r++)).Value(riga.legge);
        }
        Cella("H10").Value(giri);
        Cella("H13").Value(braccio);
        Cella("H14").Value(interasse);
        EXPECT_EQ(ProvaCalcolo::Calcola(), esito);
        // The rows from the second to the last law row (the closing row has no P).
        std::vector<Riga> tabella;
        for (long r = 10; !Cella("P" + std::to_string(r)).Value().IsEmpty(); ++r) {
            const auto numero = [&](const char* colonna) { return Cella(colonna + std::to_string(r)).Value().Numero(); };
            tabella.push_back({numero("K"), numero("L"), numero("P")});
        }
        return tabella;
    }
};

TEST_F(Globoidale, AngoloDiPressioneDallaGeometriaAOgniVelocita) {
    const double l = 100, d = 150;
    const std::vector<Riga> a60 = Calcola(60, l, d, EsitoCalcolo::FineNormale);
    ASSERT_GT(a60.size(), 70u);
    // The rise: the rocker turns phi' = 30/90 (1 - cos 2 pi x) radians per radian of
    // cam, against the contact radius d - l cos phi.
    std::size_t inSalita = 0;
    for (const Riga& r : a60) {
        SCOPED_TRACE(r.alfa);
        if (r.alfa > 90) break;
        const double x = r.alfa / 90, phi = 30 * (x - std::sin(2 * Pi * x) / (2 * Pi));
        const double derivata = 30.0 / 90 * (1 - std::cos(2 * Pi * x));
        EXPECT_NEAR(r.phi, phi, 1e-9);
        EXPECT_NEAR(r.pressione, std::atan(l * derivata / (d - l * std::cos(phi * Pi / 180))) * 180 / Pi, 1e-9);
        ++inSalita;
    }
    EXPECT_EQ(inSalita, 17u);
    // Mid-rise: about 51 degrees.
    ASSERT_EQ(a60[8].alfa, 45);
    EXPECT_NEAR(a60[8].pressione, 51.3, 0.1);
    // In the dwells the roller moves with the surface.
    for (const Riga& r : a60)
        if ((r.alfa > 90 && r.alfa < 180) || r.alfa > 300) EXPECT_EQ(r.pressione, 0.0) << r.alfa;
    // The angle is the geometry's whatever the speed, at rest too; only the
    // velocity and acceleration columns change with it.
    for (double giri : {0.0, 30.0, 120.0}) {
        SCOPED_TRACE(giri);
        const std::vector<Riga> altra = Calcola(giri, l, d, EsitoCalcolo::FineNormale);
        ASSERT_EQ(altra.size(), a60.size());
        for (std::size_t k = 0; k < altra.size(); ++k) EXPECT_EQ(altra[k].pressione, a60[k].pressione) << a60[k].alfa;
    }
}

TEST_F(Globoidale, BraccioOltreLInterasse) {
    // The roller centre beyond the cam axis: the contact radius is negative, the
    // angle measured from the surface's motion passes 90, 180 in the dwells.
    const std::vector<Riga> oltre = Calcola(60, 200, 150, EsitoCalcolo::FineNormale);
    ASSERT_GT(oltre.size(), 70u);
    for (const Riga& r : oltre) {
        SCOPED_TRACE(r.alfa);
        EXPECT_GE(r.pressione, 90);
        EXPECT_LE(r.pressione, 180);
        if (r.alfa > 90 && r.alfa < 180) EXPECT_EQ(r.pressione, 180.0);
    }
    // The roller centre on the cam axis at rest (0 / 0): no direction at all, the
    // run ends through its error exit.
    Calcola(60, 150, 150, EsitoCalcolo::UscitaErrore);
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo, Rapporto(6, "Overflow"));
}

// A flat-faced follower on a base radius of 60: 20 mm 3-4-5 polynomial over 60
// degrees, dwell 60, 10 mm cycloidal over 80, -30 mm 4-5-6-7 polynomial over 100,
// dwell 60, a row every degree. The radius of curvature 60 + s + s″ of the rise,
// s″ = 20 (60x − 180x² + 120x³) / (π/3)², is negative from 39.1 to 53.9 degrees
// (−5.2545 at 40, down to −26.67 near 47): the cam is undercut there. Column P
// shows the signed radius, marked where it is not positive, and the run tells
// the first such angle once; it ends normally.
TEST_F(CorsaCompleta, PiattelloSottotagliatoEDetto) {
    OpzioniCamma o;
    o.punteria = "punteria a piattello";
    Cartella(5, o);
    const struct { double ampiezza, alzata; const char* legge; } righe[] = {
        {60, 20, "3-4-5"}, {60, 0, "sosta"}, {80, 10, "cicloidale"}, {100, -30, "4-5-6-7"}, {60, 0, "sosta"}};
    long r = 27;
    for (const auto& riga : righe) {
        Cella("C" + std::to_string(r)).Value(riga.ampiezza);
        Cella("D" + std::to_string(r)).Value(riga.alzata);
        Cella("E" + std::to_string(r++)).Value(riga.legge);
    }
    Cella("A" + std::to_string(r)).Value(360.0);
    Cella("E" + std::to_string(r)).Value("fine");
    Cella("H12").Value(60.0);
    Cella("C21").Value(1.0);
    utente->messaggi.clear();
    ASSERT_EQ(Calcola(), EsitoCalcolo::FineNormale);

    std::vector<double> segnate;
    for (long riga = 9; !Cella("K" + std::to_string(riga)).Value().IsEmpty(); ++riga) {
        const double alfa = Cella("K" + std::to_string(riga)).Value().Numero();
        const spreadsheet::Range p = Cella("P" + std::to_string(riga));
        if (p.Interior().ColorIndex() == 3) segnate.push_back(alfa);
        if (alfa > 60) continue;
        SCOPED_TRACE(alfa);
        const double x = alfa / 60, beta = Pi / 3;
        const double s = 20 * x * x * x * (10 - 15 * x + 6 * x * x);
        const double s2 = 20 * (60 * x - 180 * x * x + 120 * x * x * x) / (beta * beta);
        EXPECT_NEAR(p.Value().Numero(), 60 + s + s2, 1e-9);
    }
    std::vector<double> negative;
    for (double alfa = 40; alfa <= 53; ++alfa) negative.push_back(alfa);
    EXPECT_EQ(segnate, negative);
    EXPECT_NEAR(Cella("P49").Value().Numero(), -5.2545, 1e-4);  // 40 degrees
    EXPECT_NEAR(Cella("P56").Value().Numero(), -26.6727, 1e-4); // 47 degrees
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo,
              "Alfa= 40\rRaggio di curvatura=" + runtime::FormaConSegno(Cella("P49").Value().Numero()));
    EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
    EXPECT_EQ(Cella("O6").Interior().ColorIndex(), 3);
}

} // namespace
