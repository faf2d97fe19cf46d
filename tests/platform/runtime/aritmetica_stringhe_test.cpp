#include <gtest/gtest.h>

#include <vector>

#include "support/NumeroErrore.h"

#include <functional>

#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"

using namespace runtime;

namespace {

TEST(Aritmetica, FailuresRaiseTheRuntimeNumbers) {
    struct Caso {
        const char* nome;
        std::function<void()> f;
        int numero;
    } casi[] = {
        {"1/0", [] { Quoziente(1, 0); }, ErrDivisionePerZero},
        {"0/0", [] { Quoziente(0, 0); }, ErrOverflow},
        {"1e308/1e-10", [] { Quoziente(1e308, 1e-10); }, ErrOverflow},
        {"(-8)^(1/3)", [] { Potenza(-8, 1.0 / 3); }, ErrChiamataNonValida},
        {"0^-1", [] { Potenza(0, -1); }, ErrChiamataNonValida},
        {"10^400", [] { Potenza(10, 400); }, ErrOverflow},
        {"sqr(-1)", [] { RadiceQuadrata(-1); }, ErrChiamataNonValida},
        {"log(0)", [] { Logaritmo(0); }, ErrChiamataNonValida},
        {"log(-1)", [] { Logaritmo(-1); }, ErrChiamataNonValida},
        {"exp(1000)", [] { Esponenziale(1000); }, ErrOverflow},
        {"1e200*1e200", [] { Prodotto(1e200, 1e200); }, ErrOverflow},
    };
    for (const auto& c : casi) EXPECT_EQ(prova::NumeroErrore(c.f), c.numero) << c.nome;
    EXPECT_EQ(Potenza(-2, 3), -8);
    EXPECT_EQ(Quoziente(1, 4), 0.25);
    EXPECT_EQ(RadiceQuadrata(0), 0);
}

TEST(ErroreRuntime, CarriesNumberAndRuntimeDescription) {
    ErroreRuntime e(ErrDivisionePerZero);
    EXPECT_EQ(e.Number(), 11);
    EXPECT_EQ(e.Description(), "Division by zero");
    StatoErrore s = StatoErrore::Da(e);
    EXPECT_EQ(s.Number, 11);
    StatoErrore altro = StatoErrore::Da(std::logic_error("x"));
    EXPECT_EQ(altro.Number, ErrInterno);
    EXPECT_EQ(ErroreRuntime(1004).Description(), "Application-defined or object-defined error");
    EXPECT_EQ(ErroreRuntime(91).Description(), "Object variable or With block variable not set");
    EXPECT_EQ(ErroreRuntime(5, "Proprio").Description(), "Proprio");
}

TEST(Stringhe, CaseMappingKnowsAccentedLetters) {
    EXPECT_EQ(Maiuscolo("velocità"), "VELOCITÀ");
    EXPECT_EQ(Minuscolo("ÀÈÉÌÒÙ ÇÑ"), "àèéìòù çñ");
    EXPECT_EQ(Maiuscolo("ö"), "Ö");
    EXPECT_EQ(Maiuscolo("ß"), "ß");
    EXPECT_EQ(Maiuscolo("ÿ"), "Ÿ");
    EXPECT_EQ(Maiuscolo("łęż"), "ŁĘŻ");
    EXPECT_EQ(Maiuscolo("a÷b"), "A÷B");
    EXPECT_TRUE(UgualeSenzaMaiuscole("Velocità", "VELOCITÀ"));
    EXPECT_FALSE(UgualeSenzaMaiuscole("Velocita", "VELOCITÀ"));
    EXPECT_FALSE(UgualeSenzaMaiuscole("Tratto n. ", "Tratto n."));
    EXPECT_EQ(ConfrontaTesto("abc", "ABD"), -1);
    EXPECT_EQ(ConfrontaTesto("àb", "ÀB"), 0);
}

TEST(Stringhe, PositionsCountCharactersAndBadArgumentsRaise) {
    EXPECT_EQ(Lunghezza("città"), 5u);
    EXPECT_EQ(Medio("città", 4, 2), "tà");
    EXPECT_EQ(Medio("abc", 2), "bc");
    EXPECT_EQ(Medio("abc", 9), "");
    EXPECT_EQ(Sinistra("città", 5), "città");
    EXPECT_EQ(Destra("città", 2), "tà");
    EXPECT_EQ(Destra("abc", 10), "abc");
    EXPECT_EQ(Posizione("a-b-c", "-"), 2);
    EXPECT_EQ(Posizione("a-b-c", "-", 3), 4);
    EXPECT_EQ(Posizione("però-x", "-"), 5);
    EXPECT_EQ(Posizione("abc", "z"), 0);
    EXPECT_EQ(prova::NumeroErrore([] { Medio("abc", 0); }), ErrChiamataNonValida);
    EXPECT_EQ(prova::NumeroErrore([] { Sinistra("abc", -1); }), ErrChiamataNonValida);
    EXPECT_EQ(prova::NumeroErrore([] { Destra("abc", -1); }), ErrChiamataNonValida);
    EXPECT_EQ(TogliSpazi("  a b  "), "a b");
    EXPECT_EQ(TogliSpazi("\ta "), "\ta");
    EXPECT_EQ(Sostituisci("x+x", "x", "(0.5)"), "(0.5)+(0.5)");
}

// Each ill-formed sequence becomes one replacement character; what is well
// formed stays byte for byte.
TEST(Stringhe, IllFormedUtf8IsReplaced) {
    const std::string R = "\xEF\xBF\xBD";
    struct Caso {
        std::string testo;
        std::string sano;
    };
    const std::vector<Caso> casi = {
        {"velocità €😀", "velocità €😀"},
        {"a\xFF" "b", "a" + R + "b"},              // a byte that never starts a character
        {"\xC0\xAF", R + R},                        // overlong "/"
        {"\xE0\x80\x80", R + R + R},                // overlong, three bytes
        {"\xED\xA0\xBD", R + R + R},                // a surrogate half
        {"\xF4\x90\x80\x80", R + R + R + R},        // beyond U+10FFFF
        {"\xF0\x9F\x98", R},                        // a character cut short at the end
        {"\xF0\x9F\x98x", R + "x"},                 // cut short before another
        {"\xE2\x82", R},
        {"\x80\x80", R + R},                        // continuation bytes alone
        {"\xEF\xBF\xBE", "\xEF\xBF\xBE"},           // U+FFFE is well formed UTF-8
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(Utf8Sano(c.testo), c.sano) << c.testo;
        EXPECT_EQ(Utf8Valido(c.testo), c.testo == c.sano) << c.testo;
        EXPECT_TRUE(Utf8Valido(Utf8Sano(c.testo))) << c.testo;
    }
    std::string scritto;
    for (char32_t c : {U'a', U'à', U'€', U'😀'}) AggiungiCarattere(scritto, c);
    EXPECT_EQ(scritto, "aà€😀");
}

} // namespace
