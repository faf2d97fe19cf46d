// The spline law: built-in points, points from a data sheet of the active
// workbook, the cache of the sampled curve and the refusals. Expected values:
// data/leggi_parametriche_attese.py (its own cubic spline and Bezier curve).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ChiamataLegge.h"
#include "laws/Famiglie.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace provaleggi {
namespace {

struct Attesi {
    double S;
    std::optional<double> V, A;  // empty: left as the caller set it
    double X;                    // the abscissa of the sample used
};

// A running host with one workbook; the cache starts empty.
class LeggeSpline : public ProvaLegge {
protected:
    void SetUp() override {
        ProvaLegge::SetUp();
        ModLeggi::ParametriSplineCache.clear();
        app = spreadsheet::Application::Nuova();
        cartella = app.Workbooks().Add();
        spreadsheet::RegistraApplicazione(app);
    }
    void TearDown() override {
        spreadsheet::RevocaApplicazione();
        ModLeggi::ParametriSplineCache.clear();
        ProvaLegge::TearDown();
    }

    spreadsheet::Worksheet Foglio(const std::string& nome, std::initializer_list<std::pair<spreadsheet::Valore, spreadsheet::Valore>> righe) {
        spreadsheet::Worksheet f = cartella.Sheets().Add(nome);
        long r = 1;
        for (const auto& [x, y] : righe) {
            f.Cells(r, 1).Value(x);
            f.Cells(r, 2).Value(y);
            ++r;
        }
        return f;
    }

    static void Verifica(ChiamataLegge& c, const Attesi& a) {
        ASSERT_TRUE(c.Esegui());
        EXPECT_NEAR(c.S, a.S, 1e-9);
        EXPECT_NEAR(c.V, a.V.value_or(Sentinella), 1e-7);
        EXPECT_NEAR(c.A, a.A.value_or(Sentinella), 1e-6);
        EXPECT_NEAR(c.X, a.X, 1e-12);
        EXPECT_EQ(c.Tratti[0].Formula, "");  // no equation form
    }

    spreadsheet::Application app;
    spreadsheet::Workbook cartella;
};

TEST_F(LeggeSpline, PuntiDimostrativiSplineCubica) {
    struct {
        double X;
        Attesi a;
    } casi[] = {
        {0.0, {10.0, {}, {}, 0.0}},
        {0.25, {15.543777192982455, 40.93860711664296, -15.090649722187015, 0.2528738038277512}},
        {0.5, {20.263157894736842, 6.729237543125095, -21.18681978245534, 0.5000657894736842}},
        {0.7071, {21.446371610845294, 12.287607989764906, 122.51961863974832, 0.759056682069378}},
        {1.0, {30.0, {}, {}, 1.0}},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.X);
        ChiamataLegge c{"spline", "CSpline-0-0-1-1000-DEMO", 10.0, k.X, 20.0};
        Verifica(c, k.a);
    }
    EXPECT_EQ(ModLeggi::PuntiControlloSpline.size(), 6u);
    EXPECT_EQ(ModLeggi::PuntiSpline.size(), 1001u);
    EXPECT_EQ(ModLeggi::ParametriSplineCache, "CSpline-0-0-1-1000-DEMO");
}

TEST_F(LeggeSpline, PuntiDimostrativiBezierAncheSenzaNomeDiFoglio) {
    struct {
        double X;
        Attesi a;
    } casi[] = {
        {0.0, {0.0, {}, {}, 0.0}},
        {0.3, {0.31206333333333336, 0.916675448765237, -0.8210224442896485, 0.3023205}},
        {0.35, {0.40064, 0.916675448765237, -0.8210224442896485, 0.3023205}},
        {0.95, {0.85339, 1.456574305307805, 3.9677743392882387, 0.9131715}},  // beyond the last interval
        {1.0, {1.0, {}, {}, 1.0}},
        {-0.35, {0.31206333333333336, 0.916675448765237, -0.8210224442896485, 0.3023205}},
    };
    for (const char* parametri : {"Bezier-0-0-1-10-DEMO", "Bezier-0-0-1-10-"}) {
        for (const auto& k : casi) {
            SCOPED_TRACE(::testing::Message() << parametri << " X=" << k.X);
            ChiamataLegge c{"spline", parametri, 0.0, k.X, 1.0};
            Verifica(c, k.a);
        }
    }
}

