// The look-up functions MATCH and INDEX of the formula engine, as the templates
// use them to interpolate the result table.
#include <string>

#include "Aiuto.h"
#include "platform/runtime/Numeri.h"

using spreadsheet::ErroreCella;
using spreadsheet::Valore;

namespace {

// A formula and the value it must give.
using Caso = std::pair<const char*, Valore>;

class Ricerca : public ::testing::Test {
protected:
    Ospite o;
    void SetUp() override {
        auto ws = o.ws;
        // K9:K13 ascending abscissas with a gap, L9:L13 values, M9:M12 descending.
        const double k[] = {0, 10, 20, 30};
        for (int i = 0; i < 4; ++i) {
            ws.Cells(9 + i, 11).Value(k[i]);
            ws.Cells(9 + i, 12).Value(k[i] * 2 + 1);
            ws.Cells(9 + i, 13).Value(30 - k[i]);
        }
        ws.Range("K14").Value(40.0);  // K13 left empty
        ws.Range("L14").Value(81.0);
        ws.Range("A1").Value("Alfa");
        ws.Range("B1").Value("beta");
        ws.Range("C1").Value(7.0);
        ws.Range("D1").Value("'7");
        ws.Range("E1").Formula("=1/0");
        o.wb.Names().Add("alfa_risultati", "='Calcolo '!$K$9:$K$1000");
    }
    Valore Calcola(const std::string& formula) {
        auto c = o.ws.Range("Z100");
        c.Formula(formula);
        return c.Value();
    }
};

} // namespace

TEST_F(Ricerca, MatchFindsThePositionOfAValue) {
    const Caso casi[] = {
        {"=MATCH(15,K9:K14)", 2.0},          {"=MATCH(15,K9:K14,1)", 2.0},     {"=MATCH(30,K9:K14)", 4.0},
        {"=MATCH(35,K9:K14)", 4.0},          {"=MATCH(99,K9:K14)", 6.0},       {"=MATCH(0,K9:K14)", 1.0},
        {"=MATCH(-1,K9:K14)", ErroreCella::NonDisp},                           {"=MATCH(20,K9:K14,0)", 3.0},
        {"=MATCH(21,K9:K14,0)", ErroreCella::NonDisp},                         {"=MATCH(25,M9:M12,-1)", 1.0},
        {"=MATCH(10,M9:M12,-1)", 3.0},       {"=MATCH(31,M9:M12,-1)", ErroreCella::NonDisp},
        {"=MATCH(\"BETA\",A1:E1,0)", 2.0},   {"=MATCH(\"7\",A1:E1,0)", 4.0},    {"=MATCH(7,A1:E1,0)", 3.0},
        {"=MATCH(15,alfa_risultati)", 2.0},  {"=MATCH(1E9,alfa_risultati)", 6.0},
        {"=MATCH(1,K9:L14)", ErroreCella::NonDisp},                            {"=MATCH(1,5)", ErroreCella::NonDisp},
        {"=MATCH(Q1,K9:K14)", ErroreCella::NonDisp},                           {"=MATCH(E1,K9:K14)", ErroreCella::Div0},
        {"=MATCH(1,K9:K14,\"x\")", ErroreCella::Valore},
    };
    for (const auto& [formula, atteso] : casi) EXPECT_EQ(Calcola(formula), atteso) << formula;
}

