/*
 * Pins down the number-to-text and text-to-number rules of the runtime by comparing each
 * function's output with literal expected strings and values. The formatting tests cover the
 * fifteen-digit general form, the signed form used when printing, pattern formatting and the
 * locale form. The parsing tests cover the longest-prefix reader and the whole-text reader. The
 * rounding tests cover round-half-to-even, integer conversion and Mod. The separator tests change
 * process-wide state through ImpostaSeparatoriNumerici and put the default back before they end,
 * so later tests see '.' as the decimal point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "support/Arrotondamenti.h"
#include "support/NumeroErrore.h"

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"

using namespace runtime;

namespace {

// One table row: an input value and the exact text expected for it.
struct CasoTesto {
    double valore;
    const char* atteso;
};

TEST(FormaGenerale, FifteenDigitsFixedOrExponent) {
    const CasoTesto casi[] = {
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {1E-05, "1E-05"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {0.000099, "9.9E-05"},
        {1E-06, "1E-06"},
        {1.5E+16, "1.5E+16"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {123456789012345.0, "123456789012345"},
        {1E+15, "1E+15"},
        {-0.0, "0"},
        {1 - 938.0 / 1000, "0.0620000000000001"},
        {0.1 + 0.2, "0.3"},
        {100, "100"},
        {-2.5E-10, "-2.5E-10"},
        {6.28318530717958, "6.28318530717958"},
    };
    // Streaming the value labels which row failed, since the loop reports under one test name.
    for (const auto& c : casi) EXPECT_EQ(FormaGenerale(c.valore), c.atteso) << c.valore;
}

TEST(FormaConSegno, BlankForPositiveAndNoLeadingZero) {
    const CasoTesto casi[] = {
        {0.5, " .5"}, {-0.5, "-.5"}, {12, " 12"}, {0, " 0"}, {-0.0, " 0"}, {1E-05, " 1E-05"}, {0.0001, " .0001"}, {-1.25, "-1.25"},
    };
    for (const auto& c : casi) EXPECT_EQ(FormaConSegno(c.valore), c.atteso) << c.valore;
    // NumeroStampato is the signed form followed by one trailing blank, so 12 prints as " 12 ".
    EXPECT_EQ(NumeroStampato(12), " 12 ");
    EXPECT_EQ(NumeroStampato(-0.25), "-.25 ");
}

TEST(FormatoNumero, PatternsRoundHalfAwayFromZeroAfterFifteenDigits) {
    struct Caso {
        double valore;
        const char* pattern;
        const char* atteso;
    } casi[] = {
        {0.285, "#0.00", "0.29"},
        {-0.001, "#0.00", "0.00"},
        {-0.0, "#0.###", "0."},
        {-0.0004, "#0.###", "0."},
        {12.3, "#######0.000", "12.300"},
        {0, "#######0.000", "0.000"},
        {-4, "#######0.000", "-4.000"},
        {25, "#0.####", "25."},
        {2.5, "#0.", "3."},
        {-2.5, "#0.", "-3."},
        {0.006, "#0.00", "0.01"},
        {999.9996, "#0.###", "1000."},
        {1.5E+16, "#0.###", "15000000000000000."},
        {1.0 / 3, "#0.0000000000000000", "0.3333333333333330"},
        {1.0 / 3, "#0.################", "0.333333333333333"},
        {0.5, "#.##", ".5"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1 - 938.0 / 1000, "#0.00000000", "0.06200000"},
    };
    for (const auto& c : casi) EXPECT_EQ(FormatoNumero(c.valore, c.pattern), c.atteso) << c.valore << " " << c.pattern;
}

// The fifteen digits come from the exact decimal expansion, rounded half away
// from zero: at a true tie (2^-22 is exactly 2.384185791015625E-07) and just
// beside one, in every form that takes a number to fifteen digits.
TEST(FormeNumeriche, FifteenDigitsRoundedHalfAwayFromTheExactValue) {
    const auto tabella = prova::TabellaArrotondamenti();
    // Guards against an empty table, which would let the loop below pass without checking
    // anything.
    ASSERT_FALSE(tabella.empty());
    for (const auto& r : tabella) {
        EXPECT_EQ(FormaGenerale(r.valore), r.generale) << r.esatto;
        EXPECT_EQ(FormaConSegno(r.valore), r.conSegno) << r.esatto;
        EXPECT_EQ(NumeroStampato(r.valore), r.conSegno + " ") << r.esatto;
        EXPECT_EQ(FormatoNumero(r.valore, r.pattern), r.formattato) << r.esatto << " " << r.pattern;
    }
}

// Everyday patterns take a short way; a pattern with thousands takes the general
// one. Below 1000 the two must write the same text, over every rounding case.
TEST(FormatoNumero, ShortWayAgreesWithTheGeneralOne) {
    // The fixed seed keeps the 20000 random values the same on every run, so a failure can be
    // reproduced.
    std::mt19937_64 caso(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    // Decades from -12 to 2 with mantissas in (-10, 10) give magnitudes below 1000, where no
    // thousands group should appear.
    std::uniform_int_distribution<int> decade(-12, 2);
    // Hand-picked values near decimal ties at three or four places, an exact binary tie (0x1p-22),
    // and a tiny value, added to the random ones.
    std::vector<double> valori = {0.0005, -0.0005, 0.00049999999999999, 9.9995, 99.9995, 999.4999, 0.5, -0.5,
                                  1e-30, 0x1p-22, 0.125, 0.0625, 2.675, 1.005};
    for (int i = 0; i < 20000; ++i) valori.push_back(mantissa(caso) * std::pow(10.0, decade(caso)));
    for (const char* breve : {"#0.000", "0.000", "#######0.000", "#0.###", "#.##", "#0.", "000.0#", "#0.0000000000"}) {
        // Prefixing "#," turns, for example, "#0.000" into "#,#0.000", which sends the same value
        // down the general path.
        const std::string conMigliaia = std::string("#,") + breve;
        for (double v : valori) {
            // Rounding can push a value at or above 999.4 to a fourth integer digit; for example,
            // 999.5 with "#0." gives 1000. The thousands pattern would then insert a separator and
            // the two texts would legitimately differ.
            if (std::fabs(v) >= 999.4) continue;
            EXPECT_EQ(FormatoNumero(v, breve), FormatoNumero(v, conMigliaia)) << v << " " << breve;
        }
    }
}

TEST(FormatoNumero, UsesTheProductsDecimalSeparator) {
    // The first argument is the decimal separator and the second the thousands one, so 1234.5 with
    // "#,##0.0" becomes "1.234,5".
    ImpostaSeparatoriNumerici(',', '.');
    EXPECT_EQ(FormatoNumero(0.5, "#0.00"), "0,50");
    EXPECT_EQ(FormatoNumero(1234.5, "#,##0.0"), "1.234,5");
    // Restores the default, because the separators are shared state read by every later test.
    ImpostaSeparatoriNumerici('.', ',');
    EXPECT_EQ(FormatoNumero(0.5, "#0.00"), "0.50");
}

TEST(FormaLocale, TheGeneralFormWithTheProductsDecimalSeparator) {
    struct Caso { double valore; char separatore; const char* testo; };
    const Caso casi[] = {
        {12.5, ',', "12,5"}, {-0.25, ',', "-0,25"}, {40, ',', "40"}, {1.5e16, ',', "1,5E+16"},
        {12.5, '.', "12.5"}, {1e-6, '.', "1E-06"},
    };
    for (const Caso& c : casi) {
        // The thousands separator is always set to the character not used as the decimal one.
        ImpostaSeparatoriNumerici(c.separatore, c.separatore == ',' ? '.' : ',');
        EXPECT_EQ(FormaLocale(c.valore), c.testo) << c.valore;
    }
    ImpostaSeparatoriNumerici('.', ',');
}

TEST(NumeroIniziale, LongestNumericPrefixAfterRemovingBlanks) {
    struct Caso {
        const char* testo;
        double atteso;
    } casi[] = {
        {"1 2", 12}, {"0,5", 0}, {"'7", 0}, {"", 0}, {" -3.5e2x", -350}, {".5", 0.5}, {"1e", 1},
        {"12abc", 12}, {"+", 0}, {"-.25", -0.25}, {"&H10", 16}, {"&HFFFF", -1}, {"2D3", 2000}, {"1.2.3", 1.2},
        // an NC word's value: the blanks after it join what follows, up to a letter
        {"12.345 Y-3.2", 12.345}, {"1E 5 X", 100000}, {"- 2 . 5\r\n", -2.5}, {"+7.5", 7.5}, {"5.", 5},
        {"1e-400", 0}, {"0.1000000000000000055511151231257827", 0.1},
    };
    for (const auto& c : casi) EXPECT_DOUBLE_EQ(NumeroIniziale(c.testo), c.atteso) << c.testo;
    // NumeroErrore runs the lambda and returns the run-time error number raised, so overflow is an
    // error here rather than infinity.
    EXPECT_EQ(prova::NumeroErrore([] { NumeroIniziale("1e400"); }), ErrOverflow);
    EXPECT_EQ(prova::NumeroErrore([] { NumeroIniziale("-1D 400"); }), ErrOverflow);
}

TEST(NumeroDaTesto, WholeTextOrTypeMismatch) {
    const std::pair<const char*, double> interi[] = {
        {" 3.5 ", 3.5}, {"-1E-3", -0.001}, {"&H1F", 31}, {"&h1f", 31}, {"&O17", 15}, {"1D2", 100},
    };
    for (auto [t, atteso] : interi) EXPECT_DOUBLE_EQ(NumeroDaTesto(t), atteso) << t;
    // Unlike NumeroIniziale, the whole text must be a number: "1 2" or a trailing "x" is a type
    // mismatch, and so is an octal "8".
    for (const char* t : {"abc", "", "   ", "1,5", "1 2", "'7", "3.5x", "&H1Fx", "&O18"})
        EXPECT_EQ(prova::NumeroErrore([t] { NumeroDaTesto(t); }), ErrTipoNonCorrispondente) << t;
    EXPECT_EQ(prova::NumeroErrore([] { NumeroDaTesto("1e400"); }), ErrOverflow);
    double v = 0;
    EXPECT_TRUE(LeggeComeNumero("42", &v));
    EXPECT_EQ(v, 42);
    EXPECT_FALSE(LeggeComeNumero("4 2"));
}

TEST(Arrotondamento, HalfToEvenAndIntegerConversions) {
    const std::pair<double, double> interi[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.4999, 2}};
    for (auto [v, atteso] : interi) EXPECT_EQ(ArrotondaPari(v), atteso) << v;
    // Ties go to the even last digit: 0.125 becomes 0.12, but 0.375 becomes 0.38.
    EXPECT_EQ(ArrotondaPari(0.125, 2), 0.12);
    EXPECT_EQ(ArrotondaPari(0.375, 2), 0.38);
    EXPECT_EQ(ArrotondaPari(1.23456789, 6), 1.234568);
    EXPECT_EQ(InteroCorto(2.5), 2);
    EXPECT_EQ(InteroCorto(3.5), 4);
    EXPECT_EQ(InteroCorto(-32768.5), -32768);
    EXPECT_EQ(prova::NumeroErrore([] { InteroCorto(40000); }), ErrOverflow);
    // InteroCorto rounds half to even before the range check, so 32767.5 becomes 32768 and
    // overflows, while -32768.5 becomes -32768 and fits.
    EXPECT_EQ(prova::NumeroErrore([] { InteroCorto(32767.5); }), ErrOverflow);
    EXPECT_EQ(InteroLungo(40000), 40000);
    // Int floors (-2.5 gives -3) while Fix truncates toward zero (-2.5 gives -2).
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(Int(2.5), 2);
}

TEST(Mod, DividendSignAfterRoundingOperands) {
    struct Caso {
        double a, b;
        int atteso;
    } casi[] = {{7, 3, 1}, {-7, 3, -1}, {7, -3, 1}, {7.5, 2, 0}, {6.5, 4, 2}, {-2147483648.0, -1, 0}};
    for (const auto& c : casi) EXPECT_EQ(Mod(c.a, c.b), c.atteso) << c.a << " mod " << c.b;
    EXPECT_EQ(prova::NumeroErrore([] { Mod(5, 0); }), ErrDivisionePerZero);
    // 0.4 rounds to 0, so this divisor also raises division by zero.
    EXPECT_EQ(prova::NumeroErrore([] { Mod(5, 0.4); }), ErrDivisionePerZero);
}

} // namespace
