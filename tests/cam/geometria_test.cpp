// The geometry of the drum, rocker, developed, linear and lobed cams: the values of
// a run against closed forms, the dwell and straight-line cases, the curvature
// warning, and the differences whose two abscissae meet.
#include <algorithm>
#include <cmath>

#include "cam/AiutoCampionamento.h"
#include "platform/runtime/Numeri.h"

namespace {

using namespace prova;
using ModPrincipale::ContestoCalcolo;
using ModPrincipale::EsitoCalcolo;

// Pi is the library constant; Cicloide uses it to build the angular frequency 2π of one full rise.
constexpr double Pi = M_PI;
constexpr double Gradi = 180 / M_PI;

// A cycloidal rise of h over a width b of the abscissa: the displacement and its
// derivatives by the abscissa, in closed form.
struct Cicloide {
    // h is the total rise and b is the abscissa width over which it happens. Derivata divides t by
    // b, so it expects t to run from 0 to b.
    double h, b;
    // Each case applies the chain rule once more, so the k-th derivative carries a factor of
    // 1/b^k. Any k above 4 falls through to the fifth derivative. Example: at t = b/2, case 1
    // gives h/b·(1 − cos π) = 2h/b, which is the peak velocity. For h = 20 and b = 90, that is
    // about 0.444 per degree.
    double Derivata(int k, double t) const {
        const double x = t / b, w = 2 * Pi;
        switch (k) {
        case 0: return h * (x - std::sin(w * x) / w);
        case 1: return h / b * (1 - std::cos(w * x));
        case 2: return h / (b * b) * w * std::sin(w * x);
        case 3: return h / std::pow(b, 3) * w * w * std::cos(w * x);
        case 4: return -h / std::pow(b, 4) * std::pow(w, 3) * std::sin(w * x);
        default: return -h / std::pow(b, 5) * std::pow(w, 4) * std::cos(w * x);
        }
    }
    // The largest |k-th derivative| over the rise.
    double Massimo(int k) const { return k == 1 ? 2 * h / b : h / std::pow(b, k) * std::pow(2 * Pi, k - 1); }
};

// The signed curvature of the curve (arco * t, s(t)) at t, and a bound over the
// rise of |curvature''| + |curvature|^3 (by the developed length), which bounds
// the error of the circle through three points spaced by d along the abscissa:
// (arco * d)^2 times it.
double Curvatura(const Cicloide& s, double arco, double t) {
    // With x = arco·t as the developed length, dividing by arco gives ds/dx. Dividing by arco²
    // gives d²s/dx². This makes the curvature one of the track laid flat, not one of the raw
    // abscissa.
    const double y1 = s.Derivata(1, t) / arco, y2 = s.Derivata(2, t) / (arco * arco);
    // This is the standard plane-curve formula y''/(1 + y'²)^(3/2). The sign follows y2, so
    // callers that compare against a radius take its absolute value.
    return y2 / std::pow(1 + y1 * y1, 1.5);
}
// LimiteCurvatura only bounds the tolerance, so a numeric scan at a fine step is enough here.
double LimiteCurvatura(const Cicloide& s, double arco) {
    // The scan step of 0.01 is much finer than the sampling steps of 0.5 and 1 that the test uses.
    // This keeps the numeric second difference close to the true one.
    const double d = 0.01;
    double m2 = 0, m = 0;
    // The loop stops near b − d, so that t + d still lies inside the rise. The d/2 margin absorbs
    // rounding in the repeated additions of d.
    for (double t = d; t < s.b - d / 2; t += d) {
        const double k = Curvatura(s, arco, t);
        // This is a central second difference in t. Dividing by arco² turns it into a derivative
        // by developed length, because d/dx = (1/arco)·d/dt.
        const double k2 = (Curvatura(s, arco, t + d) - 2 * k + Curvatura(s, arco, t - d)) / (d * d * arco * arco);
        m2 = std::max(m2, std::fabs(k2));
        m = std::max(m, std::fabs(k));
    }
    // The bound combines the largest |curvature''| with the cube of the largest |curvature|. This
    // matches the sum that bounds the three-point circle's error.
    return m2 + m * m * m;
}

// The fixture adds nothing of its own. Each test uses the inherited Tabella, Cella, Registra,
// Campiona and the recorded passi.
class Geometria : public ProvaCampionamento {};

struct CasoCicloide {
    const char* nome;
    // tipo is the cam type code, passed both to Tabella and to GeometriaDi. The cases here use 2,
    // 6 and 8.
    int tipo;
    // celle lists extra cells written after the table is built and before the geometry is
    // registered.
    Celle celle;
    // passo is the sampling step passed to Campiona. The number of expected steps is derived from
    // it.
    double passo;
    double scala;  // a derivative by the abscissa times this is a derivative by time
    double arco;   // abscissa to developed length; 0 where the curvature is not checked
};

// The cycloidal rise is sampled through each cam type. Every finite difference the run records is
// then checked against the exact derivative at the abscissa the difference stands for.
TEST_F(Geometria, CicloideControDerivateInFormaChiusa) {
    // The rise is 20 over 90 degrees, matching the table row pair written in the loop below.
    const Cicloide s{20, 90};
    const double w = 2 * Pi;  // 60 revolutions per minute
    // For the drum cases, the scale w·Gradi equals 360 degrees per second. A slope per degree
    // therefore becomes a velocity per second. The arco of 50π/180 is the arc length of one degree
    // on radius 50.
    const std::vector<CasoCicloide> casi = {
        {"tamburo, passo 1", 2, {}, 1, w * Gradi, 50 * Pi / 180},
        {"tamburo, passo 0.5", 2, {}, 0.5, w * Gradi, 50 * Pi / 180},
        {"bilanciere su tamburo in gradi", 6, {{"H22", "°"}}, 1, w * Gradi, 0},
        {"lineare a 100 al secondo", 8, {}, 1, 100, 1},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The table holds one cycloidal segment from 0 to 90, rising to 20, followed by the
        // closing "fine" row.
        Tabella(caso.tipo, {{0.0, 0.0, "cicloidale"}, {90.0, 20.0, "fine"}});
        // H10 receives 100 for the linear type, matching its scale of 100 in the case list. The
        // other types get 60, matching the 60 revolutions per minute that w stands for.
        Cella("H10").Value(caso.tipo == 8 ? 100.0 : 60.0);
        for (const auto& [cella, valore] : caso.celle) Cella(cella).Value(valore);
        Registra(GeometriaDi(caso.tipo));
        EXPECT_EQ(Campiona(caso.passo), EsitoCalcolo::FineNormale);
        // The sampled count includes both ends of the range. That is 90/1 + 1 = 91 for step 1, and
        // 90/0.5 + 1 = 181 for step 0.5.
        ASSERT_EQ(passi.size(), static_cast<std::size_t>(std::lround(90 / caso.passo)) + 1);

        // Central differences: the velocity at Alfa1 over two steps, the acceleration
        // at Alfa2 over four, the jerk between Alfa4 and Alfa3 over five; each error
        // bounded by the step squared and the next derivatives' largest value.
        const double d = caso.passo, f = caso.scala;
        // The velocity is a two-step central difference with half-spacing d. Its truncation error
        // is d²/6 times the third derivative, scaled once by f. The 1e-9 term leaves room for
        // rounding where the bound is zero.
        const double tolV = d * d / 6 * s.Massimo(3) * f + 1e-9;
        // The acceleration spans four steps, so its half-spacing is 2d and the error is (2d)²/12
        // times the fourth derivative. The scale f² and the division by 1000 match how the
        // expected acceleration is built below.
        const double tolA = 4 * d * d / 12 * s.Massimo(4) * f * f / 1000 + 1e-9;
        const double tolJ = (d * d / 24 + d * d / 3) * s.Massimo(5) * f * f * f / 1000 + 1e-9;
        // A zero arco switches the curvature check off. That happens for the rocker case, so tolK
        // is never used there.
        const double tolK = caso.arco == 0 ? 0 : d * d * caso.arco * caso.arco * LimiteCurvatura(s, caso.arco) + 1e-9;
        // k counts steps from 1, which lets the thresholds below read as "from the k-th step on".
        for (std::size_t k = 1; k <= passi.size(); ++k) {
            const PassoVisto& p = passi[k - 1];
            SCOPED_TRACE(p.alfa);
            // Each difference once its points are all sampled ones.
            if (k >= 3) {
                // The velocity is compared at alfa1, the midpoint of the two points that the
                // difference used, not at the step's own alfa.
                EXPECT_NEAR(p.velocita, s.Derivata(1, p.alfa1) * f, tolV);
            }
            if (k >= 5) {
                EXPECT_NEAR(p.accelerazione, s.Derivata(2, p.alfa2) * f * f / 1000, tolA);
            }
            // The jerk is checked only for the drum type, from the seventh step on. Before that,
            // its five-step difference would still reach unsampled points.
            if (caso.tipo == 2 && k >= 7) {
                EXPECT_NEAR(p.strappo, s.Derivata(3, (p.alfa3 + p.alfa4) / 2) * f * f * f / 1000, tolJ);
            }
            if (caso.arco != 0 && k >= 3) {
                // 1/raggioCurvatura is compared with |curvature|, so the recorded radius carries
                // no sign.
                EXPECT_NEAR(1 / p.raggioCurvatura, std::fabs(Curvatura(s, caso.arco, p.alfa1)), tolK);
            }
            if (caso.tipo == 2) {
                // The slope of the developed track: displacement per arc length.
                EXPECT_NEAR(p.angoloPressione, std::atan(s.Derivata(1, p.alfa) / caso.arco) * Gradi, 1e-9);
            }
            if (caso.tipo == 8 && k >= 3) {
                // For the linear type, arco is 1, so the slope is the plain derivative. The
                // tolerance is the velocity's difference error converted to degrees.
                EXPECT_NEAR(p.angoloPressione1, std::atan(s.Derivata(1, p.alfa1)) * Gradi, d * d / 6 * s.Massimo(3) * Gradi);
            }
        }
    }
}

// A few values of the drum are checked against figures worked by hand, compared at three decimals.
TEST_F(Geometria, EsempiDelTamburo) {
    struct Caso {
        const char* nome;
        std::vector<RigaLegge> righe;
        double alfa;
        double puntoCurvaX, angoloPressione;
    };
    const std::vector<Caso> casi = {
        {"arco a 90 gradi", {{0.0, 0.0, "sosta"}, {90.0, 0.0, "sosta"}, {180.0, 0.0, "fine"}}, 90, 78.540, 0},
        {"cicloide a meta' alzata", {{0.0, 0.0, "cicloidale"}, {90.0, 20.0, "fine"}}, 45, 39.270, 26.990},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Tabella(2, caso.righe);
        Registra(ModPrincipale::GeometriaTamburo);
        EXPECT_EQ(Campiona(5), EsitoCalcolo::FineNormale);
        // With step 5, both 45 and 90 are sampled exactly, so exact equality finds the step.
        const auto p = std::find_if(passi.begin(), passi.end(), [&](const PassoVisto& v) { return v.alfa == caso.alfa; });
        ASSERT_NE(p, passi.end());
        // Comparing the formatted texts checks the values to the three decimals the sheet shows.
        EXPECT_EQ(runtime::FormatoNumero(p->puntoCurvaX, "#0.000"), runtime::FormatoNumero(caso.puntoCurvaX, "#0.000"));
        EXPECT_EQ(runtime::FormatoNumero(p->angoloPressione, "#0.000"),
                  runtime::FormatoNumero(caso.angoloPressione, "#0.000"));
    }
}

// With a dwell at 5, every geometric value must come out exact, not merely near.
TEST_F(Geometria, SostaDelTamburo) {
    Tabella(2, {{0.0, 5.0, "sosta"}, {90.0, 5.0, "fine"}});
    Registra(ModPrincipale::GeometriaTamburo);
    EXPECT_EQ(Campiona(5), EsitoCalcolo::FineNormale);
    // 90/5 + 1 = 19 steps.
    ASSERT_EQ(passi.size(), 19u);
    for (std::size_t k = 1; k <= passi.size(); ++k) {
        SCOPED_TRACE(k);
        const PassoVisto& p = passi[k - 1];
        EXPECT_EQ(p.angoloPressione, 0.0);
        EXPECT_EQ(p.spostamentoRiga, 5.0);
        EXPECT_EQ(p.puntoCurvaY, 5.0);
        // Once the history holds sampled points only.
        if (k >= 3) {
            EXPECT_EQ(p.velocita, 0.0);
            // A straight track is recorded with radius 1e9, not as infinite or zero, once its
            // difference has sampled points.
            EXPECT_EQ(p.raggioCurvatura, 1e9);
        }
        if (k >= 5) {
            EXPECT_EQ(p.accelerazione, 0.0);
        }
    }
}

// For the constant-velocity law with fillets, the pressure angle must equal the slope of the chord
// over the last two steps at every step. For the cycloid, it must never equal that slope.
TEST_F(Geometria, AngoloDallaPistaPerLaVelocitaCostanteConRaccordi) {
    struct Caso {
        const char* legge;
        const char* parametri;
        bool dallaPista;
    };
    for (const Caso& caso : {Caso{"vel. costante con raccordi", "5-5", true}, Caso{"cicloidale", "", false}}) {
        SCOPED_TRACE(caso.legge);
        // The fourth field holds the law's parameters. "5-5" goes with the fillet law, and the
        // cycloid takes none.
        Tabella(2, {{0.0, 0.0, caso.legge, caso.parametri}, {90.0, 20.0, "fine"}});
        Registra(ModPrincipale::GeometriaTamburo);
        EXPECT_EQ(Campiona(1), EsitoCalcolo::FineNormale);
        ASSERT_EQ(passi.size(), 91u);
        std::size_t uguali = 0;
        for (std::size_t k = 3; k <= passi.size(); ++k) {
            const PassoVisto& p = passi[k - 1];
            // "due" is the step two places back, the other end of the chord.
            const PassoVisto& due = passi[k - 3];
            // The slope of the chord of the developed track over the last two steps.
            const double corda = std::atan2(p.puntoCurvaY - due.puntoCurvaY, p.puntoCurvaX - due.puntoCurvaX) * Gradi;
            if (std::fabs(p.angoloPressione - corda) < 1e-9) ++uguali;
        }
        // The chord exists from the third step on, so 91 − 2 = 89 steps are compared.
        EXPECT_EQ(uguali, caso.dallaPista ? passi.size() - 2 : 0u);
    }
}

TEST_F(Geometria, BilanciereInSostaEVelocitaDellaCamma) {
    struct Caso {
        const char* nome;
        bool globoidale;
        double interasse, phi, valoreV;
        double atteso;
    };
    // In motion: the rocker turns 20/90 radians per radian of cam, with the arm of
    // 100 against the contact radius 120 - 100 cos 30.
    const double inMoto = std::atan(100 * (20.0 / 90) / (120 - 100 * std::cos(30 * Pi / 180))) * Gradi;
    // For the cylindrical cases at rest, the expected angle is always −phi. For the globoidal
    // ones, the angle depends on whether the center distance clears the rocker length of 100, and
    // on the tilt phi.
    const std::vector<Caso> casi = {
        {"cilindrica, -60", false, 120, -60, 0, 60},
        {"cilindrica, 0", false, 120, 0, 0, 0},
        {"cilindrica, 25", false, 120, 25, 0, -25},
        {"cilindrica, 80", false, 120, 80, 0, -80},
        {"globoidale, interasse oltre il bilanciere", true, 120, 30, 0, 0},
        {"globoidale, interasse sotto il bilanciere", true, 50, 0, 0, 180},
        {"globoidale, interasse sotto ma bilanciere inclinato", true, 50, 70, 0, 0},
        {"globoidale in moto", true, 120, 30, 20, inMoto},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Each case repeats at three speeds with the same expected angle. The pressure angle must
        // therefore not depend on the angular velocity.
        for (double giri : {30.0, 60.0, 120.0}) {
            SCOPED_TRACE(giri);
            ContestoCalcolo c;
            c.RaggioCilindro = 60.0;
            c.LunghezzaBilanciere = 100.0;
            c.Interasse = caso.interasse;
            c.Globoidale = caso.globoidale;
            // Revolutions per minute become radians per second.
            c.VelocitaAngolare = giri * 6.28318530717958 / 60;
            c.AlfaInizio = 0;
            c.AlfaFine = 90;
            c.AlfaPasso = 30;
            c.Spostamento = caso.phi;
            c.ValoreV = caso.valoreV;
            ModPrincipale::GeometriaBilanciere(c);
            EXPECT_NEAR(c.AngoloPressione, caso.atteso, 1e-9);
            // The rocker geometry must leave the displacement it was given unchanged in
            // SpostamentoRiga.
            EXPECT_EQ(c.SpostamentoRiga, caso.phi);
        }
    }
}

// In motion (ValoreV 20), the cylindrical angle is nonzero. It must still come out bit-for-bit
// equal at 60 and 120 revolutions per minute.
TEST_F(Geometria, AngoloCilindricoNonDipendeDallaVelocita) {
    std::vector<double> angoli;
    for (double giri : {60.0, 120.0}) {
        ContestoCalcolo c;
        c.RaggioCilindro = 60.0;
        c.LunghezzaBilanciere = 100.0;
        c.Interasse = 120.0;
        c.VelocitaAngolare = giri * 6.28318530717958 / 60;
        c.AlfaFine = 90;
        c.AlfaPasso = 30;
        c.Spostamento = 10;
        c.ValoreV = 20;
        ModPrincipale::GeometriaBilanciere(c);
        angoli.push_back(c.AngoloPressione);
    }
    EXPECT_NE(angoli[0], 0.0);
    EXPECT_EQ(angoli[0], angoli[1]);
}

// A constant-velocity rise of 30 over 90 at speed 100 gives a velocity of 100·30/90 ≈ 33.33. The
// slope is atan(30/90) ≈ 18.43 degrees.
TEST_F(Geometria, LineareRettilinea) {
    Tabella(8, {{0.0, 0.0, "vel. costante"}, {90.0, 30.0, "fine"}});
    Cella("H10").Value(100.0);
    Registra(ModPrincipale::GeometriaLineare);
    EXPECT_EQ(Campiona(1), EsitoCalcolo::FineNormale);
    ASSERT_EQ(passi.size(), 91u);
    // The first step has no difference at all, the second only the velocity.
    for (std::size_t k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        const PassoVisto& p = passi[k - 1];
        // The velocity must be zero on the first step and nonzero on the second.
        EXPECT_EQ(p.velocita == 0.0, k == 1);
        EXPECT_EQ(p.accelerazione, 0.0);
        EXPECT_EQ(p.raggioCurvatura, 0.0);
        EXPECT_EQ(p.angoloPressione1, 0.0);
    }
    for (std::size_t k = 3; k <= passi.size(); ++k) {
        SCOPED_TRACE(k);
        const PassoVisto& p = passi[k - 1];
        // From the third step on, the straight line has its curvature difference, recorded as the
        // radius 1e9.
        EXPECT_EQ(p.raggioCurvatura, 1e9);
        EXPECT_NEAR(p.angoloPressione1, std::atan(30.0 / 90) * Gradi, 1e-9);
        EXPECT_NEAR(p.velocita, 100 * 30.0 / 90, 1e-9);
        if (k >= 5) {
            EXPECT_NEAR(p.accelerazione, 0.0, 1e-9);
        }
        // For the linear type, the curve point is the abscissa and displacement themselves, and
        // the pressure angle stays zero.
        EXPECT_EQ(p.puntoCurvaX, p.alfa);
        EXPECT_EQ(p.puntoCurvaY, p.s);
        EXPECT_EQ(p.angoloPressione, 0.0);
    }
}

// Types 7 and 9 record no velocity, acceleration or curvature at any step.
TEST_F(Geometria, SviluppataELobataNonFannoDifferenze) {
    for (int tipo : {7, 9}) {
        SCOPED_TRACE(tipo);
        Tabella(tipo, {{0.0, 0.0, "cicloidale"}, {90.0, 20.0, "fine"}});
        // H9 = 100 gives the developed cam its cylinder radius of 50. That is why puntoCurvaX is
        // 50·π·alfa/180 for type 7. Type 9 leaves its curve point at zero.
        Cella("H9").Value(100.0);
        Registra(GeometriaDi(tipo));
        EXPECT_EQ(Campiona(1), EsitoCalcolo::FineNormale);
        ASSERT_EQ(passi.size(), 91u);
        for (const auto& p : passi) {
            EXPECT_EQ(p.spostamentoRiga, p.s);
            // The developed cam's point on the cylinder of diameter H9: its arc and angle.
            EXPECT_NEAR(p.puntoCurvaX, tipo == 7 ? 50 * Pi * p.alfa / 180 : 0.0, 1e-9);
            EXPECT_EQ(p.puntoCurvaY, tipo == 7 ? p.s : 0.0);
            EXPECT_EQ(p.velocita, 0.0);
            EXPECT_EQ(p.accelerazione, 0.0);
            EXPECT_EQ(p.raggioCurvatura, 0.0);
            EXPECT_EQ(p.angoloPressione, 0.0);
        }
    }
}

TEST_F(Geometria, AvvisoDiCurvaturaUnaVoltaPerCorsa) {
    struct Caso {
        const char* nome;
        int tipo;
        // lingua selects the interface language. Value 1 gives the Italian texts and value 2 the
        // English ones.
        int16_t lingua;
        std::string curvatura, rullino;  // the two translated words, "" when no warning
    };
    const std::vector<Caso> casi = {
        {"tamburo", 2, 1, "Raggio di curvatura=", " = Raggio rullino"},
        {"tamburo in inglese", 2, 2, "Curvature radius=", " = Roller radius"},
        {"bilanciere su tamburo", 6, 1, "Raggio di curvatura=", " = Raggio rullino"},
        {"sviluppata", 7, 1, "", ""},
        {"lineare", 8, 1, "", ""},
        {"lobata", 9, 1, "", ""},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The language is global. It is set for each case and put back to 1 at the end.
        ModLingua::LinguaCorrente = caso.lingua;
        // The table rises and then returns. With a roller radius of 5000 in H12, some step's
        // radius is sure to fall under it.
        Tabella(caso.tipo, {{0.0, 0.0, "cicloidale"}, {90.0, 20.0, "cicloidale"}, {180.0, 0.0, "fine"}});
        Cella("H12").Value(5000.0);  // a roller wider than any curve of the motion
        // Two runs in a row must each give exactly one warning. The warning is tied to a run, not
        // to the process.
        for (int corsa = 1; corsa <= 2; ++corsa) {
            SCOPED_TRACE(corsa);
            utente->messaggi.clear();
            Registra(GeometriaDi(caso.tipo));
            EXPECT_EQ(Campiona(2), EsitoCalcolo::FineNormale);
            const auto o6 = Cella("O6").Interior();
            if (caso.curvatura.empty()) {
                EXPECT_TRUE(utente->messaggi.empty());
                EXPECT_EQ(o6.ColorIndex(), spreadsheet::xlColorIndexNone);
                continue;
            }
            // The search starts at the third step because earlier steps have no curvature
            // difference. The warning must quote the first step whose radius falls below the
            // roller.
            const auto primo = std::find_if(passi.begin() + 2, passi.end(),
                                            [](const PassoVisto& p) { return p.raggioCurvatura < 5000; });
            ASSERT_NE(primo, passi.end());
            ASSERT_EQ(utente->messaggi.size(), 1u);
            // The text puts alfa1 and the radius in signed form, separated by a carriage return.
            // Note the two blanks before 5000.
            EXPECT_EQ(utente->messaggi[0].testo, "Alfa = " + runtime::FormaConSegno(primo->alfa1) + "\r" +
                                                     caso.curvatura + runtime::FormaConSegno(primo->raggioCurvatura) +
                                                     " <  5000" + caso.rullino);
            EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
            EXPECT_EQ(utente->messaggi[0].titolo, ui::TitoloApplicazione);
            // A run that warns also fills O6 solid with color index 3. Types without the check
            // leave it uncolored.
            EXPECT_EQ(o6.ColorIndex(), 3);
            EXPECT_EQ(o6.Pattern(), spreadsheet::xlPatternSolid);
        }
    }
    // The language is reset so that later tests start in Italian.
    ModLingua::LinguaCorrente = 1;
}

TEST_F(Geometria, DifferenzeSullaStessaAscissaSiSaltano) {
    struct Caso {
        const char* nome;
        int tipo;
        OpzioniCamma opzioni;
        std::vector<RigaLegge> righe;
    };
    // daMenoCinque starts the table at −5. avantiIndietro rises to 90 and then returns to 0,
    // ending where it began.
    const std::vector<RigaLegge> daMenoCinque = {{-5.0, 0.0, "cicloidale"}, {85.0, 20.0, "fine"}};
    const std::vector<RigaLegge> avantiIndietro = {
        {0.0, 0.0, "cicloidale"}, {90.0, 20.0, "cicloidale"}, {0.0, 0.0, "fine"}};
    const std::vector<Caso> casi = {
        {"tamburo da -5", 2, {}, daMenoCinque},
        {"bilanciere da -5", 6, {}, daMenoCinque},
        {"lineare da -5", 8, {}, daMenoCinque},
        {"tamburo avanti e indietro", 2, {}, avantiIndietro},
        {"bilanciere avanti e indietro", 6, {}, avantiIndietro},
        {"globoidale avanti e indietro", 6, OpzioniCamma{.globoidale = true}, avantiIndietro},
        {"lineare avanti e indietro", 8, {}, avantiIndietro},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        Tabella(caso.tipo, caso.righe, {}, caso.opzioni);
        Registra(GeometriaDi(caso.tipo));
        EXPECT_EQ(Campiona(5), EsitoCalcolo::FineNormale);
        EXPECT_TRUE(utente->messaggi.empty());
        ASSERT_FALSE(passi.empty());
        // The last sampled step must sit on the last row's abscissa, 85 or 0, so the run did not
        // stop early.
        EXPECT_EQ(passi.back().alfa, caso.righe.back().a.Numero());
        std::size_t saltate = 0;
        for (std::size_t k = 2; k <= passi.size(); ++k) {
            const PassoVisto& p = passi[k - 1];
            SCOPED_TRACE(p.alfa);
            // No step may turn a difference over a zero abscissa gap into an infinity or a NaN.
            EXPECT_TRUE(std::isfinite(p.velocita) && std::isfinite(p.accelerazione));
            // The velocity keeps its value of the step before.
            if (p.alfa == p.alfa2) {
                ++saltate;
                EXPECT_EQ(p.velocita, p.velocita1);
            }
        }
        // Exactly one such meeting occurs in each case.
        EXPECT_EQ(saltate, 1u);
    }
}

} // namespace
