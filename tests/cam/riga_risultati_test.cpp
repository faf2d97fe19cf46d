// The result table: which processed steps become rows, what each cam type writes
// into them, the closing row, the two colour marks and the row counter.
#include <cmath>
#include <optional>

#include "cam/AiutoCalcolo.h"
#include "cam/CalcoloInterno.h"
#include "cam/CampionamentoFinto.h"
#include "support/Comando.h"

namespace {

using namespace prova;
using ModPrincipale::ContestoCalcolo;
using ModPrincipale::EsitoCalcolo;

// The degree helpers below and the expected values share this constant, so tests and expectations
// convert degrees to radians the same way.
constexpr double Pi = 3.14159265358979;
// Sine of an angle in degrees, e.g. SenG(90) is 1 within rounding; used to build the expected cell
// values.
double SenG(double g) { return std::sin(g * Pi / 180); }
double CosG(double g) { return std::cos(g * Pi / 180); }

// A rocker in millimetres at phi degrees turning at v degrees/s with the
// acceleration a (degrees/s² / 1000): the rates of the roller's travel 100·sin φ,
// mm/s and m/s².
double VelocitaCorsa(double phi, double v) { return 100 * CosG(phi) * v * Pi / 180; }
// Second derivative in time of 100·sin φ: 100·(cos φ·φ'' − sin φ·φ'²), with φ'' converted from
// thousands of degrees/s² to rad/s² and the mm/s² result divided by 1000 into m/s²; at φ = 0 only
// the first term remains, 100·a·π/180.
double AccelerazioneCorsa(double phi, double v, double a) {
    // Angular speed in rad/s, squared below for the centripetal term.
    const double omega = v * Pi / 180;
    return 100 * (CosG(phi) * a * 1000 * Pi / 180 - SenG(phi) * omega * omega) / 1000;
}

// Runs a whole computation with a fake sampling and reads the result table back, table row i being
// sheet row 8 + i, so row 1 is row 9.
class TabellaRisultati : public ProvaCalcolo {
public:
    // A workbook of the type with its steps and spacing, sampled by the test's own
    // sampling over the rows given; the run counts its rows into righeContate.
    EsitoCalcolo Esegui(int tipo, double passo, double visualizzazione, const std::string& spaziatura,
                        const MotoFinto& moto, const Celle& altre = {}, const OpzioniCamma& o = {}) {
        // A fresh workbook of the cam type each call, so the cases of one test do not see each
        // other's table.
        Cartella(tipo, o);
        // C19 and C20 both get the computation step, C21 the display step and D21 the spacing
        // mode, as text.
        Cella("C20").Value(passo);
        Cella("C21").Value(visualizzazione);
        Cella("C19").Value(passo);
        Cella("D21").Value(spaziatura);
        for (const auto& [cella, valore] : altre) Cella(cella).Value(valore);
        // The motion is captured by value, so the sampling hook still holds it after Esegui
        // returns and the run goes on.
        DuranteCampionamento([moto](ContestoCalcolo& c) { Campiona(c, moto); });
        // Assigning the phase replaces it for this run: it only records the row counter as it
        // stands when the phase runs, so righeContate stays -1 if that phase is never reached.
        ModPrincipale::Fasi().AggiunteMacro = [this](ContestoCalcolo& c) { righeContate = c.ContatoreRighe; };
        return Calcola();
    }
    // Maps a table row to its sheet row, e.g. V("K", 1) reads K9.
    spreadsheet::Valore V(const std::string& colonna, long riga) const {
        return Cella(colonna + std::to_string(8 + riga)).Value();
    }
    double D(const std::string& colonna, long riga) const { return V(colonna, riga).Numero(); }
    bool Vuota(const std::string& colonna, long riga) const { return V(colonna, riga).IsEmpty(); }
    // The interior colour index of a table cell; the tests expect 8 for the abscissa mark and 3
    // for the curvature mark.
    int Colore(const std::string& colonna, long riga) const {
        return Cella(colonna + std::to_string(8 + riga)).Interior().ColorIndex();
    }
    // The K column of the table: from row 9 to the row before the first empty K.
    std::vector<double> Ascisse() const {
        // Stops at the first empty K, so a row with a blank K ends the list even when later rows
        // are filled.
        std::vector<double> k;
        for (long i = 1; !Vuota("K", i); ++i) k.push_back(D("K", i));
        return k;
    }
    // The rows whose K cell carries the abscissa mark.
    std::vector<double> Segnate() const {
        std::vector<double> k;
        for (long i = 1; !Vuota("K", i); ++i)
            if (Colore("K", i) == 8) k.push_back(D("K", i));
        return k;
    }

