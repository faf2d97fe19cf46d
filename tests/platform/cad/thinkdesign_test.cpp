// The thinkdesign stand-in: reaching the application, Nothing and interfaces,
// refused calls, and the modeller's geometry that the drum's seam search relies
// on (exact seam ends, the seam cut by a Boolean operation, the development).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "platform/cad/ThinkDesign.h"
#include "support/NumeroErrore.h"

namespace {

using namespace cad::thinkdesign;
using prova::NumeroErrore;

class ThinkDesignModello : public ::testing::Test {
protected:
    // Each test starts from a revoked registration, registers the application as running and opens
    // a fresh document, then views that one document as curve factory, profile builder and
    // modeller; TearDown revokes again so no registration carries over to the next test.
    void SetUp() override {
        RegistrazioneThinkDesign::Revoca();
        r->RegistraInEsecuzione();
        d = r->App().Documents().Nuovo();
        curve = Come<FabbricaCurve>(d);
        profili = Come<CostruttoreProfili>(d);
        modellatore = Come<Modellatore>(d);
    }
    void TearDown() override { RegistrazioneThinkDesign::Revoca(); }

    // P, D and L wrap the create-then-set pairs the interface asks for, so tests can write points,
    // directions and lengths inline.
    Punto P(double x, double y, double z) const {
        Punto p = NuovoPunto();
        p.Set(x, y, z, 0.001);
        return p;
    }
    Direzione D(double x, double y, double z) const {
        Direzione v = NuovaDirezione();
        v.Imposta(x, y, z, 0.1);
        return v;
    }
    Lunghezza L(double v) const {
        Lunghezza l = NuovaLunghezza();
        l.LengthSize(v);
        return l;
    }
    // The drum's tube: a wall of thickness w outwards on the arc of radius ri from
    // 0 to 359.99 degrees, from z = 0 to h.
    Solido Tubo(double ri, double w, double h) const {
        // With the centre at the origin and the x axis as start direction, the arc begins at (ri,
        // 0, 0), so the tube's seam runs from (ri, 0, 0) to (ri, 0, h), the edge the seam tests
        // look for.
        const Curva arco = curve.Arco(P(0, 0, 0), D(1, 0, 0), D(0, 1, 0), ri, 0, 359.99);
        // The fifth argument true asks for a wall of thickness w rather than a filled profile,
        // which the open arc could not give; the refused-call test shows both failures.
        return modellatore.Estrusione(profili.Profilo({arco}, 0), NuovoParametro(), L(h), false, true, false, L(w),
                                      D(0, 0, 1));
    }
    // Every edge of the solid by its two ends, walked through the identifiers.
    std::vector<std::pair<Punto3, Punto3>> Spigoli(const Solido& s) const {
        // Walks the solid, then its sub-identifiers (faces), then theirs (edges); an edge bounding
        // two faces is listed once per face, with its ends in the order Estremi gives them.
        const GestoreIdentificatori g = r->Gestore();
        std::vector<std::pair<Punto3, Punto3>> spigoli;
        for (const Identificatore& f : g.IdDi(s).SottoIdentificatori())
            for (const Identificatore& e : f.SottoIdentificatori()) {
                Punto p, q;
                Come<Spigolo>(g.EntitaDi(e)).Estremi(p, q);
                spigoli.push_back({{p.X(), p.Y(), p.Z()}, {q.X(), q.Y(), q.Z()}});
            }
        return spigoli;
    }
    // Matches by exact equality and in the given order, so a seam whose ends are off by one
    // rounding step, or reversed, does not count.
    static bool Contiene(const std::vector<std::pair<Punto3, Punto3>>& spigoli, const Punto3& p, const Punto3& q) {
        for (const auto& s : spigoli)
            if (s.first == p && s.second == q) return true;
        return false;
    }

