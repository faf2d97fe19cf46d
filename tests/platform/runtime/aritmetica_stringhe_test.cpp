/*
 * Checks the runtime's arithmetic, error and text helpers against fixed tables of inputs and
 * expected results. Failing calls are passed to prova::NumeroErrore and compared with the runtime
 * error number each must raise. ErroreRuntime and StatoErrore are checked for the number,
 * description, source and help fields they carry. The text functions are checked on UTF-8,
 * counting characters rather than bytes, and on the two orderings that compare texts. Each table
 * loop streams the case's name or text into a failure, so a failing row names itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/NumeroErrore.h"

#include <functional>

#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"

using namespace runtime;

namespace {

// Each row wraps its call in a std::function, so the call runs only inside the error check and not
// while the table is built.
TEST(Aritmetica, FailuresRaiseTheRuntimeNumbers) {
    struct Caso {
        const char* nome;
        std::function<void()> f;
        // The number the call must raise: 1/0 gives ErrDivisionePerZero but 0/0 gives ErrOverflow,
        // and a result too large to hold, as 1e308/1e-10 = 1e318, is ErrOverflow too.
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
}

TEST(Aritmetica, PlainValuesBesideTheFailures) {
    // These results are computed as the table is built, each paired with its expected value; every
    // expected value is exact in a double, as 2^-1 = 0.5, so plain equality is used.
    const std::pair<const char*, std::pair<double, double>> casi[] = {
        {"2+3", {Somma(2, 3), 5}},           {"5-3", {Differenza(5, 3), 2}},      {"2*3", {Prodotto(2, 3), 6}},
        {"1/4", {Quoziente(1, 4), 0.25}},    {"(-2)^3", {Potenza(-2, 3), -8}},    {"0^2", {Potenza(0, 2), 0}},
        {"2^-1", {Potenza(2, -1), 0.5}},     {"sqr(0)", {RadiceQuadrata(0), 0}},  {"abs(-2)", {ValoreAssoluto(-2), 2}},
        {"sgn(0)", {Segno(0), 0}},           {"sgn(-0.5)", {Segno(-0.5), -1}},    {"sgn(3)", {Segno(3), 1}},
    };
    // Segno returns only the sign, so sgn(-0.5) must be -1, not -0.5.
    for (const auto& [nome, valori] : casi) EXPECT_EQ(valori.first, valori.second) << nome;
}

TEST(ErroreRuntime, CarriesNumberAndRuntimeDescription) {
    ErroreRuntime e(ErrDivisionePerZero);
    // ErrDivisionePerZero is expected to be number 11.
    EXPECT_EQ(e.Number(), 11);
    EXPECT_EQ(e.Description(), "Division by zero");
    StatoErrore s = StatoErrore::Da(e);
    EXPECT_EQ(s.Number, 11);
    // An exception that is not an ErroreRuntime maps to ErrInterno.
    StatoErrore altro = StatoErrore::Da(std::logic_error("x"));
    EXPECT_EQ(altro.Number, ErrInterno);
    // Number, description, source, help file and help context; StatoErrore::Da must keep the last
    // three.
    StatoErrore conGuida = StatoErrore::Da(ErroreRuntime(53, "Manca", "modulo", "guida.chm", 42));
    EXPECT_EQ(conGuida.Source, "modulo");
    EXPECT_EQ(conGuida.HelpFile, "guida.chm");
    EXPECT_EQ(conGuida.HelpContext, 42);
    EXPECT_EQ(ErroreRuntime(1004).Description(), "Application-defined or object-defined error");
    EXPECT_EQ(ErroreRuntime(91).Description(), "Object variable or With block variable not set");
    // A description passed to the constructor replaces the fixed text for that number.
    EXPECT_EQ(ErroreRuntime(5, "Proprio").Description(), "Proprio");
}

TEST(Stringhe, CaseMappingKnowsAccentedLetters) {
    EXPECT_EQ(Maiuscolo("velocità"), "VELOCITÀ");
    EXPECT_EQ(Minuscolo("ÀÈÉÌÒÙ ÇÑ"), "àèéìòù çñ");
    EXPECT_EQ(Maiuscolo("ö"), "Ö");
    // ß has no single upper-case letter, so it is left as it is.
    EXPECT_EQ(Maiuscolo("ß"), "ß");
    EXPECT_EQ(Maiuscolo("ÿ"), "Ÿ");
    EXPECT_EQ(Maiuscolo("łęż"), "ŁĘŻ");
    // ÷ is not a letter: it stays, while the letters on either side are mapped.
    EXPECT_EQ(Maiuscolo("a÷b"), "A÷B");
    EXPECT_TRUE(UgualeSenzaMaiuscole("Velocità", "VELOCITÀ"));
    EXPECT_FALSE(UgualeSenzaMaiuscole("Velocita", "VELOCITÀ"));
    // A trailing space makes the texts differ, so the comparison trims nothing.
    EXPECT_FALSE(UgualeSenzaMaiuscole("Tratto n. ", "Tratto n."));
    // Only the sign is returned: abc against ABD is -1, from c before d, case ignored.
    EXPECT_EQ(ConfrontaTesto("abc", "ABD"), -1);
    EXPECT_EQ(ConfrontaTesto("àb", "ÀB"), 0);
    // Beyond the Basic Multilingual Plane, and stray bytes that stand for themselves.
    EXPECT_EQ(Maiuscolo("a\U0001D11E"), "A\U0001D11E");
    EXPECT_EQ(Minuscolo("\U0001D11EÉ"), "\U0001D11Eé");
    // Each stray byte or ill-formed sequence must pass through unchanged while the letters around
    // it are mapped.
    const std::pair<const char*, const char*> spaiati[] = {
        {"a\x80" "b", "A\x80" "B"},  {"ab\xC3", "AB\xC3"},       {"à\xC3", "À\xC3"},
        {"\xE9t\xE9", "\xE9T\xE9"},  {"\xC0\x80" "a", "\xC0\x80" "A"},  {"\xED\xB2\x80" "a", "\xED\xB2\x80" "A"},
    };
    for (auto [testo, atteso] : spaiati) {
        EXPECT_EQ(Maiuscolo(testo), atteso);
        // Lower-casing the upper-cased form must give the same as lower-casing the original.
        EXPECT_EQ(Minuscolo(atteso), Minuscolo(testo));
        // From position 1 with no length, the whole text comes back, stray bytes included.
        EXPECT_EQ(Medio(testo, 1), testo);
    }
    // The lone byte after ab counts as one character: 3 in all.
    EXPECT_EQ(Lunghezza("ab\xC3"), 3u);
    EXPECT_EQ(Lunghezza("a\U0001D11E"), 2u);
    // Position 2, length 1 takes the whole four-byte character, never a part of it.
    EXPECT_EQ(Medio("a\U0001D11Eb", 2, 1), "\U0001D11E");
    EXPECT_EQ(Destra("à\xC3", 1), "\xC3");
    // Views inside longer texts: nothing past the view counts.
    const std::string_view lunga = "velocitàXY", altra = "VELOCITÀZW";
    // substr(0, 9) ends just after the two bytes of à (7 + 2), so the X and Z beyond must not be
    // read.
    EXPECT_TRUE(UgualeSenzaMaiuscole(lunga.substr(0, 9), altra.substr(0, 9)));
    EXPECT_TRUE(UgualeSenzaMaiuscole(std::string_view("abcX").substr(0, 3), std::string_view("ABCY").substr(0, 3)));
    // The view's own length bounds the comparison, so abc against ABCX is unequal.
    EXPECT_FALSE(UgualeSenzaMaiuscole(std::string_view("abcX").substr(0, 3), "ABCX"));
}

// Alphabetical order as a spreadsheet compares texts.
TEST(Stringhe, AlphabeticalOrder) {
    struct Caso {
        const char* a;
        const char* b;
        // -1, 0 or 1; for example é sorts after e but before f, and ß after ss but before st.
        int atteso;
    } casi[] = {
        {"a", "A", 0},        {"a", "B", -1},       {"Z", "a", 1},        {"_", "A", -1},       {"_", "1", -1},
        {"9", "_", 1},        {"~", "0", -1},       {"1", "a", -1},       {"10", "9", -1},      {"", "a", -1},
        {"a", "a ", -1},      {"é", "f", -1},       {"z", "é", 1},        {"e", "é", -1},       {"É", "e", 1},
        {"é", "É", 0},        {"éa", "eb", -1},     {"ab", "ä", 1},       {"ä", "b", -1},       {"ÿ", "z", -1},
        {"ł", "m", -1},       {"č", "d", -1},       {"ñ", "o", -1},       {"ß", "st", -1},      {"ß", "ss", 1},
        {"æ", "af", -1},      {"œ", "of", -1},      {"þ", "z", 1},        {"α", "z", 1},        {"€", "0", -1},
        {"Résumé", "résumé", 0},                    {"résumé", "resumes", -1},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(ConfrontaAlfabetico(c.a, c.b), c.atteso) << c.a << " : " << c.b;
        // Each pair is also checked reversed: swapping a and b must negate the result.
        EXPECT_EQ(ConfrontaAlfabetico(c.b, c.a), -c.atteso) << c.b << " : " << c.a;
    }
}

// The characters in lower case, one code each, that the wildcards of a search
// compare: the same for two texts exactly when the alphabetical order finds them
// equal, over letters of every kind, two-letter ones, stray bytes and lengths.
TEST(Stringhe, CharactersInLowerCaseAreEqualWhereTheOrderFindsTextsEqual) {
    // Letters with their case partners, two-letter equivalents such as ß and ss, stray bytes and
    // the empty text; each is compared with every one.
    const char* const testi[] = {"a",   "A",   "é",   "É",   "e",    "ß",     "ss",   "SS",  "æ",    "ae",
                                 "Æ",   "ÿ",   "Ÿ",   "þ",   "Þ",    "ı",     "I",    "i",   "İ",    "ł",
                                 "Ł",   "α",   "Α",   "ab",  "aB",   "a\x80", "a\xC3", "",    "a ",   "\U0001D11E",
                                 "œ",   "Œ",   "ĳ",   "Ĳ",   "ñ",    "Ñ",     "n",    "~",   "*",    "?"};
    // x and y are reused, so each call must replace their content; an append would break the
    // length check.
    std::u32string x, y;
    for (const char* a : testi) {
        CaratteriMinuscoli(a, x);
        EXPECT_EQ(x.size(), Lunghezza(a)) << a;
        for (const char* b : testi) {
            CaratteriMinuscoli(b, y);
            // Equal codes exactly where the order returns 0, in both directions.
            EXPECT_EQ(x == y, ConfrontaAlfabetico(a, b) == 0) << a << " : " << b;
        }
    }
    CaratteriMinuscoli("ÀÉ\U0001D11Eß", x);
    EXPECT_EQ(x, U"àé\U0001D11Eß");
}

TEST(Stringhe, PositionsCountCharactersAndBadArgumentsRaise) {
    EXPECT_EQ(Lunghezza("città"), 5u);
    // Positions are 1-based and in characters: città has 5, so position 4 for 2 is tà though à
    // takes two bytes.
    EXPECT_EQ(Medio("città", 4, 2), "tà");
    EXPECT_EQ(Medio("abc", 2), "bc");
    // A start past the end gives empty text; a start of 0 raises instead.
    EXPECT_EQ(Medio("abc", 9), "");
    EXPECT_EQ(Sinistra("città", 5), "città");
    EXPECT_EQ(Destra("città", 2), "tà");
    EXPECT_EQ(Destra("abc", 10), "abc");
    EXPECT_EQ(Posizione("a-b-c", "-"), 2);
    // The search starts at position 3, so the second dash, at 4, is found.
    EXPECT_EQ(Posizione("a-b-c", "-", 3), 4);
    // però-x has its dash at byte 6 but at character 5, and characters are what count.
    EXPECT_EQ(Posizione("però-x", "-"), 5);
    // 0 means not found.
    EXPECT_EQ(Posizione("abc", "z"), 0);
    EXPECT_EQ(prova::NumeroErrore([] { Medio("abc", 0); }), ErrChiamataNonValida);
    EXPECT_EQ(prova::NumeroErrore([] { Sinistra("abc", -1); }), ErrChiamataNonValida);
    EXPECT_EQ(prova::NumeroErrore([] { Destra("abc", -1); }), ErrChiamataNonValida);
    EXPECT_EQ(TogliSpazi("  a b  "), "a b");
    // Only spaces go; the leading tab stays.
    EXPECT_EQ(TogliSpazi("\ta "), "\ta");
    EXPECT_EQ(Sostituisci("x+x", "x", "(0.5)"), "(0.5)+(0.5)");
}

// Every line end the system's texts use is shown as one LF.
TEST(Stringhe, FineRigaComeLF) {
    const std::pair<const char*, const char*> casi[] = {
        {"Alfa= 0\rRaggio", "Alfa= 0\nRaggio"},
        {"a\r\nb", "a\nb"},
        {"Impossibile calcolare.\r\rcamme", "Impossibile calcolare.\n\ncamme"},
        {"a\n\rb", "a\n\nb"},  // LF CR is two ends, not one
        {"a\nb", "a\nb"},
        {"fine\r", "fine\n"},
        {"\r\n\r\n", "\n\n"},
        {"", ""},
    };
    for (const auto& [testo, atteso] : casi) EXPECT_EQ(FineRigaLF(testo), atteso) << testo;
}

// What a terminal would act on (C0 and C1 controls, DEL, bytes outside UTF-8) is
// written as \xHH; a NUL neither cuts the text nor is lost; a text of several
// lines keeps its breaks as LF, one line keeps none.
TEST(Stringhe, TestoStampabileSenzaComandiPerIlTerminale) {
    using namespace std::string_literals;
    struct Caso {
        std::string testo, unaRiga, aRighe;
    };
    // Each case holds the text, its one-line form and its form with Righe::Mantenute; a backslash
    // already in the text is left as it is.
    const Caso casi[] = {
        {"\x1b]0;T\x07\x1b[31mR", "\\x1B]0;T\\x07\\x1B[31mR", "\\x1B]0;T\\x07\\x1B[31mR"},
        {"ok\0RED"s, "ok\\x00RED", "ok\\x00RED"},
        {"a\r\nb\rc\nd\te", "a\\x0D\\x0Ab\\x0Dc\\x0Ad\\x09e", "a\nb\nc\nd\te"},
        {"DEL\x7f C1\xc2\x9b NBSP\xc2\xa0", "DEL\\x7F C1\\xC2\\x9B NBSP\xc2\xa0", "DEL\\x7F C1\\xC2\\x9B NBSP\xc2\xa0"},
        {"velocit\xc3\xa0 \xe2\x82\xac", "velocit\xc3\xa0 \xe2\x82\xac", "velocit\xc3\xa0 \xe2\x82\xac"},
        {"rotto\xff\xe2\x82", "rotto\\xFF\\xE2\\x82", "rotto\\xFF\\xE2\\x82"},
        {"C:\\tmp\\x1B", "C:\\tmp\\x1B", "C:\\tmp\\x1B"},
        {"", "", ""},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(TestoStampabile(c.testo), c.unaRiga) << c.testo;
        // In one-line form CR, LF and tab are escaped too; with lines kept, CR LF and a lone CR
        // become LF and the tab stays.
        EXPECT_EQ(TestoStampabile(c.testo, Righe::Mantenute), c.aRighe) << c.testo;
    }
}

// Each ill-formed sequence becomes one replacement character; what is well
// formed stays byte for byte.
TEST(Stringhe, AQuotedValueIsShortenedByCharacters) {
    EXPECT_EQ(Accorciato(""), "");
    EXPECT_EQ(Accorciato(std::string(60, '7')), std::string(60, '7'));
    // A million characters give 60 and one ellipsis.
    EXPECT_EQ(Accorciato(std::string(1000000, '7')), std::string(60, '7') + "\u2026");
    // Characters, not bytes: an accented letter is never cut in two.
    std::string accenti;
    // 61 two-byte letters: the cut falls at 60 characters, 120 bytes, never inside a letter.
    for (int i = 0; i < 61; ++i) accenti += "\u00e0";
    std::string attesi;
    for (int i = 0; i < 60; ++i) attesi += "\u00e0";
    EXPECT_EQ(Accorciato(accenti), attesi + "\u2026");
    // Exactly 60 characters get no ellipsis.
    EXPECT_EQ(Accorciato(attesi), attesi);
    // The second argument sets the limit: 3 keeps abc.
    EXPECT_EQ(Accorciato("abcdef", 3), "abc\u2026");
}

TEST(Stringhe, IllFormedUtf8IsReplaced) {
    // R stands for one replacement character in the expected output.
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
        // Utf8Valido must hold exactly where sanitising changes nothing.
        EXPECT_EQ(Utf8Valido(c.testo), c.testo == c.sano) << c.testo;
        // Every sanitised text must be valid.
        EXPECT_TRUE(Utf8Valido(Utf8Sano(c.testo))) << c.testo;
    }
    std::string scritto;
    // One-, two-, three- and four-byte characters, each appended as UTF-8.
    for (char32_t c : {U'a', U'à', U'€', U'😀'}) AggiungiCarattere(scritto, c);
    EXPECT_EQ(scritto, "aà€😀");
}

} // namespace
