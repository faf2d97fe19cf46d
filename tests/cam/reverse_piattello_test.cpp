// Reverse engineering with a flat-faced follower: a disc off the centre, whose
// face distance is known in closed form, run through the computation.
#include <cmath>

#include "cam/AiutoCalcolo.h"

namespace {

using namespace prova;
using ModPrincipale::EsitoCalcolo;

constexpr double Pi = 3.14159265358979323846;

// The profile: a disc of radius 40 whose centre lies 10 from the cam's centre,
// one point every half degree, as polar angle (L) and radius (M).
constexpr double Raggio = 40, Eccentricita = 10;

class RevEngPiattello : public ProvaCalcolo {
protected:
    void SetUp() override {
        ProvaCalcolo::SetUp();
        foglio = FoglioDiCalcolo(10);
        foglio.Range("O6").Formula("=MAX(O10:O1000)");
        foglio.Range("P2").Value(0.0);
    }

    void Profilo(long punti = 720) {
        for (long k = 0; k < punti; ++k) {
            const double t = k * 0.5 * Pi / 180;
            const double x = Eccentricita + Raggio * std::cos(t), y = Raggio * std::sin(t);
            foglio.Cells(10 + k, 8).Value(y);  // a point stands on every row whose H is filled
            foglio.Cells(10 + k, 12).Value(std::atan2(y, x) * 180 / Pi);
            foglio.Cells(10 + k, 13).Value(std::hypot(x, y));
        }
    }
    void Angoli(const std::vector<spreadsheet::Valore>& angoli) {
        for (std::size_t i = 0; i < angoli.size(); ++i) foglio.Cells(10 + long(i), 2).Value(angoli[i]);
    }
    std::vector<double> Risultati(std::size_t n) {
        std::vector<double> d;
        for (std::size_t i = 0; i < n; ++i) d.push_back(foglio.Cells(10 + long(i), 4).Value().ComeNumero());
        return d;
    }
    bool ColonnaVuota(long colonna, long da, long a) {
        for (long r = da; r <= a; ++r)
            if (!foglio.Cells(r, colonna).Value().IsEmpty()) return false;
        return true;
    }

