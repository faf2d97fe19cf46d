// Values and codes traced by hand through the evaluator's splitting rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numeric/Evaluator.h"
#include "platform/os/Orologio.h"
#include "support/NumeroErrore.h"
#include "platform/ui/Utente.h"

namespace {

using prova::NumeroErrore;

// Checks the expression evaluator against hand-traced cases, mostly as tables of text, expected
// value and expected error code. ControllaTabella runs each row on a fresh Evaluator with true as
// the second argument, which keeps message boxes away, as FinestreDiMessaggioSenzaSilenzio shows.
// For each row it compares the returned value, Error(), Assigned() and the shared
// RisultatoValutazione. The other tests cover cleaning of the stored text, message boxes, overflow
// that escapes to NumeroErrore, the nesting bound, ReplaceText, RND seeding and the clock
// functions. The clock functions run under a fixed clock that the test installs and removes
// itself.
struct Caso {
    std::string testo;
    double valore;
    int codice;
};

// Fourteen decimals leave an error of about 3.6e-15 from the true value, inside the 1e-13
// tolerance of ControllaTabella even when doubled in PI(0)*2.
constexpr double Pi = 3.14159265358979;

// Because this overload is deleted, any call to Controlla fails to compile, so tables must go
// through ControllaTabella, where N is deduced from the array.
void Controlla(const Caso (&casi)[], std::size_t) = delete;

template <std::size_t N>
void ControllaTabella(const Caso (&casi)[N]) {
    for (const auto& c : casi) {
        // A new Evaluator per row keeps one row's error code or Assigned state from carrying into
        // the next.
        Evaluator ev;
        const double v = ev.Evaluate(c.testo, true);
        EXPECT_NEAR(v, c.valore, 1e-13) << '"' << c.testo << '"';
        EXPECT_EQ(ev.Error(), c.codice) << '"' << c.testo << '"';
        // Assigned() is expected to be true exactly when the row's code is 0, so a failing row
        // with a nonzero partial value, such as "5+(1/0)", still counts as not assigned.
        EXPECT_EQ(ev.Assigned(), c.codice == 0) << '"' << c.testo << '"';
        // The shared global must equal the returned value on every row, including the failing
        // ones.
        EXPECT_EQ(RisultatoValutazione, v) << '"' << c.testo << '"';
    }
}

TEST(Evaluator, EspressioniBenFormate) {
    const Caso casi[] = {
        {"2 + 3*4", 14, 0},
        {"(2+3)*4", 20, 0},
        {"2-3-4", -5, 0},
        {"2-(3-4)", 3, 0},
        {"-2^2", -4, 0},
        {"2^(1/2)", std::sqrt(2.0), 0},
        {"+3", 3, 0},
        {"1+2*3^2/6", 4, 0},
        {"2*(3+4)^2", 98, 0},
        {"((2))", 2, 0},
        {"-(2+3)", -5, 0},
        {"2*(-3)", -6, 0},
        {"6/(-2)", -3, 0},
        {"2^(0-1)", 0.5, 0},
        {"*3", 0, 0},
    };
    ControllaTabella(casi);
}

// Both '.' and ',' act as the decimal separator. A second separator or an exponent letter gives
// code 4.
TEST(Evaluator, NumeriConPuntoOVirgola) {
    const Caso casi[] = {
        {"1.5+1", 2.5, 0},
        {"1,5+1", 2.5, 0},
        {"3.", 3, 0},
        {"007", 7, 0},
        {"0.125*8", 1, 0},
        // A leading separator is a factor without a bracket, then "5" stands where "^" should.
        {".5", 0, 4},
        {"1,2,3", 0, 4},
        {"1E5", 0, 4},
        // The number too large for a double fails inside its product.
        {"1" + std::string(309, '0'), 0, 16},
    };
    ControllaTabella(casi);
}

TEST(Evaluator, FunzioniECostanti) {
    // The value 0.5 written with a dot, used for the rows whose text writes it as "0,5".
    const double x = 0.5;
    const Caso casi[] = {
        {"sin(0)", 0, 0},
        {"Sin(0,5)", std::sin(0.5), 0},
        {"SIN(1,2)", std::sin(1.2), 0},
        {"PI(0)*2", 2 * Pi, 0},
        {"PI()", Pi, 2},
        {"E(1)", 2.71828182845905, 0},
        {"ZERO(5)", 0, 0},
        {"ABS(-2,5)", 2.5, 0},
        {"ATN(1)", std::atan(1.0), 0},
        {"COS(0)", 1, 0},
        {"EXP(1)", std::exp(1.0), 0},
        {"FIX(-2,5)", -2, 0},
        {"INT(-2,5)", -3, 0},
        {"LOG(10)", std::log(10.0), 0},
        {"SGN(-4)", -1, 0},
        {"SQR(4)+SQR(9)", 5, 0},
        {"TAN(1)", std::tan(1.0), 0},
        {"SEC(1)", 1 / std::cos(1.0), 0},
        {"COSEC(1)", 1 / std::sin(1.0), 0},
        {"COTAN(1)", 1 / std::tan(1.0), 0},
        {"ARCSIN(0,5)", std::asin(x), 0},
        {"ARCCOS(0,5)", std::acos(x), 0},
        {"ARCSEC(2)", std::acos(0.5), 0},
        {"ARCSEC(-2)", std::acos(-0.5), 0},
        {"ARCCOSEC(2)", std::asin(0.5), 0},
        {"ARCCOSEC(-2)", std::asin(-0.5), 0},
        {"ARCCOTAN(1)", std::atan(1.0), 0},
        {"ARCCOTAN(-1)", 3 * std::atan(1.0), 0},
        {"HSIN(1)", std::sinh(1.0), 0},
        {"HCOS(1)", std::cosh(1.0), 0},
        {"HTAN(1)", std::tanh(1.0), 0},
        {"HSEC(1)", 1 / std::cosh(1.0), 0},
        {"HCOSEC(1)", 1 / std::sinh(1.0), 0},
        {"HCOTAN(1)", 1 / std::tanh(1.0), 0},
        {"HARCSIN(1)", std::asinh(1.0), 0},
        {"HARCCOS(2)", std::acosh(2.0), 0},
        {"HARCTAN(0,5)", std::atanh(0.5), 0},
        {"HARCSEC(0,5)", std::acosh(2.0), 0},
        {"HARCCOSEC(2)", std::asinh(0.5), 0},
        {"HARCCOTAN(2)", std::atanh(0.5), 0},
    };
    ControllaTabella(casi);
}

// Arithmetic failures give value 0 and code 16, except the trailing rows where a failure inside
// brackets leaves a partial value.
TEST(Evaluator, FallimentiAritmeticiValgonoZeroConCodiceSedici) {
    const Caso casi[] = {
        {"1/0", 0, 16},
        {"ARCSIN(1)", 0, 16},
        {"SQR(-1)", 0, 16},
        {"LOG(0)", 0, 16},
        {"COSEC(0)", 0, 16},
        {"HARCTAN(1)", 0, 16},
        {"ARCSEC(1)", 0, 16},
        {"ARCSEC(0,5)", 0, 16},
        {"ARCCOSEC(-1)", 0, 16},
        {"EXP(1000)", 0, 16},
        {"2^1024", 0, 16},
        {"0^(0-1)", 0, 16},
        {"(-8)^(1/3)", 0, 16},
        {"10^308*10", 0, 16},
        // A division by zero inside a function's argument counts as 0 and the
        // function still runs.
        {"COS(1/0)", 1, 16},
        {"SIN(2/0)+3", 0, 16},
        // Inside a bracketed exponent: 2^0.
        {"2^(1/0)", 1, 16},
        // A term evaluated before the failing one keeps its value.
        {"5+(1/0)", 5, 16},
        {"(1/0)+5", 0, 16},
    };
    ControllaTabella(casi);
}

// A sign directly after an operator is rejected with code 2. The operand to its left may survive,
// as in 2+-3 giving 2. After "/" the row fails with 16 instead.
TEST(Evaluator, SegnoDopoUnOperatore) {
    const Caso casi[] = {
        {"2*-3", 0, 2},
        {"6/-2", 0, 16},
        {"2^-1", 1, 2},
        {"2+-3", 2, 2},
        {"2--3", 2, 2},
        {"-3*-2", 0, 2},
    };
    ControllaTabella(casi);
}

// A closing bracket without an opening one gives code 8. Chained powers stop after the first, so
// 2^3^2 yields 8 with code 2.
TEST(Evaluator, ParentesiSbilanciate) {
    const Caso casi[] = {
        {"(2+3", 0, 2},
        {"2)+3", 0, 8},
        {"2 + 3 )", 0, 8},
        {"()", 0, 2},
        {"(2)(3)", 0, 2},
        {"2(3)", 0, 2},
        {"2^3^2", 8, 2},
        {"SIN(0", 0, 4},
    };
    ControllaTabella(casi);
}

// Empty or blank text, unknown names and a space or tab before a bracket all give code 2.
TEST(Evaluator, NomiSconosciutiTestoVuotoEVirgoleNegliArgomenti) {
    const Caso casi[] = {
        {"", 0, 2},
        {"   ", 0, 2},
        {"3*", 0, 2},
        {"FOO(1)", 0, 2},
        {"sin", 0, 2},
        // A letter alone: no bracket (2), then the rest of the text stands where
        // "^" should (4).
        {"X", 0, 4},
        {"2*X", 0, 4},
        {"2+X(1)", 2, 2},
        {"2/X(1)", 0, 16},
        {"X(1)/3", 0, 2},
        {"ATN(1,2,3)", 0, 4},
        {"SIN\t(0)", 0, 2},
    };
    ControllaTabella(casi);
}

TEST(Evaluator, LEspressioneVieneRipulita) {
    Evaluator ev;
    // Expression stores the text with spaces removed, letters upper-cased and '.' turned into ','.
    ev.Expression("2 * sin(0.5)");
    EXPECT_EQ(ev.Expression(), "2*SIN(0,5)");
    ev.Expression(" velocità . x ");
    // Upper-casing reaches the accented letter too, and storing odd text does not set an error.
    EXPECT_EQ(ev.Expression(), "VELOCITÀ,X");
    EXPECT_EQ(ev.Error(), 0);
}

TEST(Evaluator, EvaluateLasciaSempreIlValoreInRisultatoValutazione) {
    Evaluator ev;
    // The unknown name gives code 2 yet still returns and shares the partial value 2, with
    // Assigned() false.
    EXPECT_EQ(ev.Evaluate("2+X(1)", true), 2);
    EXPECT_EQ(RisultatoValutazione, 2);
    EXPECT_FALSE(ev.Assigned());
    Evaluator altro;
    EXPECT_EQ(altro.Evaluate("7", true), 7);
    EXPECT_EQ(RisultatoValutazione, 7);
    EXPECT_TRUE(altro.Assigned());
    // Result evaluates the stored text again without touching the shared value.
    EXPECT_EQ(ev.Result(), 2);
    EXPECT_EQ(RisultatoValutazione, 7);
}

TEST(Evaluator, FinestreDiMessaggioSenzaSilenzio) {
    struct Finestra {
        const char* testo;
        const char* messaggio;  // nullptr: no box
        int stile;
        const char* titolo;
    };
    const Finestra casi[] = {
        {"2 + 3*4", "Result: 14", 48, "Eval Result"},
        {"0,5-1", "Result: -0.5", 48, "Eval Result"},
        {"", "Error: Wrong syntax!", 16, "Eval Error"},
        {".5", "Error: Wrong sign or bracket placement!", 16, "Eval Error"},
        {"2)+3", "Error: Wrong bracket placement!", 16, "Eval Error"},
        {"1/0", nullptr, 0, nullptr},
    };
    for (const auto& c : casi) {
        // Messages shown during evaluation are collected in utente->messaggi, and each case starts
        // with an empty list.
        ui::UtenteDiProva utente;
        Evaluator ev;
        // With true nothing is shown, so only the call with false below may add a box.
        ev.Evaluate(c.testo, true);
        EXPECT_TRUE(utente->messaggi.empty()) << c.testo;
        ev.Evaluate(c.testo, false);
        // Arithmetic failures (code 16) show no box even when not silent.
        if (!c.messaggio) {
            EXPECT_TRUE(utente->messaggi.empty()) << c.testo;
            continue;
        }
        ASSERT_EQ(utente->messaggi.size(), 1u) << c.testo;
        EXPECT_EQ(utente->messaggi[0].testo, c.messaggio);
        // Style 48 goes with a result box and style 16 with an error box.
        EXPECT_EQ(utente->messaggi[0].stile, c.stile);
        EXPECT_EQ(utente->messaggi[0].titolo, c.titolo);
    }
}

TEST(Evaluator, UnaSommaEsternaCheTraboccaArrivaAlChiamante) {
    // 1.7E+308 written as a product. Twice that exceeds the largest double, about 1.797E+308.
    const std::string grande = "1" + std::string(308, '0') + "*1,7";  // 1.7E+308
    Evaluator ev;
    ev.Evaluate("3", true);
    // An overflow in the outermost sum is not trapped. NumeroErrore reports it as 6, and the
    // shared value 3 and Assigned() from the earlier call stay untouched.
    EXPECT_EQ(NumeroErrore([&] { ev.Evaluate(grande + "+" + grande, true); }), 6);
    EXPECT_EQ(RisultatoValutazione, 3);
    EXPECT_TRUE(ev.Assigned());
    // Inside a bracket or an argument the same sum is trapped.
    const Caso casi[] = {
        {"(" + grande + "+" + grande + ")", 0, 16},
        {"ABS(" + grande + "+" + grande + ")", 0, 16},
    };
    ControllaTabella(casi);
}

TEST(Evaluator, TestiOltre32767CaratteriTraboccano) {
    std::string lungo = "1";
    while (lungo.size() <= 32767) lungo += "+1";
    Evaluator ev;
    EXPECT_EQ(NumeroErrore([&] { ev.Evaluate(lungo, true); }), 6);
    lungo.resize(32767);  // ends with "+1" or "+"
    // At exactly 32767 characters the evaluation raises nothing to the caller.
    EXPECT_EQ(NumeroErrore([&] { ev.Evaluate(lungo, true); }), 0);
}

TEST(Evaluator, LaProfonditaDiAnnidamentoELimitata) {
    auto annidata = [](const std::string& apertura, int livelli) {
        std::string t;
        for (int i = 0; i < livelli; ++i) t += apertura;
        t += "1";
        t += std::string(livelli, ')');
        return t;
    };
    const int n = Evaluator::ProfonditaMassima;
    // The bound holds alike for plain brackets, function arguments and bracketed exponents:
    // ProfonditaMassima levels evaluate to 1, one more gives code 16.
    for (const char* apertura : {"(", "ABS(", "1^("}) {
        Evaluator ev;
        EXPECT_EQ(ev.Evaluate(annidata(apertura, n), true), 1) << apertura;
        EXPECT_EQ(ev.Error(), 0) << apertura;
        ev.Evaluate(annidata(apertura, n + 1), true);
        EXPECT_EQ(ev.Error(), 16) << apertura;
    }
    // Far beyond the bound still ends in the same way.
    Evaluator ev;
    // At 16000 levels the evaluation still returns 0 with code 16 rather than raising.
    EXPECT_EQ(ev.Evaluate(annidata("(", 16000), true), 0);
    EXPECT_EQ(ev.Error(), 16);
}

TEST(Evaluator, SostituzioneDiTesto) {
    struct Sostituzione {
        const char* sorgente;
        const char* cerca;
        const char* metti;
        const char* atteso;
    };
    const Sostituzione casi[] = {
        {"a b c", " ", "", "abc"},
        {"abc", "b", "b", ""},
        {"abc", "", "x", ""},
        {"1.2.3", ".", ",", "1,2,3"},
        {"", "a", "b", ""},
        // New occurrences formed with the neighbours are replaced too.
        {"aabb", "ab", "", ""},
        {"xaaa", "aa", "a", "xa"},
        // A replacement that holds the searched text: one pass, left to right.
        {"abc", "b", "bb", "abbc"},
        {"abab", "ab", "abab", "abababab"},
    };
    Evaluator ev;
    for (const auto& c : casi) EXPECT_EQ(ev.ReplaceText(c.sorgente, c.cerca, c.metti), c.atteso) << c.sorgente;
}

TEST(Evaluator, NumeriCasuali) {
    Evaluator ev;
    // A negative argument reseeds, so RND(-7) returns the same value each time and restarts the
    // sequence that RND(1) walks.
    const double semeA = ev.Evaluate("RND(-7)", true);
    const double a1 = ev.Evaluate("RND(1)", true);
    const double a2 = ev.Evaluate("RND(1)", true);
    // RND(0) repeats the last value drawn.
    EXPECT_EQ(ev.Evaluate("RND(0)", true), a2);
    EXPECT_EQ(ev.Evaluate("RND(-7)", true), semeA);
    EXPECT_EQ(ev.Evaluate("RND(1)", true), a1);
    EXPECT_NE(ev.Evaluate("RND(-8)", true), semeA);
    for (double v : {semeA, a1, a2}) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 1);
    }
    EXPECT_NE(a1, a2);
    // Reading Result twice evaluates twice.
    ev.Expression("RND(1)");
    // Each read of Result draws a new number, so two reads differ.
    EXPECT_NE(ev.Result(), ev.Result());
}