    // Made afresh for each test; d, curve, profili and modellatore are only filled in by SetUp.
    std::shared_ptr<RegistrazioneThinkDesign> r = std::make_shared<RegistrazioneThinkDesign>();
    Documento d;
    FabbricaCurve curve;
    CostruttoreProfili profili;
    Modellatore modellatore;
};

TEST_F(ThinkDesignModello, AnInstalledApplicationRunsOnceCreated) {
    RegistrazioneThinkDesign::Revoca();
    // Revoca undoes SetUp's registration, so even building a point has no application to reach.
    EXPECT_EQ(NumeroErrore([] { CreaApplicazione(); }), 429);
    EXPECT_EQ(NumeroErrore([] { NuovoPunto(); }), 429);
    r->RegistraInstallata();
    // Installed but not yet created: looking up a running application still fails.
    EXPECT_EQ(NumeroErrore([] { ApplicazioneInEsecuzione(); }), 429);
    EXPECT_FALSE(r->Avviata());
    const Applicazione creata = CreaApplicazione();
    EXPECT_TRUE(r->Avviata());
    EXPECT_EQ(ApplicazioneInEsecuzione(), creata);
    // Creating again returns the running application instead of a second one.
    EXPECT_EQ(CreaApplicazione(), creata);
}

TEST_F(ThinkDesignModello, NothingRaises91AndAMissingInterfaceRaises13) {
    const std::vector<prova::Fallimento> casi = {
        {"point of Nothing", [] { Punto().Set(1, 2, 3, 0.001); }, 91},
        {"application of Nothing", [] { Applicazione().Documents(); }, 91},
        {"edge of Nothing", [] { Punto p, q; Spigolo().Estremi(p, q); }, 91},
        {"a point as a curve factory", [this] { Come<FabbricaCurve>(P(0, 0, 0)); }, 13},
        {"a document as a solid", [this] { Come<Solido>(d); }, 13},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(NumeroErrore(c.chiamata), c.numero);
    }
    // Unlike the cases above, viewing Nothing as another interface raises nothing and gives a
    // false value.
    EXPECT_FALSE(Come<Solido>(Oggetto()));
}

TEST_F(ThinkDesignModello, RefusedCallsAreLoggedOnceAsFailedAndRaise) {
    const Solido tubo = Tubo(40, 10, 80);
    const Curva aperta = curve.Linea(P(0, 0, 0), P(10, 0, 0));
    // The first edge of the first face, needed only as an argument to a rollback on a tube that
    // was never developed.
    const Spigolo qualunque = Come<Spigolo>(r->Gestore().EntitaDi(
        r->Gestore().IdDi(tubo).SottoIdentificatori().at(0).SottoIdentificatori().at(0)));
    const std::vector<prova::Fallimento> casi = {
        {"line to Nothing", [&] { curve.Linea(P(0, 0, 0), Punto()); }, cad::ErroreAutomazione},
        {"line to an unset point", [&] { curve.Linea(P(0, 0, 0), NuovoPunto()); }, cad::ErroreAutomazione},
        {"profile of nothing", [&] { profili.Profilo({}, 0); }, cad::ErroreAutomazione},
        {"profile with Nothing", [&] { profili.Profilo({aperta, Curva()}, 0); }, cad::ErroreAutomazione},
        {"filling an open profile",
         [&] { modellatore.Estrusione(aperta, NuovoParametro(), L(5), false, false, false, L(0), D(0, 0, 1)); },
         cad::ErroreAutomazione},
        {"a wall without thickness",
         [&] { modellatore.Estrusione(aperta, NuovoParametro(), L(5), false, true, false, NuovaLunghezza(), D(0, 0, 1)); },
         cad::ErroreAutomazione},
        {"Boolean of one solid", [&] { modellatore.Booleana(1, {tubo, Solido()}); }, cad::ErroreAutomazione},
        {"rolling back what was never developed", [&] { Come<OperazioniSolido>(tubo).Riavvolgi(qualunque, {}, 0); },
         cad::ErroreAutomazione},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Counts failed lines in the whole log; comparing the count before and after each call
        // shows the call added exactly one, and the check on back() shows it is the latest entry.
        auto falliti = [&] {
            std::size_t n = 0;
            for (const std::string& riga : r->Registro()) n += riga.ends_with(" !");
            return n;
        };
        const std::size_t prima = falliti();
        EXPECT_EQ(NumeroErrore(c.chiamata), c.numero);
        EXPECT_TRUE(r->Registro().back().ends_with(" !")) << r->Registro().back();
        EXPECT_EQ(falliti(), prima + 1);
    }
}

TEST_F(ThinkDesignModello, TheTubesSeamRunsExactlyFromTheFootToTheTop) {
    // Pairs of radius and height; the seam's ends are compared with ==, so values not exact in
    // binary such as 0.1 + 0.2, and tiny or large radii, must come back bit for bit.
    const double casi[][2] = {{40, 80}, {0.1 + 0.2, 1000}, {1e-3, 0.7}, {12345.6789, 3.3}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c[0]);
        const auto spigoli = Spigoli(Tubo(c[0], 1, c[1]));
        EXPECT_TRUE(Contiene(spigoli, {c[0], 0, 0}, {c[0], 0, c[1]}));
    }
}

