// The formula engine: operators, functions, references, and every failure as an
// error value in the cell. Expected values are worked out by hand.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Aiuto.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/FormuleNonCalcolate.h"
#include "support/Arrotondamenti.h"

using spreadsheet::ErroreCella;
using spreadsheet::Valore;

namespace {

struct Caso {
    const char* formula;
    Valore atteso;
};

class Formule : public ::testing::Test {
protected:
    Ospite o;
    void SetUp() override {
        auto ws = o.ws;
        ws.Range("A1").Value(2.0);
        ws.Range("A2").Value(3.0);
        ws.Range("A3").Value("testo");
        // A4 stays empty.
        ws.Range("A5").Value(true);
        ws.Range("B1").Value("'4");             // a number kept as text
        ws.Range("D1").Formula("=1/0");
        ws.Range("E27").Value("cicloide");
        auto serie = o.wb.Worksheets().Add("Serie Tubi Flex");
        serie.Range("L5").Value(30.0);
        o.wb.Names().Add("legge", "='Calcolo '!$E$27");
    }
    Valore Calcola(const std::string& formula) {
        auto c = o.ws.Range("Z100");
        c.Formula(formula);
        return c.Value();
    }
};

TEST_F(Formule, OperatorsFollowTheHostsPrecedence) {
    const Caso casi[] = {
        {"=1+2*3", 7.0},       {"=(1+2)*3", 9.0},   {"=-2^2", 4.0},     {"=2^3^2", 64.0},
        {"=2^-1", 0.5},        {"=10%", 0.1},       {"=7-2-1", 4.0},    {"=8/4/2", 1.0},
        {"=1E3+1", 1001.0},    {"=.5*2", 1.0},      {"=+A1", 2.0},      {"=1+2&3", "33"},
        {"=1<2=TRUE", true},
    };
    for (const auto& c : casi) EXPECT_EQ(Calcola(c.formula), c.atteso) << c.formula;
}

TEST_F(Formule, OperandsConvertAsTheHostConvertsThem) {
    const Caso casi[] = {
        {"=A1*A2", 6.0},          {"=A4+1", 1.0},          {"=A4&\"x\"", "x"},     {"=A1&A2", "23"},
        {"=1/4&\"\"", "0.25"},    {"=B1+1", 5.0},          {"=TRUE+1", 2.0},       {"=\"1\"+\"2\"", 3.0},
        {"=A3+1", ErroreCella::Valore},                    {"=A5&\"\"", "TRUE"},   {"=A4", 0.0},
        {"=\"&H10\"+0", ErroreCella::Valore},              {"=\"1D2\"+0", ErroreCella::Valore},
        {"=\"50%\"+0", 0.5},      {"=\" 1,234.5 \"+0", 1234.5}, {"=\"1,2\"+0", ErroreCella::Valore},
        {"=\"1e2\"*1", 100.0},    {"=\"\"+0", ErroreCella::Valore}, {"=\"\t5\"+0", ErroreCella::Valore},
        {"=\"1e400\"+0", ErroreCella::Valore},             {"=\"2024-01-02\"+0", ErroreCella::Valore},
    };
    for (const auto& c : casi) EXPECT_EQ(Calcola(c.formula), c.atteso) << c.formula;
}

TEST_F(Formule, TextsInArithmeticUseTheProductsSeparators) {
    runtime::ImpostaSeparatoriNumerici(',', '.');
    const Caso casi[] = {
        {"=\"1.234,5\"+0", 1234.5}, {"=\"0,5\"+0", 0.5}, {"=\"0.5\"+0", ErroreCella::Valore}, {"=\"12,5%\"+0", 0.125},
    };
    for (const auto& c : casi) EXPECT_EQ(Calcola(c.formula), c.atteso) << c.formula;
    runtime::ImpostaSeparatoriNumerici('.', ',');
}

// "&" writes a number in the general form: fifteen digits from the exact value,
// half away from zero, at ties and beside them.
TEST_F(Formule, ConcatenationRoundsFromTheExactValue) {
    const auto tabella = prova::TabellaArrotondamenti();
    ASSERT_FALSE(tabella.empty());
    o.ws.Range("C1").Formula("=C2&\"\"");
    for (const auto& r : tabella) {
        o.ws.Range("C2").Value(r.valore);
        EXPECT_EQ(o.ws.Range("C1").Value(), Valore(r.generale)) << r.esatto;
    }
}

// The last addition or subtraction of a formula is 0 when its operands cancel out
// but for the rounding of their binary values (closer than 2^-48 of the smaller);
// an operation inside the formula, or in parentheses, keeps its value.
TEST_F(Formule, TheLastAdditionCancelsOutToZero) {
    const Caso casi[] = {
        {"=0.1+0.2-0.3", 0.0},                    {"=-0.1-0.2+0.3", 0.0},
        {"=1+15*2^-52-1", 0.0},                   {"=1+16*2^-52-1", 0x1p-48},
        {"=1.9+16*2^-52-1.9", 0.0},               {"=1.9+32*2^-52-1.9", 0x1p-47},
        {"=(0.1+0.2-0.3)", 0.1 + 0.2 - 0.3},      {"=1*(0.5-0.4-0.1)", 1 * (0.5 - 0.4 - 0.1)},
        {"=-(0.1+0.2-0.3)", -(0.1 + 0.2 - 0.3)},  {"=SUM(0.1+0.2-0.3)", 0.1 + 0.2 - 0.3},
        {"=0.1+0.2-0.3+0", 0.1 + 0.2 - 0.3},      {"=A1-2", 0.0},
    };
    for (const auto& c : casi) EXPECT_EQ(Calcola(c.formula), c.atteso) << c.formula;
}

TEST_F(Formule, NoResultBelowTheSmallestNormalNumber) {
    const Caso casi[] = {
        {"=1E-320", 0.0},        {"=1E-300/1E10", 0.0},   {"=-1E-300/1E8", 0.0},   {"=2^-1074", 0.0},
        {"=1E-300*1E-10*1E300", 0.0},                     {"=-1E-320*1", 0.0},
        {"=2^-1022", 0x1p-1022}, {"=1E-300/1E7", 1E-300 / 1E7},
    };
    for (const auto& c : casi) {
        Valore v = Calcola(c.formula);
        EXPECT_EQ(v, c.atteso) << c.formula;
        EXPECT_FALSE(v.IsNumero() && std::signbit(v.Numero())) << c.formula << " gives -0";
    }
}

TEST_F(Formule, ComparisonsIgnoreCaseAndOrderKinds) {
    const Caso casi[] = {
        {"=\"a\"=\"A\"", true}, {"=\"b\">\"a\"", true}, {"=A4=0", true},   {"=A4=\"\"", true},
        {"=1<\"a\"", true},     {"=\"z\"<TRUE", true},  {"=A1<>2", false}, {"=A2>=3", true},
        {"=A1<=1", false},      {"=\"1\"=1", false},  {"=\"_\"<\"A\"", true}, {"=\"é\">\"f\"", false},
        {"=\"e\"<\"é\"", true},  {"=\"É\"=\"é\"", true}, {"=\"éa\"<\"eb\"", true}, {"=\"-\"<\"1\"", true},
        {"=\"9\"<\"a\"", true},
    };
    for (const auto& c : casi) EXPECT_EQ(Calcola(c.formula), c.atteso) << c.formula;
}

TEST_F(Formule, FailingArithmeticGivesErrorValues) {
    const Caso casi[] = {
        {"=1/0", ErroreCella::Div0},        {"=1/A4", ErroreCella::Div0},   {"=SQRT(-1)", ErroreCella::Num},
        {"=0^-1", ErroreCella::Div0},       {"=(-8)^(1/3)", ErroreCella::Num}, {"=ASIN(2)", ErroreCella::Num},
        {"=ACOS(-1.5)", ErroreCella::Num},  {"=10^400", ErroreCella::Num},  {"=ATAN2(0,0)", ErroreCella::Div0},
        {"=#N/A", ErroreCella::NonDisp},    {"=D1+1", ErroreCella::Div0},   {"=A1:A2", ErroreCella::Valore},
        {"=FOO(1)", ErroreCella::Nome},     {"=nome_sconosciuto", ErroreCella::Nome},
        {"='Manca'!A1", ErroreCella::Rif},
    };
    for (const auto& c : casi) EXPECT_EQ(Calcola(c.formula), c.atteso) << c.formula;
}

TEST_F(Formule, AggregatesSkipEmptyTextAndBooleanCells) {
    const Caso casi[] = {
        {"=MIN(A1:A5)", 2.0},         {"=MAX(A1:A5)", 3.0},         {"=SUM(A1:A5)", 5.0},
        {"=AVERAGE(A1:A5)", 2.5},     {"=MIN(C1:C10)", 0.0},        {"=MAX(C1:C10)", 0.0},
        {"=SUM(C1:C10)", 0.0},        {"=AVERAGE(C1:C10)", ErroreCella::Div0},
        {"=MIN(A1:A2,1)", 1.0},       {"=MAX(A1,\"7\")", 7.0},      {"=MIN(A1,\"x\")", ErroreCella::Valore},
        {"=SUM(A1:A2,D1)", ErroreCella::Div0},                      {"=MAX(B1)", 0.0},
        {"=MAX(A:A)", 3.0},           {"=SUM(A1:A2,A1:A2)", 10.0},
    };
    for (const auto& c : casi) EXPECT_EQ(Calcola(c.formula), c.atteso) << c.formula;
}

TEST_F(Formule, MathematicalFunctions) {
    EXPECT_EQ(Calcola("=SQRT(16)"), Valore(4.0));
    EXPECT_EQ(Calcola("=ABS(-2.5)"), Valore(2.5));
    EXPECT_EQ(Calcola("=PI()"), Valore(3.141592653589793));
    EXPECT_EQ(Calcola("=SIN(0)"), Valore(0.0));
    EXPECT_EQ(Calcola("=COS(0)"), Valore(1.0));
    EXPECT_EQ(Calcola("=TAN(0)"), Valore(0.0));
    EXPECT_DOUBLE_EQ(Calcola("=ATAN2(1,1)").Numero(), 0.7853981633974483);
    EXPECT_DOUBLE_EQ(Calcola("=ATAN2(-1,0)").Numero(), 3.141592653589793);  // x = -1, y = 0
    EXPECT_DOUBLE_EQ(Calcola("=ATAN(1)*4").Numero(), 3.141592653589793);
    EXPECT_DOUBLE_EQ(Calcola("=ASIN(1)*2").Numero(), 3.141592653589793);
    EXPECT_DOUBLE_EQ(Calcola("=ACOS(0)*2").Numero(), 3.141592653589793);
    EXPECT_DOUBLE_EQ(Calcola("=SIN(PI()/6)").Numero(), 0.5);
    // The trigonometric functions refuse an argument of magnitude 2^27 or more.
    for (const char* f : {"=SIN(2^27)", "=SIN(-2^27)", "=COS(2^27)", "=TAN(-2^27)", "=COS(1E300)"})
        EXPECT_EQ(Calcola(f), ErroreCella::Num) << f;
    const double quasi = 134217727.0;
    EXPECT_EQ(Calcola("=SIN(2^27-1)"), Valore(std::sin(quasi)));
    EXPECT_EQ(Calcola("=COS(-(2^27-1))"), Valore(std::cos(quasi)));
    EXPECT_EQ(Calcola("=TAN(2^27-1)"), Valore(std::tan(quasi)));
}

TEST_F(Formule, LogicalFunctions) {
    const Caso casi[] = {
        {"=IF(A1>1,\"si\",\"no\")", "si"}, {"=IF(A4,1,2)", 2.0},       {"=IF(FALSE,1/0,3)", 3.0},
        {"=IF(A1=2,5)", 5.0},              {"=IF(A1=3,5)", false},     {"=IF(\"x\",1,2)", ErroreCella::Valore},
        {"=IF(\"true\",1,2)", 1.0},        {"=IF(D1,1,2)", ErroreCella::Div0},
        {"=AND(A1>1,A2>1)", true},         {"=AND(A1>2,A2>1)", false}, {"=OR(A1>2,A2>2)", true},
        {"=OR(A1>2,A2>3)", false},         {"=AND(A3:A4)", ErroreCella::Valore},
        {"=OR(A5)", true},                 {"=AND(A1:A5)", true},      {"=AND(1,\"x\")", ErroreCella::Valore},
        {"=TRUE()", true},                 {"=FALSE()", false},        {"=true()+1", 2.0},
        {"=IF(FALSE(),1,2)", 2.0},         {"=AND(TRUE(),FALSE())", false},
    };
    for (const auto& c : casi) EXPECT_EQ(Calcola(c.formula), c.atteso) << c.formula;
}

TEST_F(Formule, ReferencesToOtherSheetsAndDefinedNames) {
    EXPECT_EQ(Calcola("='Serie Tubi Flex'!L5*2"), Valore(60.0));
    EXPECT_EQ(Calcola("='serie tubi flex'!$L$5"), Valore(30.0));
    EXPECT_EQ(Calcola("='Calcolo '!A1+1"), Valore(3.0));
    EXPECT_EQ(Calcola("=legge"), Valore("cicloide"));
    // The name follows its cell.
    o.ws.Range("E27").Value("fine");
    EXPECT_EQ(o.ws.Range("Z100").Value(), Valore("fine"));
}

TEST_F(Formule, FormulaTextIsWrittenBackInCapitals) {
    o.ws.Range("C1").Formula("=min(ab9:ab10000)+sum($a$1:a2)");
    EXPECT_EQ(o.ws.Range("C1").Formula(), "=MIN(AB9:AB10000)+SUM($A$1:A2)");
    o.ws.Range("C2").Formula("='serie tubi flex'!l5 & \"x\"");
    EXPECT_EQ(o.ws.Range("C2").Formula(), "='serie tubi flex'!L5 & \"x\"");
    o.ws.Range("C3").Value(0.25);
    EXPECT_EQ(o.ws.Range("C3").Formula(), "0.25");
    EXPECT_EQ(o.ws.Range("C99").Formula(), "");
}

TEST_F(Formule, AFormulaOverARangeFollowsEachCell) {
    o.ws.Range("C1:C3").Formula("=A1*2+$A$1");
    EXPECT_EQ(o.ws.Range("C2").Formula(), "=A2*2+$A$1");
    EXPECT_EQ(o.ws.Range("C2").Value(), Valore(8.0));
    EXPECT_EQ(o.ws.Range("C3").Value(), ErroreCella::Valore);  // "testo" * 2
}

TEST_F(Formule, TextThatIsNoFormulaIsRefusedAndTheCellKept) {
    o.ws.Range("C1").Value(1.0);
    const std::string nidificata = "=" + std::string(150, '(') + "1" + std::string(150, ')');
    for (std::string f : {"=1+", "=(1", "=SUM(1", "=\"abc", "=1 2", "=A1:", "=IF(1)", "=PI(1)", "=", "=1+*2",
                          "=$A", "=A1!", "=#FOO", "=SUM(1;2)", "=SUM()", "=AVERAGE()", "=TRUE(1)", "=FALSE(0)",
                          nidificata.c_str()}) {
        EXPECT_EQ(NUMERO_ERRORE(o.ws.Range("C1").Formula(f)), 1004) << f;
        EXPECT_EQ(o.ws.Range("C1").Value(), Valore(1.0)) << f;
    }
}

TEST_F(Formule, AFunctionTakesAtMost255ArgumentsAsInTheHost) {
    // The host's limit for the functions with a list of arguments: 255 are
    // computed, one more is no formula.
    const auto chiamata = [](const std::string& nome, int argomenti) {
        std::string f = "=" + nome + "(A1";  // A1 holds 2
        for (int i = 1; i < argomenti; ++i) f += ",A1";
        return f + ")";
    };
    const Caso casi[] = {{"SUM", 510.0}, {"MAX", 2.0}, {"MIN", 2.0}, {"AVERAGE", 2.0}, {"AND", true}, {"OR", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(Calcola(chiamata(c.formula, 255)), c.atteso);
        o.ws.Range("C1").Value(1.0);
        EXPECT_EQ(NUMERO_ERRORE(o.ws.Range("C1").Formula(chiamata(c.formula, 256))), 1004);
        EXPECT_EQ(o.ws.Range("C1").Value(), Valore(1.0));
    }
}

// Nesting as the host counts it: each function, parenthesis or sign one level,
// 64 levels computed, one more refused with its reason, and a thousand refused
// as soon as the 65th level is reached.
TEST_F(Formule, FormulasNestUpTo64Levels) {
    struct Annidata {
        const char* apre;
        const char* chiude;
        Valore atteso;  // around A1, which holds 2
    };
    const Annidata casi[] = {
        {"IF(TRUE,", ")", 2.0}, {"ABS(", ")", 2.0}, {"MAX(1,", ")", 2.0}, {"(", ")", 2.0}, {"-", "", 2.0}};
    const auto annidata = [](const Annidata& a, int livelli) {
        std::string f = "=";
        for (int i = 0; i < livelli; ++i) f += a.apre;
        f += "A1";
        for (int i = 0; i < livelli; ++i) f += a.chiude;
        return f;
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.apre);
        EXPECT_EQ(Calcola(annidata(c, 64)), c.atteso);
        for (int livelli : {65, 1000}) {
            o.ws.Range("C1").Value(1.0);
            try {
                o.ws.Range("C1").Formula(annidata(c, livelli));
                ADD_FAILURE() << livelli << " levels taken";
            } catch (const runtime::ErroreRuntime& e) {
                EXPECT_EQ(e.Number(), 1004);
                // A thousand IF( are more than the host's 8192 characters too.
                if (livelli == 65) {
                    EXPECT_NE(e.Description().find("nested deeper than 64 levels"), std::string::npos) << e.Description();
                }
            }
            EXPECT_EQ(o.ws.Range("C1").Value(), Valore(1.0));
        }
    }
}

// A formula that calls a function the engine does not know is kept with its
// text; entered here it shows #NAME?, and so do the formulas that read it.
TEST_F(Formule, AFormulaWithAnUnknownFunctionIsKeptAndShowsName) {
    o.ws.Range("C1").Formula("=vlookup(A1,A1:A2,2)");
    o.ws.Range("C2").Formula("=IF(TRUE,1,FOO())");
    o.ws.Range("C3").Formula("=C1+1");
    EXPECT_EQ(o.ws.Range("C1").Formula(), "=vlookup(A1,A1:A2,2)");
    EXPECT_EQ(o.ws.Range("C2").Formula(), "=IF(TRUE,1,FOO())");
    for (const char* c : {"C1", "C2", "C3"}) EXPECT_EQ(o.ws.Range(c).Value(), ErroreCella::Nome) << c;
    o.ws.Range("A1").Value(5.0);
    for (const char* c : {"C1", "C2", "C3"}) EXPECT_EQ(o.ws.Range(c).Value(), ErroreCella::Nome) << c;
    o.app.Calculation(spreadsheet::xlCalculationManual);
    o.ws.Range("C4").Formula("=FOO()");
    EXPECT_EQ(o.ws.Range("C4").Value(), ErroreCella::Nome);
    o.app.Calculation(spreadsheet::xlCalculationAutomatic);
}

TEST_F(Formule, CirclesGiveErrorValuesNotACrash) {
    o.ws.Range("F1").Formula("=F2+1");
    o.ws.Range("F2").Formula("=F1+1");
    o.ws.Range("F3").Formula("=F3");
    o.ws.Range("F4").Formula("=F2*0+7");
    EXPECT_TRUE(o.ws.Range("F1").Value().IsError());
    EXPECT_TRUE(o.ws.Range("F2").Value().IsError());
    EXPECT_TRUE(o.ws.Range("F3").Value().IsError());
    EXPECT_TRUE(o.ws.Range("F4").Value().IsError());
    // Breaking the circle mends every cell.
    o.ws.Range("F2").Value(10.0);
    EXPECT_EQ(o.ws.Range("F1").Value(), Valore(11.0));
    EXPECT_EQ(o.ws.Range("F4").Value(), Valore(7.0));
}

// Which cell of a circle gets #REF! follows the walk of a recalculation: the
// formulas in key order, each entering the formulas of the areas it reads (in
// row order, whatever their columns) before it is calculated, whether or not
// its value ends up reading them.
TEST(Circoli, TheCellThatClosesACircleFollowsTheOrderOfTheWalk) {
    struct Caso {
        std::vector<std::pair<const char*, const char*>> formule;  // in the order they are set
        std::vector<std::pair<const char*, Valore>> attesi;
    };
    const Caso casi[] = {
        // A1 reads C1 before B2 (row order): C1 meets B2, B2 meets C1 under way.
        {{{"C1", "=MATCH(1,B2:B2,0)"}, {"B2", "=C1"}, {"A1", "=SUM(B1:C2)"}},
         {{"A1", ErroreCella::NonDisp}, {"C1", ErroreCella::NonDisp}, {"B2", ErroreCella::Rif}}},
        // B1 is entered from A1, though IF never reads it.
        {{{"A1", "=IF(TRUE,1,B1)"}, {"B1", "=A1"}}, {{"A1", 1.0}, {"B1", ErroreCella::Rif}}},
        // A1 enters the cells it reads in the order it names them: the one
        // entered second meets the first under way.
        {{{"B1", "=A2"}, {"A2", "=IF(TRUE,5,B1)"}, {"A1", "=B1+A2"}},
         {{"A1", ErroreCella::Rif}, {"A2", ErroreCella::Rif}, {"B1", ErroreCella::Rif}}},
        {{{"B1", "=A2"}, {"A2", "=IF(TRUE,5,B1)"}, {"A1", "=A2+B1"}},
         {{"A1", ErroreCella::Rif}, {"A2", 5.0}, {"B1", ErroreCella::Rif}}},
    };
    for (const Caso& c : casi) {
        Ospite o;
        for (const auto& [cella, formula] : c.formule) o.ws.Range(cella).Formula(formula);
        for (const auto& [cella, atteso] : c.attesi)
            EXPECT_EQ(o.ws.Range(cella).Value(), atteso) << c.formule.front().second << ": " << cella;
    }
}

// The recalculations tell the formulas that closed a circle: how many, each
// counted once however many recalculations meet it, and the first met. A
// circle through a search, and circles of 1,500 formulas (one chain of searches
// each reading the next; a column of searches each reading the whole column),
// in bounded time and on the walk's own stack.
TEST(Circoli, TheFormulasThatCloseACircleAreRecorded) {
    const long n = 1500;
    const std::string N = std::to_string(n);
    struct Caso {
        const char* nome;
        std::function<void(spreadsheet::Worksheet&)> scrivi;
        std::vector<std::pair<const char*, Valore>> attesi;
        std::size_t circolari;
        const char* primo;
    };
    const Caso casi[] = {
        {"search",
         [](spreadsheet::Worksheet& ws) {
             ws.Range("A1").Formula("=MATCH(5,B1:B10,1)");
             for (long r = 1; r <= 6; ++r) ws.Cells(r, 2).Value(double(r));
             ws.Range("B3").Formula("=A1+1");
         },
         {{"A1", 5.0}, {"B3", ErroreCella::Rif}},
         1,
         "Bad!B3"},
        {"chain",
         [&](spreadsheet::Worksheet& ws) {
             for (long r = 1; r < n; ++r)
                 ws.Cells(r, 1).Formula("=MATCH(1E9,A" + std::to_string(r + 1) + ":A$" + N + ",1)");
             ws.Cells(n, 1).Formula("=MATCH(1E9,A1:A1,1)");
         },
         {{"A1", ErroreCella::NonDisp}, {"A1499", ErroreCella::NonDisp}, {"A1500", ErroreCella::Rif}},
         1,
         "Bad!A1500"},
        {"column",
         [&](spreadsheet::Worksheet& ws) {
             ws.Range("A1:A" + N).Formula("=MATCH(1E9,$A$1:$A$" + N + ",1)");
         },
         {{"A1", ErroreCella::Rif}, {"A1500", ErroreCella::Rif}},
         std::size_t(n),
         "Bad!A1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        spreadsheet::AzzeraNonCalcolate();
        Ospite o("Bad");
        c.scrivi(o.ws);
        for (int volta = 0; volta < 2; ++volta) {
            for (const auto& [cella, atteso] : c.attesi) EXPECT_EQ(o.ws.Range(cella).Value(), atteso) << cella;
            EXPECT_EQ(spreadsheet::NonCalcolateIncontrate().circolari, c.circolari);
            EXPECT_EQ(spreadsheet::NonCalcolateIncontrate().DoveCircolare(), c.primo);
            EXPECT_EQ(spreadsheet::NonCalcolateIncontrate().quante, 0u);
            // The whole workbook recalculated again meets the same formulas.
            o.ws.Range("Z1").Formula("=1");
        }
    }
    spreadsheet::AzzeraNonCalcolate();
}

TEST_F(Formule, ALongChainOfFormulasIsCalculatedInOrder) {
    // Each cell reads the one below it: the last one is 1, the first 20000.
    const long n = 20000;
    o.ws.Cells(n, 8).Value(1.0);
    for (long r = n - 1; r >= 1; --r) o.ws.Cells(r, 8).Formula("=H" + std::to_string(r + 1) + "+1");
    EXPECT_EQ(o.ws.Range("H1").Value(), Valore(double(n)));
}

} // namespace