TEST(Evaluator, OrologioEData) {
    os::Istante fisso;
    fisso.locale.tm_year = 2026 - 1900;
    fisso.locale.tm_mon = 11;    // December
    fisso.locale.tm_mday = 13;
    fisso.locale.tm_wday = 0;    // Sunday
    fisso.locale.tm_hour = 14;
    fisso.locale.tm_min = 5;
    fisso.locale.tm_sec = 9;
    // 14*3600 + 5*60 + 9.25 gives 50709.25, the value TIMER(0) must return.
    fisso.secondiDallaMezzanotte = 14 * 3600 + 5 * 60 + 9.25;
    // The evaluator reads the date and time from this fixed Istante instead of the real clock.
    os::ImpostaOrologio([fisso] { return fisso; });
    Evaluator ev;
    const std::pair<const char*, double> casi[] = {
        {"YEAR(0)", 2026}, {"MONTH(0)", 12}, {"DAY(0)", 13}, {"WEEKDAY(0)", 1},
        {"HOUR(0)", 14},   {"MINUTE(0)", 5}, {"SECOND(0)", 9}, {"TIMER(0)", 50709.25},
    };
    for (auto [testo, atteso] : casi) EXPECT_EQ(ev.Evaluate(testo, true), atteso) << testo;
    // Passing an empty function replaces the fixed clock installed above.
    os::ImpostaOrologio({});
}

} // namespace