TEST_F(LeggeSpline, PuntiDelFoglioComeSpostamento) {
    Foglio("Punti-2", {{0, 0}, {1, 2}, {2, 4}, {3, 1}});
    struct {
        double X;
        Attesi a;
    } casi[] = {
        {0.2, {5.265625, {}, {}, 0.0}},
        {0.5, {8.125, 5.8125, -45.0, 0.5}},  // on a sample: no interval matches
        {0.6, {8.171875, 5.8125, -45.0, 0.5}},
        {1.0, {4.0, {}, {}, 1.0}},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.X);
        ChiamataLegge c{"spline", "Bezier-1-0-1-4-Punti-2", 1.0, k.X, 3.0};  // the sheet's name holds a "-"
        Verifica(c, k.a);
    }
    ASSERT_EQ(ModLeggi::PuntiControlloSpline.size(), 4u);
    EXPECT_EQ(ModLeggi::PuntiControlloSpline[3].y, 1.0);
}

TEST_F(LeggeSpline, PuntiDelFoglioComeAccelerazione) {
    Foglio("Acc", {{0, 0}, {1, 2}, {2, 4}, {3, 0.5}});
    struct {
        double X;
        Attesi a;
    } casi[] = {
        {0.0, {0.0, 0.0, 0.0, 0.0}},
        {0.5, {1.12060546875, 1.927734375, 2.3125, 0.5}},
        {1.0, {6.2841796875, 4.6171875, 0.5, 1.0}},  // raw integrals, not SIniziale + Alzata
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.X);
        ChiamataLegge c{"spline", "Bezier-1--0-4-Acc", 100.0, k.X, 7.0};
        Verifica(c, k.a);
    }
}

TEST_F(LeggeSpline, StessaChiaveNessunaNuovaLettura) {
    spreadsheet::Worksheet f = Foglio("Punti", {{0, 0}, {1, 2}, {2, 4}, {3, 1}});
    ChiamataLegge c{"spline", "Bezier-1-0-1-4-Punti", 1.0, 0.5, 3.0};
    ASSERT_TRUE(c.Esegui());
    EXPECT_DOUBLE_EQ(c.S, 8.125);

    // The sheet changes, the key stays: the cached curve is used, even with no
    // host running at all.
    f.Cells(3, 2).Value(10);
    spreadsheet::RevocaApplicazione();
    c.X = 0.5;
    ASSERT_TRUE(c.Esegui());
    EXPECT_DOUBLE_EQ(c.S, 8.125);

    // A cleared key reads the sheet again: y2 = 10 moves the middle sample to
    // (1.5, (2*2*3/8 ... )): the Bezier middle is (P0 + 3P1 + 3P2 + P3) / 8.
    spreadsheet::RegistraApplicazione(app);
    ModLeggi::ParametriSplineCache.clear();
    c.X = 0.5;
    ASSERT_TRUE(c.Esegui());
    EXPECT_DOUBLE_EQ(c.S, 1.0 + (3.0 * 2 + 3.0 * 10 + 1) / 8.0 * 3.0);
}

TEST_F(LeggeSpline, DueStringheAlternateRicostruiscono) {
    Foglio("Punti", {{0, 0}, {1, 2}, {2, 4}, {3, 1}});
    ChiamataLegge foglio{"spline", "Bezier-1-0-1-4-Punti", 1.0, 0.5, 3.0};
    ChiamataLegge demo{"spline", "Bezier-0-0-1-10-DEMO", 0.0, 0.3, 1.0};
    for (int giro = 0; giro < 2; ++giro) {
        foglio.X = 0.5;
        ASSERT_TRUE(foglio.Esegui());
        EXPECT_DOUBLE_EQ(foglio.S, 8.125);
        demo.X = 0.3;
        ASSERT_TRUE(demo.Esegui());
        EXPECT_NEAR(demo.S, 0.31206333333333336, 1e-12);
    }
}

