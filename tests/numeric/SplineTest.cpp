// Expected samples come from valori_spline.py (de Casteljau, de Boor, the natural
// cubic spline solved exactly with fractions, the closed form under tension).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "numeric/modSplines.h"
#include "support/NumeroErrore.h"

namespace {

using Poligono = std::vector<PuntoXY>;

// Five control points (m = 4) shared by most tests.
const Poligono Cinque{{0, 0}, {1, 2}, {3, 3}, {4, 1}, {6, 2}};

// `i` indexes the sampled curve and `x`, `y` are the expected coordinates.
struct Campione {
    int i;
    double x, y;
};

using Campionatore = std::function<void(const Poligono&, Poligono&)>;

struct Tipo {
    const char* nome;
    Campionatore campiona;
};

// Wrapping each construction in one signature lets the tests loop over them; BSpline is fixed at
// order 3 and the tension at 2. The size of the output vector sets the number of samples, so
// callers size it as intervals + 1.
const Tipo Tipi[] = {
    {"Bezier", [](const Poligono& p, Poligono& c) { modSplines::BezierCurve(p, c); }},
    {"BSpline 3", [](const Poligono& p, Poligono& c) { modSplines::BSplineCurve(p, 3, c); }},
    {"CSpline", [](const Poligono& p, Poligono& c) { modSplines::CubicSplineCurve(p, c); }},
    {"TSpline 2", [](const Poligono& p, Poligono& c) { modSplines::TensionSplineCurve(p, 2, c); }},
};

using prova::Fallimento;
using prova::NumeroErrore;

// Only the listed indices are compared, with 1e-12 tolerance. `operator[]` is unchecked, so each
// index must be below curva.size().
void ControllaCampioni(const Poligono& curva, const std::vector<Campione>& attesi, const char* nome) {
    for (const auto& a : attesi) {
        EXPECT_NEAR(curva[a.i].x, a.x, 1e-12) << nome << " sample " << a.i;
        EXPECT_NEAR(curva[a.i].y, a.y, 1e-12) << nome << " sample " << a.i;
    }
}

TEST(Spline, CampioniNotiDelleQuattroCostruzioni) {
    const std::vector<Campione> bezier{{1, 0.5791015625, 0.892578125}, {2, 1.265625, 1.53125},
                                       {4, 2.75, 2.0}, {7, 5.0791015625, 1.736328125}};
    const std::vector<Campione> bspline3{{1, 0.75, 1.2890625}, {3, 2.2421875, 2.6015625},
                                         {4, 2.875, 2.625}, {7, 4.7109375, 1.53125}};
    const std::vector<Campione> cubica{{1, 0.36607142857142855, 1.0}, {3, 2.0267857142857144, 2.875},
                                       {5, 3.5267857142857144, 2.0}, {7, 4.866071428571429, 1.125}};
    const std::vector<Campione> tensione{{1, 0.36810214249385886, 1.0016274033831691},
                                         {3, 2.026118542826717, 2.8712024330748758},
                                         {5, 3.5261185428267163, 1.999677739989389},
                                         {7, 4.868102142493859, 1.130102710297681}};
    const std::vector<Campione>* attesi[] = {&bezier, &bspline3, &cubica, &tensione};
    for (std::size_t k = 0; k < std::size(Tipi); ++k) {
        // Nine samples put sample 4 at the middle of the parameter range. For Bezier, the weights
        // 1, 4, 6, 4, 1 over 16 give x = (0 + 4 + 18 + 16 + 6)/16 = 2.75 and y = 32/16 = 2.
        Poligono curva(9);
        Tipi[k].campiona(Cinque, curva);
        ControllaCampioni(curva, *attesi[k], Tipi[k].nome);
    }
}

// With unit spacing, the natural spline's middle second derivative M solves 4M = 6(0 - 4 + 0), so
// M = -6. Halfway along the first span, y = 1 + (1/6)(0.125 - 0.5)(-6) = 1.375.
TEST(Spline, CubicaATrePuntiCampionataInQuattro) {
    Poligono curva(5);
    modSplines::CubicSplineCurve({{0, 0}, {1, 2}, {2, 0}}, curva);
    ControllaCampioni(curva, {{0, 0, 0}, {1, 0.5, 1.375}, {2, 1, 2}, {3, 1.5, 1.375}, {4, 2, 0}}, "CSpline");
}

TEST(Spline, GliEstremiSonoIPuntiDiControlloEsatti) {
    // Ends that no construction would hit exactly.
    const Poligono p{{0.1, 0.7}, {1.3, 2.9}, {2.2, -1.7}, {3.3, 0.3}};
    for (const auto& t : Tipi) {
        for (int n : {1, 7, 1000}) {
            // The 99 fill shows any end left unwritten, and EXPECT_EQ requires the ends to equal
            // the control points exactly rather than merely come close. With n = 1 the curve is
            // just its two ends.
            Poligono curva(n + 1, PuntoXY{99, 99});
            t.campiona(p, curva);
            EXPECT_EQ(curva.front().x, 0.1) << t.nome << " n=" << n;
            EXPECT_EQ(curva.front().y, 0.7) << t.nome << " n=" << n;
            EXPECT_EQ(curva.back().x, 3.3) << t.nome << " n=" << n;
            EXPECT_EQ(curva.back().y, 0.3) << t.nome << " n=" << n;
        }
        // One sample: the last copy overwrites the first.
        Poligono uno(1);
        t.campiona(p, uno);
        EXPECT_EQ(uno[0].x, 3.3) << t.nome;
        EXPECT_EQ(uno[0].y, 0.3) << t.nome;
    }
}

TEST(Spline, BezierADuePuntiEUnSegmentoAPassoCostante) {
    Poligono curva(5);
    // A two-point Bezier is linear: sample i at t = i/4 gives (1 + i, 2 - i).
    modSplines::BezierCurve({{1, 2}, {5, -2}}, curva);
    for (int i = 0; i <= 4; ++i) {
        EXPECT_NEAR(curva[i].x, 1 + i, 1e-14);
        EXPECT_NEAR(curva[i].y, 2 - i, 1e-14);
    }
}

TEST(Spline, BSplineDiOrdineMassimoEBezierEDiOrdineDueEIlPoligono) {
    Poligono bezier(17), bspline(17), poligono(9);
    modSplines::BezierCurve(Cinque, bezier);
    // Order 5 equals the number of control points, which is the highest order these tests accept,
    // and it reproduces Bezier at all 17 samples.
    modSplines::BSplineCurve(Cinque, 5, bspline);
    for (int i = 0; i <= 16; ++i) {
        EXPECT_NEAR(bspline[i].x, bezier[i].x, 1e-12) << i;
        EXPECT_NEAR(bspline[i].y, bezier[i].y, 1e-12) << i;
    }
    // Order 2, T = 4: sample i lies at t = i / 2 on the polygon.
    modSplines::BSplineCurve(Cinque, 2, poligono);
    for (int i = 0; i <= 8; ++i) {
        const int j = i / 2;
        const double f = i % 2 ? 0.5 : 0.0;
        // The min keeps j + 1 within the polygon at i = 8, where f is 0 and `b` is not used.
        const PuntoXY a = Cinque[j], b = Cinque[std::min(j + 1, 4)];
        EXPECT_NEAR(poligono[i].x, a.x + f * (b.x - a.x), 1e-14) << i;
        EXPECT_NEAR(poligono[i].y, a.y + f * (b.y - a.y), 1e-14) << i;
    }
}

TEST(Spline, CubicaETensionePassanoPerOgniPuntoDiControllo) {
    for (const Tipo& t : {Tipi[2], Tipi[3]}) {
        // With 4 * 3 + 1 samples, every third sample falls on a control point, so each span
        // between consecutive points gets an equal share of the parameter.
        Poligono curva(4 * 3 + 1);
        t.campiona(Cinque, curva);
        for (int p = 0; p <= 4; ++p) {
            EXPECT_NEAR(curva[3 * p].x, Cinque[p].x, 1e-12) << t.nome << " P" << p;
            EXPECT_NEAR(curva[3 * p].y, Cinque[p].y, 1e-12) << t.nome << " P" << p;
        }
    }
}

TEST(Spline, LaTensioneNonDipendeDalSegnoETendeAlPoligono) {
    Poligono piu(41), meno(41), forte(41);
    modSplines::TensionSplineCurve(Cinque, 3, piu);
    modSplines::TensionSplineCurve(Cinque, -3, meno);
    for (int i = 0; i <= 40; ++i) {
        EXPECT_NEAR(piu[i].x, meno[i].x, 1e-12) << i;
        EXPECT_NEAR(piu[i].y, meno[i].y, 1e-12) << i;
    }
    // With sigma h = 100 the curve hugs the chords between the control points.
    modSplines::TensionSplineCurve(Cinque, 400, forte);
    for (int i = 0; i <= 40; ++i) {
        // The min maps i = 40 to span 3 with f = 1 instead of a fifth span that does not exist.
        // For example, i = 25 gives p = 2 and f = 0.5, the midpoint (3.5, 2) of (3, 3) and (4, 1).
        const int p = std::min(i / 10, 3);
        const double f = (i - 10.0 * p) / 10.0;
        const PuntoXY a = Cinque[p], b = Cinque[p + 1];
        EXPECT_NEAR(forte[i].x, a.x + f * (b.x - a.x), 0.02) << i;
        EXPECT_NEAR(forte[i].y, a.y + f * (b.y - a.y), 0.02) << i;
    }
}

TEST(Spline, DatiCheLeCostruzioniNonReggonoSollevanoErrori) {
    Poligono curva(11);
    Poligono vuota;
    const Poligono due{{0, 0}, {1, 1}}, uno{{0, 0}};
    const Poligono tanti(172, PuntoXY{1, 1});
    // Orders 1 and 6 (m + 2) are refused with 5, while 2 and 5 work elsewhere, so the accepted
    // range is 2 to m + 1. Taking h as 0.25, from sigma 400 giving sigma h = 100, tension 2850
    // gives sigma h = 712.5. Bezier accepts 171 points but not 172.
    const Fallimento casi[] = {
        {"CSpline with two points", [&] { modSplines::CubicSplineCurve(due, curva); }, 9},
        {"CSpline with one point", [&] { modSplines::CubicSplineCurve(uno, curva); }, 11},
        {"TSpline with two points", [&] { modSplines::TensionSplineCurve(due, 1, curva); }, 9},
        {"TSpline with one point", [&] { modSplines::TensionSplineCurve(uno, 1, curva); }, 11},
        {"TSpline tension 0", [&] { modSplines::TensionSplineCurve(Cinque, 0, curva); }, 6},
        {"TSpline sigma h above 710", [&] { modSplines::TensionSplineCurve(Cinque, 2850, curva); }, 6},
        {"Bezier with 172 points", [&] { modSplines::BezierCurve(tanti, curva); }, 6},
        {"BSpline order 1", [&] { modSplines::BSplineCurve(Cinque, 1, curva); }, 5},
        {"BSpline order m + 2", [&] { modSplines::BSplineCurve(Cinque, 6, curva); }, 5},
        {"empty curve", [&] { modSplines::BezierCurve(Cinque, vuota); }, 9},
        {"no control points", [&] { modSplines::CubicSplineCurve({}, curva); }, 9},
    };
    for (const auto& c : casi) EXPECT_EQ(NumeroErrore(c.chiamata), c.numero) << c.nome;
}

TEST(Spline, UnOrdineFuoriIntervalloLasciaLaCurvaIntatta) {
    // The 7 fill shows that a refused order is detected before any sample is written.
    Poligono curva(5, PuntoXY{7, 7});
    EXPECT_EQ(NumeroErrore([&] { modSplines::BSplineCurve(Cinque, 0, curva); }), 5);
    for (const auto& p : curva) EXPECT_EQ(p.x, 7);
}

TEST(Spline, Bezier171PuntiRegge) {
    // 171 control points (m = 170) are the most whose factorial fits a double.
    Poligono p(171);
    for (int j = 0; j <= 170; ++j) p[j] = {double(j), 1.0};
    // Three samples sit at t = 0, 0.5 and 1, so sample 1 is the middle.
    Poligono curva(3);
    modSplines::BezierCurve(p, curva);
    // Bernstein weights sum to 1 and reproduce a linear x: the middle is (85, 1).
    EXPECT_NEAR(curva[1].x, 85.0, 1e-9);
    EXPECT_NEAR(curva[1].y, 1.0, 1e-12);
}

} // namespace