TEST_F(Ricerca, IndexGivesTheCellAtARowAndColumn) {
    const Caso casi[] = {
        {"=INDEX(L9:L14,2)", 21.0},          {"=INDEX(K9:M12,3,3)", 10.0},      {"=INDEX(A1:E1,2)", "beta"},
        {"=INDEX(K9:K14,5)", 0.0},           {"=INDEX(K9:K14,2.9)", 10.0},      {"=INDEX(alfa_risultati,6)", 40.0},
        {"=INDEX(K9:K14,7)", ErroreCella::Rif},                                  {"=INDEX(K9:M12,1,4)", ErroreCella::Rif},
        {"=INDEX(K9:K14,-1)", ErroreCella::Valore},                              {"=INDEX(K9:M12,2)", ErroreCella::Valore},
        {"=INDEX(5,1)", ErroreCella::Valore},                                    {"=INDEX(K9:K14,E1)", ErroreCella::Div0},
        {"=SUM(INDEX(K9:M12,0,2))", 124.0},   {"=SUM(INDEX(K9:M12,2,0))", 51.0},
        {"=INDEX(L9:L14,MATCH(25,K9:K14))+1", 42.0},
    };
    for (const auto& [formula, atteso] : casi) EXPECT_EQ(Calcola(formula), atteso) << formula;
}

TEST_F(Ricerca, ALookUpFollowsTheCellsItSearches) {
    auto c = o.ws.Range("Z100");
    c.Formula("=INDEX(L9:L14,MATCH(25,K9:K14))");
    EXPECT_EQ(c.Value(), Valore(41.0));
    o.ws.Range("K11").Value(26.0);
    o.ws.Range("L10").Value(-5.0);
    EXPECT_EQ(c.Value(), Valore(-5.0));
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Range("Z101").Formula("=MATCH(1)")), 1004);
    EXPECT_EQ(NUMERO_ERRORE(o.ws.Range("Z101").Formula("=INDEX(K9:K14,1,1,1)")), 1004);
}

TEST_F(Ricerca, ASortedSearchOverValuesAgreesWithOneCellByCell) {
    // A recalculation answers MATCH over plain values by halves; over cells that
    // hold formulas it walks cell by cell. Both must stop at the first cell past
    // the value, also in cells that are not sorted, with gaps and other kinds of
    // value in between: the same column once as values (P) and once as formulas
    // (Q) gives the same answers for every value sought, on both kinds of search.
    auto ws = o.ws;
    unsigned seme = 12345;
    auto casuale = [&seme](unsigned quanti) {
        seme = seme * 1103515245u + 12345u;
        return (seme >> 16) % quanti;
    };
    for (long riga = 1; riga <= 400; ++riga) {
        const unsigned tipo = casuale(10);
        // Mostly rising, with falls, gaps and texts among the numbers.
        const double numero = double(riga) / 2 + double(casuale(7)) - (tipo == 0 ? 50.0 : 0.0);
        const std::string r = std::to_string(riga);
        if (tipo == 1) continue;
        if (tipo == 2) {
            ws.Range("P" + r).Value("t" + std::to_string(casuale(50)));
            ws.Range("Q" + r).Formula("=P" + r + "&\"\"");
            continue;
        }
        ws.Range("P" + r).Value(numero);
        ws.Range("Q" + r).Formula("=" + runtime::FormaGenerale(numero));
    }
    for (int tipo : {1, -1}) {
        for (double cercato = -60; cercato <= 220; cercato += 0.75) {
            const std::string valore = runtime::FormaGenerale(cercato), t = std::to_string(tipo);
            ws.Range("R1").Formula("=MATCH(" + valore + ",P1:P400," + t + ")");
            ws.Range("R2").Formula("=MATCH(" + valore + ",Q1:Q400," + t + ")");
            ASSERT_EQ(ws.Range("R1").Value(), ws.Range("R2").Value()) << valore << " " << t;
        }
        for (const char* testo : {"t0", "t25", "t9", "zz"}) {
            ws.Range("R1").Formula(std::string("=MATCH(\"") + testo + "\",P1:P400," + std::to_string(tipo) + ")");
            ws.Range("R2").Formula(std::string("=MATCH(\"") + testo + "\",Q1:Q400," + std::to_string(tipo) + ")");
            ASSERT_EQ(ws.Range("R1").Value(), ws.Range("R2").Value()) << testo << " " << tipo;
        }
    }
}