TEST_F(LeggeSpline, StessaYAgliEstremiRifiutataECacheCoerente) {
    Foglio("Piatto", {{0, 1}, {1, 2}, {2, 1}});
    Foglio("Uno", {{5, 5}});
    ChiamataLegge prima{"spline", "Bezier-0-0-1-10-DEMO", 0.0, 0.3, 1.0};
    ASSERT_TRUE(prima.Esegui());

    for (const char* parametri : {"Bezier-1-0-1-4-Piatto", "CSpline-1-0-1-4-Uno"}) {
        SCOPED_TRACE(parametri);
        utente->messaggi.clear();
        ChiamataLegge c{"spline", parametri, 0.0, 0.5, 1.0};
        EXPECT_FALSE(c.Esegui());
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo,
                  "Le coordinate dei punti della spline iniziale e finale hanno la stessa y: impossibile proseguire ");
        EXPECT_EQ(utente->messaggi[0].stile, ui::vbOKOnly | ui::vbCritical);
        EXPECT_EQ(utente->messaggi[0].titolo, "Rotavia");
        EXPECT_EQ(c.S, Sentinella);
        EXPECT_EQ(c.X, 0.5);
        // Shown again at the next evaluation: the key is never set.
        EXPECT_FALSE(c.Esegui());
        EXPECT_EQ(utente->messaggi.size(), 2u);
    }
    // The curve still cached is the one its key names.
    EXPECT_EQ(ModLeggi::ParametriSplineCache, "Bezier-0-0-1-10-DEMO");
    prima.X = 0.3;
    ASSERT_TRUE(prima.Esegui());
    EXPECT_NEAR(prima.S, 0.31206333333333336, 1e-12);
}

TEST_F(LeggeSpline, DatiCheNonSiLegono) {
    Foglio("Testo", {{0, 0}, {"uno", 2}, {2, 4}});
    Foglio("TestoB", {{0, 0}, {1, "due"}, {2, 4}});
    Foglio("Vuoto", {});
    Foglio("Due", {{0, 0}, {1, 2}});
    struct {
        const char* parametri;
        double X;
        int errore;
    } casi[] = {
        {"CSpline-0-0-1-1000", 0.5, 5},              // five fields only
        {"CSpline-0-0-1-1000-Manca", 0.5, 9},       // no such sheet
        {"CSpline-0-0-1-1000-demo", 0.5, 9},        // "demo" is a sheet name
        {"Bezier-1-0-1-4-Testo", 0.5, 13},          // text in column A
        {"Bezier-1-0-1-4-TestoB", 0.5, 13},         // text in column B
        {"Bezier-1-0-1-4-Vuoto", 0.5, 9},           // no point at all
        {"CSpline-1-0-1-4-Due", 0.5, -1},           // two points are too few for a cubic spline
        {"Bezier-0-0-1--4-DEMO", 0.5, 9},           // negative number of intervals
        {"Bezier-0-0-1-40000-DEMO", 0.5, 0},        // beyond the 16-bit range: overflow, never shown
        {"Bezier-0-0-1-10-DEMO", 1.5, 9},           // sample index beyond N
        {"NURBS-0-0-1-10-DEMO", 0.5, 0},            // nothing sampled: 0 / 0 is an overflow
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.parametri);
        ModWin32::UltimoErrore = 0;
        ModLeggi::ParametriSplineCache.clear();
        ChiamataLegge c{"spline", k.parametri, 0.0, k.X, 1.0};
        EXPECT_TRUE(c.Esegui());
        if (k.errore >= 0) {
            EXPECT_EQ(ErroreRiportato(), k.errore);
        } else {
            EXPECT_NE(ErroreRiportato(), 0);
        }
        EXPECT_EQ(c.S, Sentinella);
        EXPECT_EQ(c.V, Sentinella);
        EXPECT_EQ(c.A, Sentinella);
        EXPECT_EQ(c.X, k.X);
    }
    EXPECT_TRUE(ModLeggi::ParametriSplineCache.empty() ||
                ModLeggi::ParametriSplineCache == "Bezier-0-0-1-10-DEMO" ||
                ModLeggi::ParametriSplineCache == "NURBS-0-0-1-10-DEMO");
}