TEST_F(ThinkDesignModello, EveryEdgeOfAWallIsRunOnceEachWay) {
    const Solido tubo = Tubo(40, 10, 80);
    std::map<std::size_t, int> avanti, indietro;
    for (const FacciaSolido& f : r->Trova(tubo.Nome()).geometria.facce)
        for (const LatoFaccia& l : f.giro) ++(l.inverso ? indietro : avanti)[l.spigolo];
    const std::size_t spigoli = r->Trova(tubo.Nome()).geometria.spigoli.size();
    // Twelve edges fit an open ring sector extruded: four round the foot, four round the top and
    // four upright where the wall stops.
    EXPECT_EQ(spigoli, 12u);
    for (std::size_t i = 0; i < spigoli; ++i) {
        EXPECT_EQ(avanti[i], 1) << i;
        EXPECT_EQ(indietro[i], 1) << i;
    }
}

TEST_F(ThinkDesignModello, IdentifiersKnowTheirOwners) {
    const Solido tubo = Tubo(40, 10, 80);
    const GestoreIdentificatori g = r->Gestore();
    const Identificatore id = g.IdDi(tubo);
    // Asking twice gives the same identifier; the solid's identifier is its own owner, a face is
    // owned by the solid and an edge by its face, and the identifier leads back to the tube.
    EXPECT_EQ(g.IdDi(tubo), id);
    EXPECT_EQ(id.Proprietario(), id);
    const Identificatore faccia = id.SottoIdentificatori().at(0);
    EXPECT_EQ(faccia.Proprietario(), id);
    EXPECT_EQ(faccia.SottoIdentificatori().at(0).Proprietario(), faccia);
    EXPECT_EQ(g.EntitaDi(id), tubo);
}

TEST_F(ThinkDesignModello, AProfileJoinsItsCurvesEitherWayRound) {
    // A square given out of order, two sides backwards.
    const Curva a = curve.Linea(P(0, 0, 0), P(10, 0, 0)), b = curve.Linea(P(10, 10, 0), P(10, 0, 0));
    // e ends 0.0005 away from the start of c in z and the profile still closes into one loop;
    // lontana, 0.002 away, leaves it open.
    const Curva c = curve.Linea(P(0, 10, 0), P(0, 0, 0)), e = curve.Linea(P(10, 10, 0), P(0, 10, 0.0005));
    const OggettoRegistrato chiuso = r->Trova(profili.Profilo({a, c, b, e}, 0).Nome());
    EXPECT_TRUE(chiuso.chiusa);
    EXPECT_EQ(chiuso.anelli.size(), 1u);
    const Curva lontana = curve.Linea(P(10, 10, 0), P(0, 10, 0.002));
    EXPECT_FALSE(r->Trova(profili.Profilo({a, b, c, lontana}, 0).Nome()).chiusa);
}