    // -1 until the replaced phase runs, so a run that never reaches it fails every comparison with
    // a row count.
    long righeContate = -1;
};

// Drum cam, step 5 and display step 25: with notable points the counting starts again after the
// segment boundary at 90, so 75 is skipped and the rows go on at 95, 120 and 145; with constant
// spacing every 25 degrees gives a row, then the closing row at 180.
TEST_F(TabellaRisultati, EsempioDelTamburoConLeDueSpaziature) {
    struct Caso {
        const char* spaziatura;
        std::vector<double> righe;
    };
    const std::vector<Caso> casi = {
        {"evidenzia punti notevoli", {0, 25, 50, 95, 120, 145, 180}},
        {"costante", {0, 25, 50, 75, 100, 125, 150, 180}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.spaziatura);
        // The status texts of the previous case would shift the slice taken from stato below.
        stato.clear();
        // The two counters start different, so the final comparison fails if the geometry wrapper
        // never ran.
        uint64_t ricalcoliPrima = 0, ricalcoliDopo = 1;
        MotoFinto moto{{{0, 90}, {90, 180}}};
        auto geometria = moto.geometria;
        // Captured by reference: the count is read at the first point and again after every
        // geometry call, so ricalcoliDopo holds the count after the last point.
        moto.geometria = [&](ContestoCalcolo& c) {
            if (c.ContatorePunti == 0) ricalcoliPrima = cartella.Dati()->ricalcoli;
            geometria(c);
            ricalcoliDopo = cartella.Dati()->ricalcoli;
        };
        ASSERT_EQ(Esegui(2, 5, 25, caso.spaziatura, moto), EsitoCalcolo::FineNormale);
        EXPECT_EQ(Ascisse(), caso.righe);
        // Neither spacing makes a row at the boundary 90, so only the first row and the closing
        // row carry the abscissa mark.
        EXPECT_EQ(Segnate(), (std::vector<double>{0, 180}));
        // The counter includes the closing row, e.g. 7 for the notable-point table.
        EXPECT_EQ(righeContate, static_cast<long>(caso.righe.size()));
        // The status cell shows each row's abscissa as it starts, the closing row last.
        std::vector<std::string> inK6(stato.begin() + 3, stato.end() - 2);
        std::vector<std::string> attesi;
        // FormaGenerale gives each abscissa in the text form the status cell shows.
        for (double a : caso.righe) attesi.push_back(runtime::FormaGenerale(a));
        EXPECT_EQ(inK6, attesi);
        // One write per cell, and no recalculation of the workbook while the rows go in.
        EXPECT_EQ(ricalcoliDopo, ricalcoliPrima);
    }
}

// Step 1 and display step 5 over one segment 0–40: the fake geometry writes each quantity as a
// fixed offset plus its abscissa, so a cell taken from the wrong point shows a different offset.
TEST_F(TabellaRisultati, LeRigheMostranoIlPuntoDiQuattroPassiPrima) {
    // The geometry tags every quantity with the abscissa it belongs to: each cell of
    // a row must carry the tag of the row's own abscissa.
    struct Caso {
        const char* nome;
        int tipo;
        Celle celle;
        OpzioniCamma opzioni;
        std::function<void(const TabellaRisultati&, long, double)> verifica;
    };
    // The columns that carry plain tags for every type that calls this: M, N, O are 3000, 4000,
    // 5000 plus the abscissa, P is the abscissa / 100.
    auto tags = [](const TabellaRisultati& t, long i, double a) {
        EXPECT_NEAR(t.D("M", i), 3000 + a, 1e-9);
        EXPECT_NEAR(t.D("N", i), 4000 + a, 1e-9);
        EXPECT_NEAR(t.D("O", i), 5000 + a, 1e-9);
        EXPECT_NEAR(t.D("P", i), a / 100, 1e-9);
    };
    const std::vector<Caso> casi = {
        {"tamburo", 2, {}, {},
         [&](const TabellaRisultati& t, long i, double a) {
             tags(t, i, a);
             // s is the displacement, p the angle the tests derive from the abscissa, sviluppo the
             // arc on radius 50, e.g. a = 30 gives 26.18.
             const double s = a / 10, p = a / 100, sviluppo = 50 * a * Pi / 180;
             EXPECT_NEAR(t.D("L", i), s, 1e-9);
             EXPECT_NEAR(t.D("Q", i), 50 * SenG(a), 1e-9);
             EXPECT_NEAR(t.D("R", i), 50 * CosG(a), 1e-9);
             EXPECT_NEAR(t.D("S", i), s, 1e-9);
             EXPECT_NEAR(t.D("T", i), sviluppo, 1e-9);
             EXPECT_NEAR(t.D("U", i), 2 * (4000 + a), 1e-9);
             // Absolute value of tan p times twice the N tag.
             EXPECT_NEAR(t.D("V", i), std::fabs(std::tan(p * Pi / 180) * (4000 + a) * 2), 1e-9);
             EXPECT_NEAR(t.D("W", i), s + 10.5 * CosG(p), 1e-9);
             EXPECT_NEAR(t.D("X", i), sviluppo - 10.5 * SenG(p), 1e-9);
             EXPECT_NEAR(t.D("Y", i), s - 10.25 * CosG(p), 1e-9);
             EXPECT_NEAR(t.D("Z", i), sviluppo + 10.25 * SenG(p), 1e-9);
             EXPECT_NEAR(t.D("AA", i), 6000 + a, 1e-9);
         }},
        {"bilanciere cilindrico in gradi", 6, {}, {},
         [&](const TabellaRisultati& t, long i, double a) {
             tags(t, i, a);
             EXPECT_NEAR(t.D("L", i), a / 10, 1e-9);
             // The rocker in degrees leaves Q and U blank.
             EXPECT_TRUE(t.Vuota("Q", i));
             EXPECT_NEAR(t.D("R", i), 1000 + a, 1e-9);
             EXPECT_NEAR(t.D("S", i), 2000 + a, 1e-9);
             EXPECT_NEAR(t.D("T", i), a, 1e-9);
             EXPECT_TRUE(t.Vuota("U", i));
         }},
        {"bilanciere globoidale in millimetri", 6, {{"H22", "mm"}}, OpzioniCamma{.globoidale = true},
         [&](const TabellaRisultati& t, long i, double a) {
             // In millimetres the rocker's degrees a/10 become travel 100·sin(a/10), e.g. a = 5
             // gives 0.8727, and M and N are converted through the helpers with the speed and
             // acceleration tags.
             EXPECT_NEAR(t.D("L", i), 100 * SenG(a / 10), 1e-9);
             EXPECT_NEAR(t.D("M", i), VelocitaCorsa(a / 10, 3000 + a), 1e-9);
             EXPECT_NEAR(t.D("N", i), AccelerazioneCorsa(a / 10, 3000 + a, 4000 + a), 1e-9);
             EXPECT_NEAR(t.D("O", i), 5000 + a, 1e-9);
             EXPECT_NEAR(t.D("T", i), 100 * SenG(a / 10), 1e-9);
             // U is the length of the vector of the R and S tags.
             EXPECT_NEAR(t.D("U", i), std::hypot(1000 + a, 2000 + a), 1e-9);
         }},
        {"lineare", 8, {}, {},
         [&](const TabellaRisultati& t, long i, double a) {
             tags(t, i, a);
             EXPECT_NEAR(t.D("L", i), a / 10, 1e-9);
             EXPECT_NEAR(t.D("Q", i), a, 1e-9);
             EXPECT_NEAR(t.D("R", i), a / 10, 1e-9);
             // S must hold the number 0, not a blank cell.
             EXPECT_EQ(t.V("S", i), spreadsheet::Valore(0.0));
             EXPECT_TRUE(t.Vuota("T", i));
         }},
        {"sviluppata", 7, {}, {},
         [&](const TabellaRisultati& t, long i, double a) {
             const double s = a / 10;
             // The developed cam puts the displacement a/10 in K and the abscissa in L.
             EXPECT_NEAR(t.D("K", i), s, 1e-9);
             EXPECT_NEAR(t.D("L", i), a, 1e-9);
             EXPECT_NEAR(t.D("Q", i), 50 * SenG(s), 1e-9);
             EXPECT_NEAR(t.D("R", i), 50 * CosG(s), 1e-9);
             EXPECT_NEAR(t.D("S", i), a, 1e-9);
             EXPECT_NEAR(t.D("T", i), 45 * SenG(s), 1e-9);
             EXPECT_NEAR(t.D("U", i), 45 * CosG(s), 1e-9);
             EXPECT_NEAR(t.D("V", i), a, 1e-9);
             // M to P stay blank for this type.
             for (const char* col : {"M", "N", "O", "P"}) EXPECT_TRUE(t.Vuota(col, i)) << col;
         }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ASSERT_EQ(Esegui(caso.tipo, 1, 5, "costante", MotoFinto{{{0, 40}}}, caso.celle, caso.opzioni),
                  EsitoCalcolo::FineNormale);
        // Rows 0, 5, ..., 35 (the last four points never make a row), then the closing row.
        const std::vector<double> attese = {0, 5, 10, 15, 20, 25, 30, 35};
        for (std::size_t r = 0; r < attese.size(); ++r) {
            SCOPED_TRACE(attese[r]);
            const long i = static_cast<long>(r) + 1;
            // The developed cam's abscissa is in L, every other type's in K.
            const double a = caso.tipo == 7 ? D("L", i) : D("K", i);
            EXPECT_EQ(a, attese[r]);
            if (r == 0 && caso.tipo != 7) {
                // Started at the fifth step: the cells of the sixth step on are missing.
                for (const char* col : {"M", "N", "O", "P", "U", "V", "AA"}) {
                    // For types other than the drum, U and V are skipped.
                    if (caso.tipo != 2 && col[0] >= 'Q') continue;
                    EXPECT_TRUE(Vuota(col, i)) << col;
                }
                continue;
            }
            // Every row after the first is checked in full by the case's own rule.
            caso.verifica(*this, i, a);
        }
    }
}

// Each case sets step, display step, spacing and segments and gives the K of each row and the row
// counter at the end.
TEST_F(TabellaRisultati, QualiPassiDiventanoRighe) {
    struct Caso {
        const char* nome;
        int tipo;
        double passo, visualizzazione;
        const char* spaziatura;
        std::vector<TrattoFinto> tratti;
        std::vector<double> righe;  // K of each row, the closing row included when written
        long contate;
    };
    // The display step over the step is rounded half to even, as the cases show: 5.5 and 6.5 both
    // give a row every 6 steps, 7.5 every 8.
    const std::vector<Caso> casi = {
        {"tratto troppo corto: righe del primo e del sesto punto, poi nessuna", 2, 1, 5, "evidenzia punti notevoli",
         {{0, 11}, {11, 15}, {15, 30}}, {0, 5, 16, 21, 26, 30}, 6},
        {"rapporto 5.5: m = 6", 8, 1, 5.5, "evidenzia punti notevoli", {{0, 30}}, {0, 6, 12, 18, 24, 30}, 6},
        {"rapporto 6.5: m = 6", 8, 1, 6.5, "evidenzia punti notevoli", {{0, 30}}, {0, 6, 12, 18, 24, 30}, 6},
        {"rapporto 7.5: m = 8", 8, 1, 7.5, "evidenzia punti notevoli", {{0, 30}}, {0, 8, 16, 24, 30}, 5},
        {"meno di cinque passi: il tamburo ha solo la chiusura", 2, 1, 5, "costante", {{0, 3}}, {3}, 1},
        {"meno di cinque passi: il bilanciere ha solo la chiusura", 6, 1, 5, "costante", {{0, 3}}, {3}, 1},
        {"meno di cinque passi, costante: la sviluppata nulla", 7, 1, 5, "costante", {{0, 3}}, {}, 1},
        {"meno di cinque passi, costante: la lineare nulla", 8, 1, 5, "costante", {{0, 3}}, {}, 1},
        {"sviluppata costante: la tabella finisce con l'ultima riga", 7, 1, 5, "costante", {{0, 12}}, {0, 5}, 3},
        {"lineare a punti notevoli: la chiusura mostra l'ultimo punto", 8, 1, 5, "evidenzia punti notevoli",
         {{0, 12}}, {0, 5, 12}, 3},
        {"piana 0.1 e 0.3: una riga ogni tre passi, l'ultimo compreso", 5, 0.1, 0.3, "costante", {{0, 1.25}},
         {0, 0.3, 0.6, 0.9, 1.2}, 6},
        {"piana: l'ultimo punto senza riga, la chiusura vuota", 5, 0.1, 0.3, "costante", {{0, 1.05}},
         {0, 0.3, 0.6, 0.9}, 5},
        {"piana: la spaziatura non conta", 5, 1, 2, "evidenzia punti notevoli", {{0, 3}, {3, 6}}, {0, 2, 4, 6}, 5},
        {"lobata: una riga per passo", 9, 1, 1, "costante", {{0, 2}, {2, 4}}, {0, 1, 2, 3, 4}, 6},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        MotoFinto moto{caso.tratti};
        // The developed cam writes the displacement in K, so the identity law makes K equal the
        // abscissa.
        if (caso.tipo == 7) moto.spostamento = [](double a) { return a; };  // K shows the displacement
        ASSERT_EQ(Esegui(caso.tipo, caso.passo, caso.visualizzazione, caso.spaziatura, moto),
                  EsitoCalcolo::FineNormale);
        const std::vector<double> k = Ascisse();
        ASSERT_EQ(k.size(), caso.righe.size());
        // A tolerance, since steps of 0.1 add up with rounding, e.g. 0.3 is not exactly three
        // times 0.1.
        for (std::size_t r = 0; r < k.size(); ++r) EXPECT_NEAR(k[r], caso.righe[r], 1e-9) << r;
        EXPECT_EQ(righeContate, caso.contate);
    }
}

// Worked numbers: s(180) = 324; one turn per second is 360 degrees/s, so the speed is 3.6·360 =
// 1296 and the acceleration 0.02·360² = 2592, shown as 2.592 in thousands.
TEST_F(TabellaRisultati, RigaDiChiusura) {
    // s = a^2 / 100: at the last point, 180, the law's derivatives are 3.6 and 0.02
    // per degree; at 60 rpm a degree takes 1/360 s.
    const MotoFinto moto{{{0, 90}, {90, 180}}, [](double a) { return a * a / 100; }};
    struct Caso {
        const char* nome;
        int tipo;
        const char* spaziatura;
        Celle celle;
        std::vector<std::pair<std::string, std::optional<double>>> attese;  // nullopt: blank
    };
    // Half a turn on radius 50 is 157.08.
    const double t = 50 * Pi;  // the last abscissa developed on the diameter 100
    const std::vector<Caso> casi = {
        {"tamburo a punti notevoli", 2, "evidenzia punti notevoli", {},
         {{"K", 180}, {"L", 324}, {"M", 1296}, {"N", 2.592}, {"O", {}}, {"P", {}}, {"Q", 50 * SenG(180)},
          {"R", -50}, {"S", 324}, {"T", {}}, {"W", 324 + 10.5 * CosG(1.8)}, {"X", t - 10.5 * SenG(1.8)},
          {"Y", 324 - 10.25 * CosG(1.8)}, {"Z", t + 10.25 * SenG(1.8)}, {"AA", {}}}},
        {"tamburo costante", 2, "costante", {},
         {{"K", 180}, {"M", {}}, {"N", {}}, {"T", t}, {"X", t - 10.5 * SenG(1.8)}, {"Z", t + 10.25 * SenG(1.8)}}},
        {"bilanciere", 6, "costante", {},
         {{"K", 180}, {"L", 324}, {"M", 1296}, {"N", 2.592}, {"O", 5175}, {"P", {}}, {"Q", {}}, {"R", 1180},
          {"S", 2180}, {"T", 180}, {"U", {}}}},
        {"bilanciere in millimetri", 6, "costante", {{"H22", "[mm]"}},
         {{"L", 100 * SenG(324)}, {"M", VelocitaCorsa(324, 1296)}, {"N", AccelerazioneCorsa(324, 1296, 2.592)}}},
        {"sviluppata", 7, "evidenzia punti notevoli", {},
         {{"K", 324}, {"L", 180}, {"M", {}}, {"Q", 50 * SenG(324)}, {"R", 50 * CosG(324)}, {"S", 180},
          {"T", 45 * SenG(324)}, {"U", 45 * CosG(324)}, {"V", 180}}},
        {"lineare", 8, "evidenzia punti notevoli", {},
         {{"K", 180}, {"L", 324}, {"M", 360}, {"N", 0.2}, {"O", {}}, {"P", {}}, {"Q", 180}, {"R", 324},
          {"S", 0}, {"T", {}}}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ASSERT_EQ(Esegui(caso.tipo, 5, 25, caso.spaziatura, moto, caso.celle), EsitoCalcolo::FineNormale);
        // The closing row is the last row whose K is filled, and the counter must point at it.
        const long chiusura = static_cast<long>(Ascisse().size());
        EXPECT_EQ(righeContate, chiusura);
        for (const auto& [colonna, valore] : caso.attese) {
            SCOPED_TRACE(colonna);
            if (valore) {
                // nullopt in a case means the closing row leaves that cell blank.
                EXPECT_NEAR(D(colonna, chiusura), *valore, 1e-9);
            } else {
                EXPECT_TRUE(Vuota(colonna, chiusura));
            }
        }
        // The closing row of the rocker cam has no mark; the others always have one.
        EXPECT_EQ(Colore("K", chiusura), caso.tipo == 6 ? spreadsheet::xlColorIndexNone : 8);
    }
}

// The segment 0–5 at step 5 has only two points, too few to derive speed and acceleration, so M, N
// and O stay blank while L gets the displacement 0.5.
TEST_F(TabellaRisultati, ChiusuraSenzaTrePuntiLasciaVuoteVelocitaEAccelerazione) {
    for (int tipo : {2, 6, 8}) {
        SCOPED_TRACE(tipo);
        ASSERT_EQ(Esegui(tipo, 5, 25, "evidenzia punti notevoli", MotoFinto{{{0, 5}}}), EsitoCalcolo::FineNormale);
        ASSERT_EQ(Ascisse(), std::vector<double>{5});
        for (const char* col : {"M", "N", "O"}) EXPECT_TRUE(Vuota(col, 1)) << col;
        EXPECT_NEAR(D("L", 1), 0.5, 1e-12);
    }
}

// A hand-filled record on a new workbook of the type: the step starts a row.
class RigaSingola : public TabellaRisultati {
protected:
    // A context filled by hand, ready for ScriviRigaRisultati to write the first row: step 1,
    // display step 5 (1 for the lobed cam), roller radius 10.
    ContestoCalcolo Record(int tipo) {
        Cartella(tipo);
        ContestoCalcolo c;
        c.App = app;
        c.CodiceTipo = static_cast<int16_t>(tipo);
        c.PassoCalcolo = 1.0;
        c.PassoVisualizzazione = tipo == 9 ? 1.0 : 5.0;
        c.RapportoVisualizzazione = 1;
        c.ContatorePunti = tipo == 9 ? 0 : 6;
        c.ContatorePassi = 4;
        c.RaggioRullo = 10;
        c.RaggioCilindro = 50.0;
        c.DiametroSviluppo = 100.0;
        c.RaggioInterno = 40.0;
        // ScegliPunteria is called after TipoPunteria is set, and the tests call it again whenever
        // they change the follower.
        c.TipoPunteria = ModPrincipale::ValoreCella("punteria a rotella centrata");
        ModPrincipale::ScegliPunteria(c);
        // Curvature radii far above the roller radius, so no curvature mark unless a case sets
        // one.
        c.RaggioCurvaturaCamma = 1e9;
        c.RaggioCurvatura3 = 1e9;
        return c;
    }
};

// The plate cam rounds the abscissa to three decimals before the test, so 89.9999 hits 90 and
// 0.0004 hits 0, while the drum compares exactly; 0 and 360 are always marked.
TEST_F(RigaSingola, SegnoDellAscissa) {
    struct Caso {
        const char* nome;
        int tipo;
        double ascissa, inizio, fine;
        bool segnata;
    };
    const std::vector<Caso> casi = {
        {"piana 89.9999 arrotondata a 90, inizio del tratto", 5, 89.9999, 90, 120, true},
        {"tamburo 89.9999 non e' 90", 2, 89.9999, 90, 120, false},
        {"tamburo all'inizio del tratto", 2, 90, 90, 120, true},
        {"tamburo alla fine del tratto", 2, 120, 90, 120, true},
        {"tamburo a 0", 2, 0, 30, 60, true},
        {"tamburo a 360", 2, 360, 300, 400, true},
        {"tamburo dentro il tratto", 2, 100, 90, 120, false},
        {"lineare alla fine del tratto", 8, 120, 90, 120, true},
        {"sviluppata: il segno va sullo spostamento, provato sull'ascissa", 7, 90, 90, 120, true},
        {"piana 0.0004 arrotondata a 0", 5, 0.0004, 30, 60, true},
        {"piana 0.0006 arrotondata a 0.001", 5, 0.0006, 30, 60, false},
        {"bilanciere: mai", 6, 0, 0, 60, false},
        {"lobata: mai", 9, 0, 0, 60, false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ContestoCalcolo c = Record(caso.tipo);
        c.Alfa4 = caso.ascissa;
        c.AlfaPasso = caso.ascissa;
        c.SpostamentoRiga4 = 7;
        c.AlfaInizio = caso.inizio;
        c.AlfaFine = caso.fine;
        ModPrincipale::ScriviRigaRisultati(c);
        // Each call writes one row and advances the counter from 0 to 1.
        ASSERT_EQ(c.ContatoreRighe, 1);
        EXPECT_FALSE(Vuota("K", 1));
        EXPECT_EQ(Colore("K", 1), caso.segnata ? 8 : spreadsheet::xlColorIndexNone);
        // A marked cell also gets a solid pattern, an unmarked one none.
        EXPECT_EQ(Cella("K9").Interior().Pattern(),
                  caso.segnata ? spreadsheet::xlPatternSolid : spreadsheet::xlPatternNone);
    }
}

TEST_F(RigaSingola, SegnoDellaCurvatura) {
    struct Caso {
        int tipo;
        const char* colonna;
        double raggio;
        bool segnata;
    };
    // A radius is marked only when below the roller radius 10: 10 stays plain, 9.999, 9.5, 0 and
    // -1 are marked.
    const std::vector<Caso> casi = {
        {2, "O", 10, false}, {2, "O", 9.999, true}, {6, "O", 10, false}, {6, "O", 0, true},
        {8, "O", 10, false}, {8, "O", -1, true},    {5, "P", 10, false}, {5, "P", 9.5, true},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::to_string(caso.tipo) + " " + std::to_string(caso.raggio));
        ContestoCalcolo c = Record(caso.tipo);
        // Both curvature fields get the radius, so the column each type writes, O or P, shows it.
        c.RaggioCurvatura3 = caso.raggio;
        c.RaggioCurvaturaCamma = caso.raggio;
        ModPrincipale::ScriviRigaRisultati(c);
        EXPECT_EQ(D(caso.colonna, 1), caso.raggio);
        EXPECT_EQ(Colore(caso.colonna, 1), caso.segnata ? 3 : spreadsheet::xlColorIndexNone);
    }
}

TEST_F(RigaSingola, LobataSoloKLEDaAIAAP) {
    ContestoCalcolo c = Record(9);
    c.AlfaPasso = 30;
    c.SpostamentoRiga = 3;
    c.RaggioGiostra = 200.0;
    c.RaggioStella = 80.0;
    c.Alfa4 = 12;
    ModPrincipale::ScriviRigaRisultati(c);
    // The status cell shows Alfa4, 12, not the row's abscissa 30.
    EXPECT_EQ(stato, std::vector<std::string>{"12"});  // the status cell shows the delayed abscissa
    const std::vector<std::pair<std::string, double>> attese = {
        {"K", 30},           {"L", 3},            {"AI", 143.5711228012}, {"AJ", 240.2987261925},
        {"AK", 56.4288771988}, {"AL", 106.1114353213}, {"AM", 167.0936454356}, {"AN", 129.6339579557},
        {"AO", 32.9063545644}, {"AP", 216.7762035581}};
    for (const auto& [col, v] : attese) EXPECT_NEAR(D(col, 1), v, 1e-9) << col;
    long piene = 0;
    // Columns 11 to 45 are K to AS; only the ten expected cells are filled.
    for (long col = 11; col <= 45; ++col) piene += !app.Cells(9, col).Value().IsEmpty();
    EXPECT_EQ(piene, static_cast<long>(attese.size()));
    EXPECT_EQ(c.AlfaUltimaUscita, 787878.78);
}

// L is the row displacement minus the initial position, 12 − 40, except for the roller rocker in
// millimetres, which uses hypot(30, 40) = 50; in millimetres M and N are scaled by the rocker
// length 80.
TEST_F(RigaSingola, PianaPerTipoDiPunteria) {
    struct Caso {
        const char* punteria;
        const char* unita;
        double l, m, n;
    };
    // Pitch point (30, 40), initial position 40, rocker 80, follower values 2, 5000, 7.
    const std::vector<Caso> casi = {
        {"punteria a rotella centrata", "", 12 - 40, 2, 5},
        {"bilanciere con rotella", "mm", 50 - 40, 2 * 80, 5000.0 * 80 / 1000},
        {"bilanciere con rotella", "[mm]", 50 - 40, 2 * 80, 5000.0 * 80 / 1000},
        {"bilanciere con rotella", "°", 12 - 40, 2, 5000},
        {"bilanciere con piattello", "mm", 12 - 40, 2, 5000},
        {"Punteria a coltello", "", 12 - 40, 2, 5000},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.punteria) + " " + caso.unita);
        ContestoCalcolo c = Record(5);
        c.TipoPunteria = ModPrincipale::ValoreCella(caso.punteria);
        ModPrincipale::ScegliPunteria(c);
        c.UnitaSpostamento = caso.unita;
        c.AlfaPasso = 10;
        c.SpostamentoRiga = 12;
        c.PosizioneIniziale = 40.0;
        c.LunghezzaBilanciere = 80.0;
        c.PuntoCurvaX = 30;
        c.PuntoCurvaY = 40;
        c.VelocitaCedente = 2;
        c.AccelerazioneCedente = 5000;
        c.JerkCedente = 9;
        // An angle over 90 degrees is shown as angle − 180, here 100 − 180 = −80.
        c.AngoloPressione = 100 * Pi / 180;  // beyond 90 degrees: shown as -80
        c.XInterno = 3, c.YInterno = 4, c.XEsterno = 6, c.YEsterno = 8;
        // The cutter angles go in radians and come out in degrees: π/2 as 90 and −π as −180.
        c.PhiFresaInterno = Pi / 2, c.RhoFresaInterno = 11, c.PhiFresaEsterno = -Pi, c.RhoFresaEsterno = 13;
        ModPrincipale::ScriviRigaRisultati(c);
        const std::vector<std::pair<std::string, double>> attese = {
            {"K", 10},  {"L", caso.l}, {"M", caso.m}, {"N", caso.n}, {"P", 1e9},  {"Q", -80}, {"R", 30},
            {"S", 40},  {"T", 3},      {"U", 4},      {"V", 6},      {"W", 8},    {"X", 90},  {"Y", 11},
            {"Z", -180}, {"AA", 13},   {"AB", 5},     {"AC", 10},    {"AD", 50},  {"AE", 9}};
        for (const auto& [col, v] : attese) EXPECT_NEAR(D(col, 1), v, 1e-9) << col;
        EXPECT_TRUE(Vuota("O", 1));
        // The plate cam records the written abscissa, 10.
        EXPECT_EQ(c.AlfaUltimaUscita, 10);
    }
}

// The counter goes past 32767, the 16-bit maximum: row 32768 lands on sheet row 32776.
TEST_F(RigaSingola, IlContatoreDelleRigheVaOltre32767) {
    ContestoCalcolo c = Record(9);
    c.ContatoreRighe = 32767;
    c.AlfaPasso = 5;
    ModPrincipale::ScriviRigaRisultati(c);
    EXPECT_EQ(c.ContatoreRighe, 32768);
    EXPECT_EQ(app.Cells(8 + 32768, 11).Value(), spreadsheet::Valore(5.0));
}

// The saved drum table is read back by a Python script using openpyxl, separate from the host that
// wrote it.
TEST_F(TabellaRisultati, OpenpyxlRileggeRigheSegniECellaDiStato) {
    ASSERT_EQ(Esegui(2, 5, 25, "evidenzia punti notevoli", MotoFinto{{{0, 90}, {90, 180}}}),
              EsitoCalcolo::FineNormale);
    const std::string file = Percorso("tamburo.xlsx");
    cartella.SaveAs(file);
    const Esito letto = EseguiComando("/usr/bin/python3 " + Argomento(FixtureCamma("leggi_risultati_con_openpyxl.py")) +
                                      " " + Argomento(file) + " 'Calcolo '");
    ASSERT_EQ(letto.codice, 0) << letto.uscita;
    std::vector<std::string> k;
    std::string k6;
    std::vector<std::string> riempiti;
    for (const std::string& riga : DividiRighe(letto.uscita)) {
        // K6| lines carry the status cell, ROW| lines carry sheet row, column, value and fill or
        // "-".
        if (riga.rfind("K6|", 0) == 0) k6 = riga.substr(3);
        if (riga.rfind("ROW|", 0) != 0) continue;
        const std::vector<std::string> campi = [&] {
            std::vector<std::string> v;
            std::size_t inizio = 0, fine;
            while ((fine = riga.find('|', inizio)) != std::string::npos) v.push_back(riga.substr(inizio, fine - inizio)), inizio = fine + 1;
            v.push_back(riga.substr(inizio));
            return v;
        }();
        ASSERT_EQ(campi.size(), 5u) << riga;
        if (campi[2] == "K") k.push_back(campi[3]);
        if (campi[4] != "-") riempiti.push_back(campi[2] + campi[1] + " " + campi[4]);
    }
    EXPECT_EQ(k6, "'-'");
    // openpyxl prints the numbers as Python floats, hence "0.0".
    EXPECT_EQ(k, (std::vector<std::string>{"0.0", "25.0", "50.0", "95.0", "120.0", "145.0", "180.0"}));
    // Cyan abscissa marks on the rows of 0 and 180, nothing else filled.
    EXPECT_EQ(riempiti, (std::vector<std::string>{"K9 0000FFFF", "K15 0000FFFF"}));
}

} // namespace
