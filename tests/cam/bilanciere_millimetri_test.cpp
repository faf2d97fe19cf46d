// The velocity and acceleration columns of a rocker whose law table is in
// millimetres (H22 "mm"), against the closed forms of the laws: on a drum or
// globoidal cam they are the rates of the roller's travel L·sin φ that column L
// shows; on a plate cam, where the millimetres are the roller centre's distance
// from the cam centre, the roller centre's speed along its arc, L·φ′, and L·φ″.
#include <cmath>

#include "cam/AiutoCalcolo.h"

namespace {

using namespace prova;
using ModPrincipale::EsitoCalcolo;

constexpr double Pi = 3.14159265358979;
constexpr double Braccio = 100;       // H13 (drum), H15 (plate)
constexpr double Omega = 360;         // 60 rpm, degrees of cam per second

struct Tratto {
    double ampiezza, alzata;
    const char* legge;
};

// A cycloidal rise of A degrees of rocker over 90 degrees of cam: the angle,
// its rate and its acceleration in radians, per second.
struct Angolo {
    double phi, phi1, phi2;
};
Angolo Cicloide(double inizio, double a, double theta) {
    const double x = theta / 90, k = 2 * Pi * x;
    return {(inizio + a * (x - std::sin(k) / (2 * Pi))) * Pi / 180, a / 90 * (1 - std::cos(k)) * Omega * Pi / 180,
            a / (90 * 90) * 2 * Pi * std::sin(k) * Omega * Omega * Pi / 180};
}

class BilanciereInMillimetri : public ProvaCalcolo {
protected:
    // A rocker cam of the type (6 on a drum or globoid, 5 on a plate) with the law
    // table in millimetres, computed at the calculation step given (a row every
    // five steps).
    void Calcola(int tipo, bool globoidale, const std::vector<Tratto>& tratti, double passo) {
        OpzioniCamma o;
        o.punteria = "bilanciere con rotella";
        o.globoidale = globoidale;
        Cartella(tipo, o);
        long r = 27;
        for (const Tratto& t : tratti) {
            Cella("C" + std::to_string(r)).Value(t.ampiezza);
            Cella("D" + std::to_string(r)).Value(t.alzata);
            Cella("E" + std::to_string(r++)).Value(t.legge);
        }
        Cella("E" + std::to_string(r)).Value("fine");
        Cella("H22").Value("mm");
        if (tipo == 6) {
            Cella("H13").Value(Braccio);
            Cella("H10").Value(60.0);
        } else {
            Cella("H12").Value(50.0);
            Cella("H15").Value(Braccio);
            Cella("H16").Value(120.0);
            Cella("H11").Value(60.0);
        }
        Cella("C20").Value(passo);
        Cella("C21").Value(5 * passo);
        ASSERT_EQ(ProvaCalcolo::Calcola(), EsitoCalcolo::FineNormale);
    }
    // The row of the abscissa alfa (the last one when there are two, as at the
    // end of the motion), 0 when none.
    long Riga(double alfa) {
        long trovata = 0;
        for (long r = 9; !Cella("K" + std::to_string(r)).Value().IsEmpty(); ++r)
            if (Cella("K" + std::to_string(r)).Value().Numero() == alfa) trovata = r;
        return trovata;
    }
    double Numero(const char* colonna, long riga) { return Cella(colonna + std::to_string(riga)).Value().Numero(); }
};

// Rise 30 mm cycloidal over 90 degrees, dwell 90, return -30 modified trapezoid
// over 120, dwell 60; arm 100, 60 rpm. The rocker turns by asin(30 / 100); the
// roller's travel T = L·sin φ has T′ = L·cos φ·φ′ and T″ = L·(cos φ·φ″ − sin φ·φ′²).
// At 45 degrees T′ = 240.9309 mm/s (φ′ = 139.66 deg/s) and T″ = −0.0902 m/s²; at
// 20 degrees T″ = 3.01395 m/s². The table forms the rates by central differences:
// at 0.1 degree they are within 1e-3 mm/s and 5e-5 m/s² of the closed forms.
TEST_F(BilanciereInMillimetri, TamburoEGloboidaleDannoLeDerivateDellaCorsa) {
    const std::vector<Tratto> moto = {
        {90, 30, "cicloidale"}, {90, 0, "sosta"}, {120, -30, "trapezoidale modificata"}, {60, 0, "sosta"}};
    const double a = std::asin(30 / Braccio) * 180 / Pi;
    for (bool globoidale : {false, true}) {
        SCOPED_TRACE(globoidale ? "globoidale" : "cilindrica");
        Calcola(6, globoidale, moto, 0.1);
        for (double theta : {20.0, 45.0, 70.0}) {
            SCOPED_TRACE(theta);
            const long r = Riga(theta);
            ASSERT_NE(r, 0);
            const Angolo f = Cicloide(0, a, theta);
            EXPECT_NEAR(Numero("L", r), Braccio * std::sin(f.phi), 1e-9);
            EXPECT_NEAR(Numero("M", r), Braccio * std::cos(f.phi) * f.phi1, 2e-3);
            EXPECT_NEAR(Numero("N", r),
                        Braccio * (std::cos(f.phi) * f.phi2 - std::sin(f.phi) * f.phi1 * f.phi1) / 1000, 1e-4);
        }
        EXPECT_NEAR(Numero("M", Riga(45)), 240.9309, 2e-3);
        EXPECT_NEAR(Numero("N", Riga(20)), 3.01395, 1e-4);
    }
}

// The closing row: a rise at constant rocker speed that ends the table, so the
// last point still moves. Its rates come from the parabola through the last
// three points, exact for an angle linear in the cam angle.
TEST_F(BilanciereInMillimetri, LaRigaDiChiusuraDaLeDerivateDellaCorsa) {
    Calcola(6, false, {{90, 30, "vel. costante"}}, 1);
    const long r = Riga(90);
    ASSERT_NE(r, 0);
    const double phi = std::asin(30 / Braccio), phi1 = phi / 90 * Omega;  // rad, rad/s
    EXPECT_NEAR(Numero("L", r), 30, 1e-9);
    EXPECT_NEAR(Numero("M", r), Braccio * std::cos(phi) * phi1, 1e-9);
    EXPECT_NEAR(Numero("N", r), -Braccio * std::sin(phi) * phi1 * phi1 / 1000, 1e-9);
}

// The same table on a plate cam (H12 50, arm 100, pivot 120 from the cam centre):
// 50 and 80 mm from the cam centre set the rocker's angles by the triangle of cam
// centre, pivot and roller centre, 17.263 degrees apart where the drum turns by
// asin(0.3) = 17.458. M and N are the roller centre's speed along its arc and
// its acceleration along it, from the law's own derivatives: 241.0338 mm/s at 45
// degrees and 2.98290 m/s² at 20, where the rate of column L (the distance from
// the cam centre) is 241.0110 mm/s and 2.9640 m/s².
TEST_F(BilanciereInMillimetri, PianaDaLaVelocitaDelCentroRullo) {
    Calcola(5, false, {{90, 30, "cicloidale"}, {90, 0, "sosta"}, {120, -30, "trapezoidale modificata"},
                       {60, 0, "sosta"}}, 1);
    const auto angolo = [](double raggio) {
        return std::acos((Braccio * Braccio + 120.0 * 120.0 - raggio * raggio) / (2 * Braccio * 120)) * 180 / Pi;
    };
    const double inizio = angolo(50), fine = angolo(80);
    for (double theta : {20.0, 45.0, 70.0}) {
        SCOPED_TRACE(theta);
        const long r = Riga(theta);
        ASSERT_NE(r, 0);
        const Angolo f = Cicloide(inizio, fine - inizio, theta);
        EXPECT_NEAR(Numero("M", r), Braccio * f.phi1, 1e-9);
        EXPECT_NEAR(Numero("N", r), Braccio * f.phi2 / 1000, 1e-9);
    }
    EXPECT_NEAR(Numero("M", Riga(45)), 241.0338, 1e-4);
    EXPECT_NEAR(Numero("N", Riga(20)), 2.98290, 1e-5);
}

} // namespace
