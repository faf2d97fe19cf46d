// The look-up functions MATCH and INDEX of the formula engine, as the templates
// use them to interpolate the result table.
#include <string>

#include "Aiuto.h"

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