    spreadsheet::Worksheet foglio;
};

TEST_F(RevEngPiattello, LaDistanzaDelPiattelloDaUnDiscoEccentrico) {
    // The largest projection of the disc on the direction phi is e cos(phi) + r,
    // reached at the profile point of angle phi (every angle here is one of them).
    Profilo();
    const std::vector<double> angoli = {0, 0.5, 30, 45, 90, 137.5, 180, 270, 359.5, 360, 720};
    for (double fase : {0.0, 12.5}) {
        SCOPED_TRACE(fase);
        foglio.Range("P2").Value(fase);
        Angoli(std::vector<spreadsheet::Valore>(angoli.begin(), angoli.end()));
        EXPECT_EQ(Calcola(), EsitoCalcolo::Consegna);
        const auto d = Risultati(angoli.size());
        for (std::size_t i = 0; i < angoli.size(); ++i)
            EXPECT_NEAR(d[i], Eccentricita * std::cos((angoli[i] + fase) * Pi / 180) + Raggio, 1e-9) << angoli[i];
        EXPECT_TRUE(ColonnaVuota(15, 10, 1000));
        const spreadsheet::Rettangolo selezione{10, 4, 10, 4};
        EXPECT_EQ(app.Selection().Aree(), std::vector{selezione});
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        EXPECT_TRUE(utente->messaggi.empty());
        EXPECT_TRUE(stato.empty());
        EXPECT_TRUE(FileNelLavoro().empty());
    }
}

TEST_F(RevEngPiattello, FasiEquivalenti) {
    Profilo(97);  // a profile that no angle hits exactly
    const std::vector<spreadsheet::Valore> angoli = {0.0, 17.0, 90.0, 233.3};
    auto esegui = [&](double fase, const std::vector<spreadsheet::Valore>& b) {
        foglio.Range("P2").Value(fase);
        Angoli(b);
        EXPECT_EQ(Calcola(), EsitoCalcolo::Consegna);
        return Risultati(b.size());
    };
    const auto zero = esegui(0, angoli), giro = esegui(360, angoli);
    for (std::size_t i = 0; i < zero.size(); ++i) EXPECT_NEAR(giro[i], zero[i], 1e-9);
    EXPECT_EQ(esegui(90, {0.0}), esegui(0, {90.0}));
}

TEST_F(RevEngPiattello, CasiAiMargini) {
    struct Caso {
        const char* nome;
        bool profilo;
        std::string formula;
        std::vector<spreadsheet::Valore> angoli;
        std::vector<double> attesi;
    };
    const std::vector<Caso> casi = {
        // Only an empty cell ends the angles: 0 is an angle.
        {"lo 0 e' un angolo", true, "=MAX(O10:O1000)", {0.0, 180.0}, {50, 30}},
        // No profile: every angle gets what O6 gives over an empty column O.
        {"nessun profilo", false, "=SUM(O10:O1000)+7", {0.0, 45.0, 90.0}, {7, 7, 7}},
        {"nessun angolo", true, "=MAX(O10:O1000)", {}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        foglio.Range("B10:O2000").ClearContents();
        // What a longer earlier run left below row 1000 goes too.
        foglio.Range("D1001:D1003").Value(99.0);
        foglio.Range("O1500").Value(99.0);
        foglio.Range("O6").Formula(c.formula);
        if (c.profilo) Profilo();
        Angoli(c.angoli);
        EXPECT_EQ(Calcola(), EsitoCalcolo::Consegna);
        const auto d = Risultati(c.attesi.size());
        for (std::size_t i = 0; i < d.size(); ++i) EXPECT_NEAR(d[i], c.attesi[i], 1e-9);
        EXPECT_TRUE(ColonnaVuota(4, 10 + long(c.angoli.size()), 1100));
        EXPECT_TRUE(ColonnaVuota(15, 10, 1600));
    }
}

TEST_F(RevEngPiattello, DatiSbagliatiFinisconoNelRapportoDErrore) {
    struct Caso {
        const char* nome;
        std::string cella;
        spreadsheet::Valore valore;
        int numero;
        std::string descrizione;
        std::size_t risultatiRimasti;
    };
    const std::vector<Caso> casi = {
        {"fase", "P2", "mezzo giro", 13, "Type mismatch (cell P2: \"mezzo giro\")", 0},
        {"angolo", "B12", "novanta", 13, "Type mismatch (cell B12: \"novanta\")", 2},
        {"raggio del profilo", "M15", "lungo", 13, "Type mismatch (cell M15: \"lungo\")", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;  // the report shows an error again only after another one
        foglio.Range("B10:O2000").ClearContents();
        foglio.Range("P2").Value(0.0);
        Profilo(20);
        Angoli({0.0, 90.0, 180.0, 270.0});
        foglio.Range(c.cella).Value(c.valore);
        EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
        EXPECT_EQ(Testi(), std::vector<std::string>{Rapporto(c.numero, c.descrizione)});
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
        // The results written so far stay, and so do the projections of the angle in progress.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(foglio.Cells(10 + long(i), 4).Value().IsEmpty(), i >= c.risultatiRimasti) << i;
        if (c.risultatiRimasti > 0) {
            EXPECT_FALSE(foglio.Range("O10").Value().IsEmpty());
        }
    }
}

TEST_F(RevEngPiattello, SenzaIlFoglioDiCalcolo) {
    // The run takes "Calcolo" without the blank; the reverse engineering needs "Calcolo ".
    cartella = app.Workbooks().Add();
    cartella.Worksheets().Add("Calcolo").Range("A2").Value(10);
    cartella.Worksheets("Calcolo").Select();
    EXPECT_EQ(Calcola(), EsitoCalcolo::UscitaErrore);
    EXPECT_EQ(Testi(), std::vector<std::string>{Rapporto(9, "Subscript out of range")});
}

} // namespace
