// The sampling of the law table: the abscissae processed, the counters, the values
// handed to the law library and the superposed laws added to them, the history,
// and the stops on bad input.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "cam/AiutoCampionamento.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/ErroreRuntime.h"

namespace {

using namespace prova;
using ModPrincipale::ContestoCalcolo;
using ModPrincipale::EsitoCalcolo;

// (law row, abscissa) of every processed step.
using Attesi = std::vector<std::pair<int, double>>;

// The abscissae da, da + passo, ... up to a, all given in tenths, in law row riga.
Attesi Decimi(int riga, long da, long a, long passo) {
    // Counts in integer tenths and divides only when storing, so no rounding builds up over long
    // runs. Decimi(1, 0, 900, 50) gives row 1 at 0, 5, ... 90, which is 19 entries. A negative
    // passo counts down while n >= a, so Decimi(2, 850, 0, -50) gives 85, 80, ... 0.
    Attesi v;
    for (long n = da; passo > 0 ? n <= a : n >= a; n += passo) v.emplace_back(riga, n / 10.0);
    return v;
}

// Joins the segments of several rows into one expected list. a is taken by value, so the operands
// of a chain such as Decimi(...) + Decimi(...) are left as they were.
Attesi operator+(Attesi a, const Attesi& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Builds the box text expected for a type mismatch: the runtime's description of the error, then
// the cell and the text it held, e.g. cell A28 holding "novanta".
std::string TipoNonCorrispondente(const std::string& cella, const std::string& testo) {
    return runtime::DescrizioneErrore(runtime::ErrTipoNonCorrispondente) + " (cell " + cella + ": \"" + testo + "\")";
}

// The recorded steps in passi come from the ProvaCampionamento fixture. Visti keeps only the row
// and abscissa of each step, in order, so they compare directly with an Attesi list.
class Campionamento : public ProvaCampionamento {
protected:
    Attesi Visti() const {
        Attesi v;
        for (const auto& p : passi) v.emplace_back(p.riga, p.alfa);
        return v;
    }
};

// One table-driven case. spaziatura is the spacing mode given to Campiona, and messaggi is how
// many boxes the law library may raise.
struct CasoSerie {
    const char* nome;
    std::vector<RigaLegge> base;
    double passo;
    spreadsheet::Valore spaziatura;
    Attesi attesi;
    std::size_t messaggi;  // boxes of the law library
};

// A row boundary belongs to the row it ends. With passo 5 and the default spacing, 90 is the last
// step of row 1, and row 2 starts at 95, so 90 is never repeated. With "costante" the step keeps
// its stride across the boundary: 0..84 by 7, then 91..175, and 182 is past 180, so 180 itself is
// never sampled. A zero-width row (90 to 90) is passed over in constant mode, and its later steps
// are tagged row 3. A backward row walks down from 85 to 0.
TEST_F(Campionamento, AscisseElaborate) {
    const std::vector<RigaLegge> dueRighe = {{0.0, 0.0, "sosta"}, {90.0, 0.0, "sosta"}, {180.0, 0.0, "fine"}};
    const std::vector<CasoSerie> casi = {
        {"passo 5, punti notevoli: 90 una volta sola", dueRighe, 5, "evidenzia punti notevoli",
         Decimi(1, 0, 900, 50) + Decimi(2, 950, 1800, 50), 0},
        {"passo 7, costante: il passo continua oltre la riga", dueRighe, 7, "costante",
         Decimi(1, 0, 840, 70) + Decimi(2, 910, 1750, 70), 0},
        {"passo 0.1 su 360: ogni ascissa k/10", {{0.0, 0.0, "sosta"}, {360.0, 0.0, "fine"}}, 0.1,
         "evidenzia punti notevoli", Decimi(1, 0, 3600, 1), 0},
        {"riga di ampiezza zero oltrepassata, costante",
         {{0.0, 0.0, "sosta"}, {90.0, 0.0, "sosta"}, {90.0, 0.0, "sosta"}, {180.0, 0.0, "fine"}}, 5, "costante",
         Decimi(1, 0, 900, 50) + Decimi(3, 950, 1800, 50), 0},
        {"da -5 attraverso 0", {{-5.0, 0.0, "sosta"}, {20.0, 0.0, "fine"}}, 5, "evidenzia punti notevoli",
         Decimi(1, -50, 200, 50), 0},
        {"riga all'indietro", {{0.0, 0.0, "sosta"}, {90.0, 0.0, "sosta"}, {0.0, 0.0, "fine"}}, 5,
         "evidenzia punti notevoli", Decimi(1, 0, 900, 50) + Decimi(2, 850, 0, -50), 0},
    };
    // The fixture members persist across the loop, so each case rebuilds the table, re-registers
    // and clears the boxes before sampling.
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        Tabella(2, caso.base);
        Registra();
        EXPECT_EQ(Campiona(caso.passo, caso.spaziatura), EsitoCalcolo::FineNormale);
        EXPECT_EQ(Visti(), caso.attesi);
        EXPECT_EQ(utente->messaggi.size(), caso.messaggi);
        // The position handed to the law is measured on the row where the step lies.
        for (const auto& p : passi)
            EXPECT_EQ(p.posizioneX, (p.alfa - p.alfaInizio) / (p.alfaFine - p.alfaInizio)) << p.alfa;
    }
}

// 100 base rows with no "fine" law fill the table, so the last row takes its end abscissa and
// displacement from row 127, the first superposed row.
TEST_F(Campionamento, CentoRigheSenzaFinePrendonoA127eB127) {
    std::vector<RigaLegge> righe;
    // Row i+1 runs from 2i to 2i + 2, and its displacement equals i.
    for (int i = 0; i < 100; ++i) righe.push_back({2.0 * i, 1.0 * i, "sosta"});
    righe.push_back({200.0, 7.0, "sosta"});  // row 127: the first superposed row
    Tabella(2, righe);
    Registra();
    EXPECT_EQ(Campiona(1), EsitoCalcolo::FineNormale);
    // With step 1 over 0..200 there are 201 steps, one per integer abscissa.
    ASSERT_EQ(passi.size(), 201u);
    for (std::size_t k = 0; k < passi.size(); ++k) {
        EXPECT_EQ(passi[k].alfa, static_cast<double>(k));
        // Each even abscissa 2i closes row i, so step k lies in row (k + 1) / 2, and step 0 is the
        // exception in row 1. For example, k = 2 → row 1 and k = 3 → row 2.
        EXPECT_EQ(passi[k].riga, k == 0 ? 1 : static_cast<int>((k + 1) / 2));
    }
    // The last row, 198..200, ends on row 127's values A127 = 200 and B127 = 7.
    EXPECT_EQ(passi.back().alfaFine, 200.0);
    EXPECT_EQ(passi.back().spostamentoFine, 7.0);
}

// The step counter depends on the spacing mode. With marked notable points, or an empty cell, it
// restarts at each row: 19 steps 0..18 over 0..90, then 0..17 over 95..180. "costante" counts
// 0..36 straight through. "Costante", spelled with a capital, counts 1..37.
TEST_F(Campionamento, ContatorePassiNelleTreSpaziature) {
    auto da = [](int primo, int quanti) {
        std::vector<double> v;
        for (int i = 0; i < quanti; ++i) v.push_back(primo + i);
        return v;
    };
    auto unisci = [](std::vector<double> a, const std::vector<double>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::pair<spreadsheet::Valore, std::vector<double>>> casi = {
        {"evidenzia punti notevoli", unisci(da(0, 19), da(0, 18))},
        {spreadsheet::Valore(), unisci(da(0, 19), da(0, 18))},
        {"costante", da(0, 37)},
        {"Costante", da(1, 37)},
    };
    // Descrivi labels the trace, so a failure shows which spacing value was tested.
    for (const auto& [spaziatura, attesi] : casi) {
        SCOPED_TRACE(Descrivi(spaziatura));
        Tabella(2, {{0.0, 0.0, "sosta"}, {90.0, 0.0, "sosta"}, {180.0, 0.0, "fine"}});
        Registra();
        EXPECT_EQ(Campiona(5, spaziatura), EsitoCalcolo::FineNormale);
        std::vector<double> visti;
        for (const auto& p : passi) visti.push_back(p.contatorePassi);
        EXPECT_EQ(visti, attesi);
    }
}

// Two hooks stand in for the run's own step and row-closing phases. The step hook records the
// step, counts a point and writes formula piece 1. The closing hook copies the row-start table,
// the row number and the pieces as they stand when the run closes.
TEST_F(Campionamento, InizioDiOgniTrattoEPezziDiFormula) {
    // The last law ("vlq0") writes no formula piece.
    Tabella(2, {{0.0, 0.0, "sosta"}, {90.0, 0.0, "sosta"}, {180.0, 0.0, "vlq0"}, {270.0, 0.0, "fine"}});
    ModPrincipale::Fasi().Passo = [this](ContestoCalcolo& c) {
        passi.push_back(Vedi(c));
        c.ContatorePunti += 1;
        // This runs on every step; only the value from the last step survives to the closing hook.
        c.Tratti[1] = {"dal passo", 3.0, 4.0};
    };
    // The size is 101, as std::array assignment from PuntiInizioTratto at the closing hook
    // requires the same type.
    std::array<double, 101> inizi{};
    int righe = 0;
    ModLeggi::TabellaTratti tratti;
    ModPrincipale::Fasi().RigaChiusura = [&](ContestoCalcolo& c) {
        inizi = c.PuntiInizioTratto;
        righe = c.RigaLegge;
        tratti = c.Tratti;
    };
    EXPECT_EQ(Campiona(5), EsitoCalcolo::FineNormale);
    // Four rows begun, the end row included; each entry counts the points before it.
    ASSERT_EQ(righe, 4);
    // Rows hold 19, 18 and 18 steps (0..90, 95..180, 185..270). The expected entries are 0, 19, 37
    // and 55 for k = 0..3, and 0 from k = 4 onward, since only four rows were begun.
    for (int k = 0; k <= 100; ++k) {
        const auto prima = std::count_if(passi.begin(), passi.end(), [k](const PassoVisto& p) { return p.riga <= k; });
        EXPECT_EQ(inizi[static_cast<std::size_t>(k)], k < righe ? static_cast<double>(prima) : 0.0) << k;
    }
    // Before each base law only the first formula is preset; the last law wrote
    // nothing after it, and the run touched no other row.
    EXPECT_EQ(tratti[0].Formula, "****** legge non ancora implementata *******");
    // Piece 1 still holds the hook's values, so the run did not reset it between rows.
    EXPECT_EQ(tratti[1].Formula, "dal passo");
    EXPECT_EQ(tratti[1].Inizio, 3.0);
    EXPECT_EQ(tratti[1].Fine, 4.0);
}

// Which superposed row applies at an abscissa (0: none).
using RigaCheSiApplica = std::function<long(double)>;

// applicata maps an abscissa to the superposed row that should be added there: 127, 128 or 0 for
// none.
struct CasoSovrapposta {
    const char* nome;
    std::vector<RigaLegge> sovrapposte;
    RigaCheSiApplica applicata;
};

TEST_F(Campionamento, LeggeBasePiuSovrappostaComeCalcolaLeggeDiretta) {
    const std::vector<RigaLegge> base = {
        {0.0, 10.0, "cicloidale"}, {90.0, 30.0, "armonica"}, {180.0, 25.0, "fine"}};
    const std::vector<CasoSovrapposta> casi = {
        {"nessuna", {}, [](double) { return 0L; }},
        {"da 30 a 60: chiusa all'inizio", {{30.0, 0.0, "polin. 3-4-5"}, {60.0, 4.0, "fine"}},
         [](double a) { return a >= 30 && a < 60 ? 127L : 0L; }},
        {"da 60 a 30: chiusa all'inizio, che e' 60", {{60.0, 0.0, "polin. 3-4-5"}, {30.0, 4.0, "fine"}},
         [](double a) { return a > 30 && a <= 60 ? 127L : 0L; }},
        {"due righe sulla stessa ascissa: vince la prima",
         {{30.0, 0.0, "polin. 3-4-5"}, {60.0, 4.0, "armonica"}, {0.0, 1.0, "fine"}},
         [](double a) { return a >= 30 && a < 60 ? 127L : (a > 0 && a <= 60 ? 128L : 0L); }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        Tabella(2, base, caso.sovrapposte);
        Registra();
        EXPECT_EQ(Campiona(2.5), EsitoCalcolo::FineNormale);
        ASSERT_EQ(passi.size(), 73u);
        for (const auto& p : passi) {
            SCOPED_TRACE(p.alfa);
            // The base law with the arguments of its row, called directly.
            const RigaLegge& r = base[static_cast<std::size_t>(p.riga - 1)];
            const RigaLegge& dopo = base[static_cast<std::size_t>(p.riga)];
            const double a0 = r.a.Numero(), a1 = dopo.a.Numero();
            double x = (p.alfa - a0) / (a1 - a0);
            const double s0 = r.b.Numero(), alzata = dopo.b.Numero() - r.b.Numero();
            std::string parametri = r.parametri;
            // The previous row's law name is passed as well; row 1 has none, so it gets an empty
            // string.
            const std::string precedente = p.riga == 1 ? "" : base[static_cast<std::size_t>(p.riga - 2)].legge;
            // The cam type 2 matches Tabella(2, ...). diametro 100, mm false and the null
            // application are the values this test expects the run to pass for such a table.
            const int16_t tipo = 2;
            const double diametro = 100.0;
            const bool mm = false;
            const ModLeggi::Applicazione nessuna = nullptr;
            double s = 0, v = 0, a = 0;
            ModLeggi::TabellaTratti tratti;
            // CalcolaLegge returns whether it could evaluate the law, and fills s, v and a by
            // reference. The end abscissa is passed before the start.
            ASSERT_TRUE(ModLeggi::CalcolaLegge(nessuna, r.legge, s0, x, alzata, parametri, precedente, tipo, a1, a0,
                                               diametro, mm, s, v, a, tratti));
            const long q = caso.applicata(p.alfa);
            if (q != 0) {
                // Superposed row 127 is element 0 of the vector, so q − 127 is the row and q − 126
                // is the next row, which supplies its end.
                const RigaLegge& rq = caso.sovrapposte[static_cast<std::size_t>(q - 127)];
                const RigaLegge& dq = caso.sovrapposte[static_cast<std::size_t>(q - 126)];
                const double qa = rq.a.Numero(), qb = dq.a.Numero();
                double xq = (p.alfa - qa) / (qb - qa);
                const double sq0 = rq.b.Numero(), alzataQ = dq.b.Numero() - rq.b.Numero();
                std::string parametriQ = rq.parametri;
                const std::string precedenteQ = q == 127 ? "" : caso.sovrapposte[static_cast<std::size_t>(q - 128)].legge;
                double sq = 0, vq = 0, aq = 0;
                ASSERT_TRUE(ModLeggi::CalcolaLegge(nessuna, rq.legge, sq0, xq, alzataQ, parametriQ, precedenteQ,
                                                   tipo, qb, qa, diametro, mm, sq, vq, aq, tratti));
                // A superposed law adds to all three kinematic values, not just the displacement.
                s += sq;
                v += vq;
                a += aq;
            }
            // EXPECT_DOUBLE_EQ allows a few units in the last place, since the two sums may be
            // formed in a different order.
            EXPECT_DOUBLE_EQ(p.s, s);
            EXPECT_DOUBLE_EQ(p.v, v);
            EXPECT_DOUBLE_EQ(p.a, a);
            // The base law's start displacement is not changed by the superposed one.
            EXPECT_EQ(p.corsaInizio, s0);
        }
        // A valid superposition raises no box from the law library.
        EXPECT_TRUE(utente->messaggi.empty());
    }
}

// b0 and b1 are the table's start and end displacements; corsaInizio and corsaFine are those
// values after conversion for the cam type.
struct CasoCorsa {
    const char* nome;
    int tipo;
    OpzioniCamma opzioni;
    Celle celle;
    double b0, b1;
    double corsaInizio, corsaFine;
};

TEST_F(Campionamento, SpostamentiConvertitiPerIlTipo) {
    const double gradi = 180 / M_PI;
    // The rocker angle at which the roller centre of a rocker of length 80 on a
    // pivot 100 from the cam centre lies at distance r from the cam centre.
    auto angolo = [gradi](double r) { return std::acos((80.0 * 80 + 100.0 * 100 - r * r) / (2 * 80.0 * 100)) * gradi; };
    const Celle rocker = {{"H12", 40.0}, {"H15", 80.0}, {"H16", 100.0}};
    auto conUnita = [&rocker](const char* unita) {
        Celle c = rocker;
        c.emplace_back("H22", unita);
        return c;
    };
    const OpzioniCamma rotella{.punteria = "bilanciere con rotella"};
    // Only "mm" and "[mm]" turn the rocker displacements into angles; "MM" and "°" leave them as
    // they are. A negative position gives the negated angle of |r|. The rocker on a drum with H13
    // = 100 turns 50 into asin(0.5) = 30 degrees. The knife follower adds its position 40. The
    // lobed type adds 45.
    const std::vector<CasoCorsa> casi = {
        {"tamburo", 2, {}, {}, 5, 15, 5, 15},
        {"piana a coltello: posizione iniziale 40", 5, OpzioniCamma{.punteria = "punteria a coltello"}, {{"H12", 40.0}},
         0, 10, 40, 50},
        {"bilanciere con rotella in mm", 5, rotella, conUnita("mm"), 0, 10, angolo(40), angolo(50)},
        {"bilanciere con rotella in [mm], posizione negativa", 5, rotella,
         {{"H12", -40.0}, {"H15", 80.0}, {"H16", 100.0}, {"H22", "[mm]"}}, 0, 10, -angolo(-40), -angolo(-30)},
        {"bilanciere con rotella in gradi", 5, rotella, conUnita("°"), 0, 10, 40, 50},
        {"bilanciere con rotella, unita' \"MM\" non e' mm", 5, rotella, conUnita("MM"), 0, 10, 40, 50},
        {"bilanciere su tamburo in mm", 6, {}, {{"H22", "mm"}, {"H13", 100.0}}, 0, 50, 0, std::asin(0.5) * gradi},
        {"bilanciere su tamburo in gradi", 6, {}, {{"H22", "°"}, {"H13", 100.0}}, 0, 50, 0, 50},
        {"sviluppata", 7, {}, {}, 0, 50, 0, 50},
        {"lineare", 8, {}, {}, 0, 50, 0, 50},
        {"lobata: 45 in piu'", 9, {}, {}, 0, 10, 45, 55},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Tabella(caso.tipo, {{0.0, caso.b0, "cicloidale"}, {90.0, caso.b1, "fine"}}, {}, caso.opzioni);
        // The cells are written after Tabella, so they override what the table options set.
        for (const auto& [cella, valore] : caso.celle) Cella(cella).Value(valore);
        Registra();
        EXPECT_EQ(Campiona(5), EsitoCalcolo::FineNormale);
        ASSERT_FALSE(passi.empty());
        for (const auto& p : passi) {
            EXPECT_NEAR(p.corsaInizio, caso.corsaInizio, 1e-9);
            // The rise handed to the law is the converted end minus the converted start, e.g.
            // angolo(50) − angolo(40) for the rocker in mm, and not the converted difference b1 −
            // b0.
            EXPECT_NEAR(p.alzata, caso.corsaFine - caso.corsaInizio, 1e-9);
        }
        // The law's displacement starts from the converted start.
        EXPECT_NEAR(passi.front().s, caso.corsaInizio, 1e-9);
    }
}

// At each step the hook records every history slot, then writes a fresh newest value into the
// chains from index 2 on. The test checks that by the next step slot j holds the value from j
// steps back, and 0 where fewer than j steps came before.
TEST_F(Campionamento, SpostamentoDellaStoria) {
    // Each chain: the newest value and its slots, one to n steps back.
    using Campo = double ContestoCalcolo::*;
    struct Catena {
        Campo nuovo;
        std::vector<Campo> posti;
    };
    const std::vector<Catena> catene = {
        {&ContestoCalcolo::AlfaPasso, {&ContestoCalcolo::Alfa1, &ContestoCalcolo::Alfa2, &ContestoCalcolo::Alfa3, &ContestoCalcolo::Alfa4}},
        {&ContestoCalcolo::Spostamento,
         {&ContestoCalcolo::Spostamento1, &ContestoCalcolo::Spostamento2, &ContestoCalcolo::Spostamento3, &ContestoCalcolo::Spostamento4}},
        {&ContestoCalcolo::SpostamentoRiga,
         {&ContestoCalcolo::SpostamentoRiga1, &ContestoCalcolo::SpostamentoRiga2, &ContestoCalcolo::SpostamentoRiga3,
          &ContestoCalcolo::SpostamentoRiga4}},
        {&ContestoCalcolo::PuntoCurvaX,
         {&ContestoCalcolo::PuntoCurvaX1, &ContestoCalcolo::PuntoCurvaX2, &ContestoCalcolo::PuntoCurvaX3, &ContestoCalcolo::PuntoCurvaX4}},
        {&ContestoCalcolo::PuntoCurvaY,
         {&ContestoCalcolo::PuntoCurvaY1, &ContestoCalcolo::PuntoCurvaY2, &ContestoCalcolo::PuntoCurvaY3, &ContestoCalcolo::PuntoCurvaY4}},
        {&ContestoCalcolo::Velocita, {&ContestoCalcolo::Velocita1, &ContestoCalcolo::Velocita2, &ContestoCalcolo::Velocita3}},
        {&ContestoCalcolo::Accelerazione, {&ContestoCalcolo::Accelerazione1, &ContestoCalcolo::Accelerazione2}},
        {&ContestoCalcolo::Strappo, {&ContestoCalcolo::Strappo1}},
        {&ContestoCalcolo::RaggioCurvatura,
         {&ContestoCalcolo::RaggioCurvatura1, &ContestoCalcolo::RaggioCurvatura2, &ContestoCalcolo::RaggioCurvatura3}},
        {&ContestoCalcolo::AngoloPressione,
         {&ContestoCalcolo::AngoloPressione1, &ContestoCalcolo::AngoloPressione2, &ContestoCalcolo::AngoloPressione3,
          &ContestoCalcolo::AngoloPressione4}},
    };
    // The value a step's geometry writes as the newest of chain i at step k (from 1).
    auto nuovo = [](std::size_t i, std::size_t k) { return 1000.0 * (i + 1) + k; };
    // posti mirrors catene: one vector per chain, holding its slots 1..n as the hook saw them.
    struct Visto {
        std::vector<std::vector<double>> posti;
        double velocita, alfa, spostamento;
    };
    std::vector<Visto> visti;
    Tabella(2, {{0.0, 0.0, "cicloidale"}, {90.0, 20.0, "fine"}});
    ModPrincipale::Fasi().Passo = [&](ContestoCalcolo& c) {
        Visto v{{}, c.Velocita, c.AlfaPasso, c.Spostamento};
        for (const auto& catena : catene) {
            v.posti.emplace_back();
            for (Campo posto : catena.posti) v.posti.back().push_back(c.*posto);
        }
        visti.push_back(v);
        const std::size_t k = visti.size();
        // Chains 0 and 1 are skipped, because the run itself sets AlfaPasso and Spostamento at
        // each step.
        for (std::size_t i = 2; i < catene.size(); ++i) c.*(catene[i].nuovo) = nuovo(i, k);
        // Step k leaves −k as the follower velocity, which the next step must receive as Velocita.
        c.VelocitaCedente = -1.0 * k;
    };
    EXPECT_EQ(Campiona(10), EsitoCalcolo::FineNormale);
    // Passo 10 over 0..90 gives the 10 abscissae 0, 10, ... 90.
    ASSERT_EQ(visti.size(), 10u);
    for (std::size_t k = 1; k <= visti.size(); ++k) {
        SCOPED_TRACE(k);
        const Visto& v = visti[k - 1];
        // Velocita is loaded from the follower velocity of the step before.
        EXPECT_EQ(v.velocita, k == 1 ? 0.0 : -1.0 * (k - 1));
        for (std::size_t i = 0; i < catene.size(); ++i) {
            for (std::size_t j = 1; j <= catene[i].posti.size(); ++j) {
                double atteso = 0;
                // j < k means a step j back exists. For example, at k = 4 the Velocita chain (i =
                // 5) expects slot 2 to hold nuovo(5, 2) = 6002, even though Velocita itself was
                // reloaded.
                if (j < k) {
                    const Visto& prima = visti[k - j - 1];
                    atteso = i == 0 ? prima.alfa : i == 1 ? prima.spostamento : nuovo(i, k - j);
                }
                EXPECT_EQ(v.posti[i][j - 1], atteso) << "catena " << i << " posto " << j;
            }
        }
    }
}

// lingua selects the language of the run's box: 1, 2 and 3 give the Italian, English and German
// texts below.
struct CasoLeggeNonValutata {
    const char* nome;
    std::vector<RigaLegge> base, sovrapposte;
    Celle celle;  // written over the table
    int16_t lingua;
    Attesi attesi;
    std::vector<std::pair<std::string, int>> messaggi;  // text and icon
};

// A law that the run cannot evaluate ends it through its error exit, where it
// first meets it: the box names the cell of the law's name and what it holds.
TEST_F(Campionamento, UnaLeggeCheNonSiValutaFermaLaCorsa) {
    const std::vector<RigaLegge> due = {{0.0, 0.0, "cicloidale"}, {90.0, 10.0, "sosta"}, {180.0, 10.0, "fine"}};
    const std::vector<RigaLegge> sosta = {{0.0, 0.0, "sosta"}, {90.0, 0.0, "fine"}};
    const std::string nonDefinita = "Calcolo interrotto: legge di moto non definita\r";
    const std::string rifiuta = "Calcolo interrotto: la legge di moto non accetta i suoi dati\r";
    // The boxes name base row n as sheet row 26 + n (row 2's law is E28) and superposed rows by
    // their own number (E127). A bad law in row 2 stops the run after row 1's steps 0..90; a bad
    // law in row 1 stops it before any step. A bad superposed law stops it at 30, where the law
    // first applies, after steps 0..25. An error value among the superposed rows stops the run
    // before any step, even though that row applies only from 30.
    const std::vector<CasoLeggeNonValutata> casi = {
        {"nome sbagliato", due, {}, {{"E28", "sinusoidale modificatissima"}}, 1, Decimi(1, 0, 900, 50),
         {{nonDefinita + "E28 = sinusoidale modificatissima", ui::vbCritical}}},
        {"nome sbagliato nella prima riga, in inglese", due, {}, {{"E27", "cicloid"}}, 2, {},
         {{"Calculation stopped: motion law not defined\rE27 = cicloid", ui::vbCritical}}},
        {"in tedesco", due, {}, {{"E28", "x"}}, 3, Decimi(1, 0, 900, 50),
         {{"Berechnung abgebrochen: Bewegungsgesetz nicht definiert\rE28 = x", ui::vbCritical}}},
        {"un numero", due, {}, {{"E28", 5.0}}, 1, Decimi(1, 0, 900, 50), {{nonDefinita + "E28 = 5", ui::vbCritical}}},
        {"un valore d'errore", due, {}, {{"E28", spreadsheet::ErroreCella::NonDisp}}, 1, Decimi(1, 0, 900, 50),
         {{nonDefinita + "E28 = #N/A", ui::vbCritical}}},
        {"un'intestazione del catalogo", due, {}, {{"E28", "--- CURVE POLINOMIALI ---"}}, 1, Decimi(1, 0, 900, 50),
         {{nonDefinita + "E28 = --- CURVE POLINOMIALI ---", ui::vbCritical}}},
        // The law's own box says why, the run's where.
        {"una legge che rifiuta i suoi dati", due, {}, {{"E28", "raggio"}}, 1, Decimi(1, 0, 900, 50),
         {{"Hai inserito male i dati della legge raggio", 0}, {rifiuta + "E28 = raggio", ui::vbCritical}}},
        {"legge sovrapposta sbagliata, dove si applica", sosta, {{30.0, 0.0, "nessuna legge"}, {60.0, 4.0, "fine"}}, {},
         1, Decimi(1, 0, 250, 50), {{nonDefinita + "E127 = nessuna legge", ui::vbCritical}}},
        {"legge sovrapposta che rifiuta", sosta, {{30.0, 0.0, "raggio"}, {60.0, 4.0, "fine"}}, {}, 1,
         Decimi(1, 0, 250, 50),
         {{"Hai inserito male i dati della legge raggio", 0}, {rifiuta + "E127 = raggio", ui::vbCritical}}},
        {"valore d'errore fra le sovrapposte", sosta, {{30.0, 0.0, "sosta"}, {60.0, 4.0, "fine"}},
         {{"E127", spreadsheet::ErroreCella::Div0}}, 1, {}, {{nonDefinita + "E127 = #DIV/0!", ui::vbCritical}}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        // Cleared so the check below sees only what this case set.
        ModWin32::UltimoErrore = 0;
        Tabella(2, caso.base, caso.sovrapposte);
        for (const auto& [cella, valore] : caso.celle) Cella(cella).Value(valore);
        // Each case sets the language itself, as the value carries over to the next iteration.
        ModLingua::LinguaCorrente = caso.lingua;
        Registra();
        // Every case here ends through the error exit, never with a normal or early end.
        EXPECT_EQ(Campiona(5), EsitoCalcolo::UscitaErrore);
        EXPECT_EQ(Visti(), caso.attesi);
        std::vector<std::pair<std::string, int>> visti;
        for (const auto& m : utente->messaggi) visti.emplace_back(m.testo, m.Icona());
        EXPECT_EQ(visti, caso.messaggi);
        // No common error report, and the host's calculation given back.
        EXPECT_EQ(ModWin32::UltimoErrore, 0);
        EXPECT_EQ(app.Calculation(), spreadsheet::xlCalculationAutomatic);
    }
}

struct CasoGuasto {
    const char* nome;
    int tipo;
    OpzioniCamma opzioni;
    Celle celle;
    std::vector<RigaLegge> base, sovrapposte;
    double passo;
    EsitoCalcolo esito;
    std::vector<std::pair<std::string, int>> messaggi;  // text and icon
    // calcolo is the host calculation mode expected once the run returns.
    int calcolo;
};

TEST_F(Campionamento, DatiErrati) {
    const auto automatico = spreadsheet::xlCalculationAutomatic;
    const auto manuale = spreadsheet::xlCalculationManual;
    const std::vector<RigaLegge> sosta = {{0.0, 0.0, "sosta"}, {90.0, 0.0, "fine"}};
    const std::vector<RigaLegge> sovrapposta = {{0.0, 0.0, "cicloidale"}, {90.0, 5.0, "fine"}};
    const Celle rotellaMm = {{"H12", 40.0}, {"H15", 80.0}, {"H16", 100.0}, {"H22", "mm"}};
    const OpzioniCamma rotella{.punteria = "bilanciere con rotella"};
    const std::string nonSomma = "Impossibile sommare leggi di moto per questo tipo di camma.";
    // Text in a numeric cell gives runtime error 13 naming the cell. Text in A129 fails when row
    // 127 starts at 1000; when row 127 spans 0..1000 the run ends normally. Unlike the
    // constant-spacing case above, a zero-width row under the default spacing stops the run early.
    // Rocker rises past their geometry, 150 on radius 100 or a distance of 240, give error 5.
    // Summing laws on mm rockers stops early and leaves calculation manual. At 1e14 a step of
    // 0.001 cannot change the double, which gives error 6.
    const std::vector<CasoGuasto> casi = {
        {"testo in A di una riga", 2, {}, {}, {{0.0, 0.0, "sosta"}, {"novanta", 0.0, "sosta"}, {180.0, 0.0, "fine"}}, {},
         5, EsitoCalcolo::UscitaErrore, {{Rapporto(13, TipoNonCorrispondente("A28", "novanta")), ui::vbExclamation}},
         automatico},
        {"testo in B di una riga", 2, {}, {}, {{0.0, "zero", "sosta"}, {90.0, 0.0, "fine"}}, {}, 5,
         EsitoCalcolo::UscitaErrore, {{Rapporto(13, TipoNonCorrispondente("B27", "zero")), ui::vbExclamation}},
         automatico},
        {"testo in A di una riga sovrapposta raggiunta", 2, {}, {}, sosta,
         {{1000.0, 0.0, "sosta"}, {2000.0, 0.0, "sosta"}, {"x", 0.0, "sosta"}, {3000.0, 0.0, "fine"}}, 5,
         EsitoCalcolo::UscitaErrore, {{Rapporto(13, TipoNonCorrispondente("A129", "x")), ui::vbExclamation}},
         automatico},
        {"testo in A di una riga sovrapposta mai raggiunta", 2, {}, {}, sosta,
         {{0.0, 0.0, "sosta"}, {1000.0, 0.0, "sosta"}, {"x", 0.0, "sosta"}, {3000.0, 0.0, "fine"}}, 5,
         EsitoCalcolo::FineNormale, {}, automatico},
        {"riga di ampiezza zero dopo un'altra", 2, {}, {},
         {{0.0, 0.0, "sosta"}, {90.0, 0.0, "sosta"}, {90.0, 0.0, "sosta"}, {180.0, 0.0, "fine"}}, {}, 5,
         EsitoCalcolo::ArrestoAnticipato, {{"Intervallo di ampiezza zero in alfa=  90", ui::vbExclamation}}, automatico},
        {"prima riga di ampiezza zero", 8, {}, {}, {{-2.5, 0.0, "sosta"}, {-2.5, 0.0, "fine"}}, {}, 5,
         EsitoCalcolo::ArrestoAnticipato, {{"Intervallo di ampiezza zero in alfa= -2.5", ui::vbExclamation}},
         automatico},
        {"bilanciere su tamburo fuori portata", 6, {}, {{"H22", "mm"}, {"H13", 100.0}},
         {{0.0, 0.0, "cicloidale"}, {90.0, 150.0, "fine"}}, {}, 5, EsitoCalcolo::UscitaErrore,
         {{Rapporto(5, runtime::DescrizioneErrore(5)), ui::vbExclamation}}, automatico},
        {"bilanciere con rotella fuori portata", 5, rotella, rotellaMm, {{0.0, 0.0, "cicloidale"}, {90.0, 200.0, "fine"}},
         {}, 5, EsitoCalcolo::UscitaErrore, {{Rapporto(5, runtime::DescrizioneErrore(5)), ui::vbExclamation}},
         automatico},
        {"sovrapposta su bilanciere su tamburo in mm", 6, {}, {{"H22", "[mm]"}, {"H13", 100.0}}, sosta, sovrapposta, 5,
         EsitoCalcolo::ArrestoAnticipato, {{nonSomma, ui::vbCritical}}, manuale},
        {"sovrapposta su bilanciere con rotella in mm", 5, rotella, rotellaMm, sosta, sovrapposta, 5,
         EsitoCalcolo::ArrestoAnticipato, {{nonSomma, ui::vbCritical}}, manuale},
        {"sovrapposta su bilanciere in gradi", 6, {}, {{"H22", "°"}}, sosta, sovrapposta, 5, EsitoCalcolo::FineNormale,
         {}, automatico},
        {"ascissa che il passo non sposta piu'", 2, {}, {}, {{1e14, 0.0, "sosta"}, {1e14 + 1, 0.0, "fine"}}, {}, 0.001,
         EsitoCalcolo::UscitaErrore, {{Rapporto(6, runtime::DescrizioneErrore(6)), ui::vbExclamation}}, automatico},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        utente->messaggi.clear();
        ModWin32::UltimoErrore = 0;
        Tabella(caso.tipo, caso.base, caso.sovrapposte, caso.opzioni);
        for (const auto& [cella, valore] : caso.celle) Cella(cella).Value(valore);
        Registra();
        // The expected outcome differs per case: a normal end, an early stop or the error exit.
        EXPECT_EQ(Campiona(caso.passo), caso.esito);
        std::vector<std::pair<std::string, int>> visti;
        for (const auto& m : utente->messaggi) visti.emplace_back(m.testo, m.Icona());
        EXPECT_EQ(visti, caso.messaggi);
        // This also checks the cases where calculation is left manual, not only those where it
        // returns to automatic.
        EXPECT_EQ(app.Calculation(), caso.calcolo);
    }
}

} // namespace