TEST_F(LeggeSpline, PiuDiMilleUnaRigheErrore) {
    spreadsheet::Worksheet f = cartella.Sheets().Add("Lungo");
    for (long r = 1; r <= 1002; ++r) {
        f.Cells(r, 1).Value(static_cast<double>(r));
        f.Cells(r, 2).Value(static_cast<double>(r % 7));
    }
    ChiamataLegge c{"spline", "Bezier-1-0-1-10-Lungo", 0.0, 0.5, 1.0};
    EXPECT_TRUE(c.Esegui());
    EXPECT_EQ(ErroreRiportato(), 9);
    EXPECT_EQ(c.S, Sentinella);
    // 1001 rows are read.
    f.Cells(1002, 1).Value(spreadsheet::Valore());
    ModWin32::UltimoErrore = 0;
    c.Parametri = "BSpline-1-3-1-10-Lungo";
    EXPECT_TRUE(c.Esegui());
    EXPECT_EQ(ErroreRiportato(), 0);
    EXPECT_EQ(ModLeggi::PuntiControlloSpline.size(), 1001u);
}

// The sample the law takes for S is the first sample i (1 to N - 1) with
// t(i - 1) < X < t(i), or failing that sample k = Int(N |X|): checked
// against that rule worked out here on the samples, at every sample abscissa
// (where no interval holds X), between samples, at the ends and outside, for a
// curve whose abscissae grow and for one that runs back on itself.
TEST_F(LeggeSpline, CampioneScelto) {
    Foglio("Indietro", {{0, 0}, {10, 3}, {1, 6}, {11, 9}, {2, 10}, {20, 12}});
    const struct {
        const char* parametri;
        bool crescenti;  // whether the samples' abscissae never decrease
    } curve[] = {{"CSpline-0-0-1-1000-DEMO", true}, {"Bezier-1-0-1-50-Indietro", true},
                 {"BSpline-1-2-1-64-Indietro", false}};
    for (const auto& [parametri, crescenti] : curve) {
        ChiamataLegge prima{"spline", parametri, 0.0, 0.5, 1.0};
        ASSERT_TRUE(prima.Esegui()) << parametri;
        const std::vector<PuntoXY> P = ModLeggi::PuntiSpline;
        const long N = static_cast<long>(P.size()) - 1;
        std::vector<double> t;
        for (const PuntoXY& p : P) t.push_back((p.x - P.front().x) / (P.back().x - P.front().x));
        ASSERT_EQ(std::is_sorted(t.begin(), t.end()), crescenti) << parametri;

        std::vector<double> posizioni = {0.0, 1.0, -0.3, 0.9999, 1e-9};
        for (long i = 0; i <= N; ++i) {
            posizioni.push_back(t[static_cast<std::size_t>(i)]);
            if (i < N) posizioni.push_back((t[static_cast<std::size_t>(i)] + t[static_cast<std::size_t>(i) + 1]) / 2);
        }
        for (double X : posizioni) {
            if (!(std::fabs(X) <= 1.0)) continue;
            SCOPED_TRACE(::testing::Message() << parametri << " X=" << X);
            const long k = static_cast<long>(std::floor(N * std::fabs(X)));
            double s = P[static_cast<std::size_t>(k)].y;
            if (X == 0) s = P.front().y;
            if (X == 1) s = P.back().y;
            for (long i = 1; i <= N - 1; ++i)
                if (t[static_cast<std::size_t>(i) - 1] < X && X < t[static_cast<std::size_t>(i)]) {
                    s = P[static_cast<std::size_t>(i)].y;
                    break;
                }
            ChiamataLegge c{"spline", parametri, 2.0, X, 5.0};
            ASSERT_TRUE(c.Esegui());
            EXPECT_EQ(c.S, 2.0 + (s - P.front().y) * 5.0 / (P.back().y - P.front().y));
            EXPECT_EQ(c.X, t[static_cast<std::size_t>(k)]);
        }
    }
}

} // namespace
} // namespace provaleggi