TEST_F(ThinkDesignModello, DevelopingAndCuttingTheTubeSplitsItsSeamKeepingItsEnds) {
    const Solido tubo = Tubo(40, 10, 80);
    const GestoreIdentificatori g = r->Gestore();
    Spigolo seam;
    for (const Identificatore& f : g.IdDi(tubo).SottoIdentificatori())
        for (const Identificatore& e : f.SottoIdentificatori()) {
            Punto p, q;
            const Spigolo s = Come<Spigolo>(g.EntitaDi(e));
            s.Estremi(p, q);
            // The seam is found by its exact ends on the inner radius 40, from z = 0 to 80.
            if (p.X() == 40 && p.Y() == 0 && p.Z() == 0 && q.X() == 40 && q.Y() == 0 && q.Z() == 80) seam = s;
        }
    // ASSERT ends the test here rather than developing along an unset edge.
    ASSERT_TRUE(seam);
    const Oggetto sviluppo = Come<OperazioniSolido>(tubo).Sviluppa(seam, {Oggetto()}, 0, 0, true);
    // The development's first sub-identifier resolves to the tube it was made from.
    EXPECT_EQ(g.EntitaDi(g.IdDi(sviluppo).SottoIdentificatori().at(0)), tubo);
    // Unrolled: the far end of the tube lies at the arc length on the outer radius.
    const double fine = 359.99 * std::numbers::pi / 180 * 50;
    const auto sviluppati = Spigoli(tubo);
    EXPECT_TRUE(Contiene(sviluppati, {40, 0, 0}, {40, 0, 80}));
    bool lontano = false;
    for (const auto& s : sviluppati) lontano = lontano || std::abs(s.first.y - fine) < 1e-9;
    EXPECT_TRUE(lontano);

    // A horizontal slab 10 thick at z = 30 across the whole wall, in the plane x = 50.
    const Curva retta = curve.Linea(P(50, -10, 30), P(50, 400, 30));
    const Solido lastra = modellatore.Estrusione(profili.Profilo({retta}, 0), NuovoParametro(), L(100), true, true,
                                                 false, L(10), D(1, 0, 0));
    // The slab's wall of 10 straddles z = 30, so operation 1 leaves the seam in two pieces, 0 to
    // 25 and 35 to 80, each keeping its outer end exactly while the cut ends are checked to 1e-6.
    const Solido tagliato = modellatore.Booleana(1, {tubo, lastra});
    const auto pezzi = Spigoli(tagliato);
    bool basso = false, alto = false;
    for (const auto& s : pezzi) {
        if (s.first == Punto3{40, 0, 0} && s.second.x == 40 && s.second.y == 0) {
            basso = true;
            EXPECT_NEAR(s.second.z, 25, 1e-6);
        }
        if (s.second == Punto3{40, 0, 80} && s.first.x == 40 && s.first.y == 0) {
            alto = true;
            EXPECT_NEAR(s.first.z, 35, 1e-6);
        }
    }
    EXPECT_TRUE(basso);
    EXPECT_TRUE(alto);
    EXPECT_FALSE(Contiene(pezzi, {40, 0, 0}, {40, 0, 80}));
    // Uniting keeps the seam whole where the slab does not reach it.
    const Curva lontana = curve.Linea(P(50, 100, 30), P(50, 200, 30));
    const Solido altra = modellatore.Estrusione(profili.Profilo({lontana}, 0), NuovoParametro(), L(100), true, true,
                                                false, L(10), D(1, 0, 0));
    EXPECT_TRUE(Contiene(Spigoli(modellatore.Booleana(0, {tubo, altra})), {40, 0, 0}, {40, 0, 80}));
}

} // namespace
