// The user law compiled once against the text made ready at x: for expressions
// where the text of x is a number of its own, and for those where it is not
// (which go through the text), at values of x of every text form: plain,
// negative in brackets, exponent form, a tie at the fifteenth digit, zero.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "ChiamataLegge.h"
#include "laws/Famiglie.h"
#include "support/EsitoLeggeUtente.h"

namespace provaleggi {
namespace {

using prova::DalTestoPreparato;
using prova::EsitoLeggeUtente;
using prova::Misura;

struct Caso {
    const char* espressione;
    bool compilata;  // whether the form, rather than the text, is evaluated
};

const Caso Casi[] = {
    {"10*x^3-15*x^4+6*x^5", true},
    {"sin(pi(0)*x)/(1+x)", true},
    {"EXP(X)-1+fix(x)", true},
    {"x^.5-.5/x", true},
    {"2-x-(-x)*x^-x", true},
    {"x(1)+x^x", true},
    {"1/0+x", true},                    // a code set before x is read
    {"abc(0)^x+x", true},               // an unknown name, then a bracketed x reads 0
    {"((x", false},                      // x in a bracket never closed, read again as text left over
    {"x^x^x", false},
    {"x)+3", true},
    {"", true},
    {"2x", false},                       // digits run on into the text of x
    {"x2+1", false},
    {"x.5", false},
    {"sinx", false},                     // x inside a name
    {"abc^x", false},                    // x in a text without "(" that a call searches
    {"10*x^3\x01", false},               // the placeholder character itself
    {"(((x)))", true},
};

const double Posizioni[] = {0.0, -0.0, 1.0, 0.5, 0.3, -0.25, 1e-6, 2e-6, -1e-6, 0x1p-22, 1.0 / 3.0,
                            1.0 + 2e-6, 123456.789, 1.5e16, 1e-300, 7.5};

TEST(LeggeUtenteCompilata, ComeIlTestoPreparato) {
    for (const Caso& k : Casi) {
        const ModLeggi::LeggeUtenteCompilata legge(k.espressione);
        EXPECT_EQ(legge.Compilata(), k.compilata) << k.espressione;
        for (double x : Posizioni) {
            SCOPED_TRACE(::testing::Message() << '"' << k.espressione << "\" at x=" << x);
            const EsitoLeggeUtente atteso = DalTestoPreparato(k.espressione, x);
            const EsitoLeggeUtente ottenuto = Misura([&](int32_t& codice) { return legge.Valuta(x, codice); });
            EXPECT_EQ(std::bit_cast<uint64_t>(ottenuto.valore), std::bit_cast<uint64_t>(atteso.valore))
                << ottenuto.valore << " " << atteso.valore;
            EXPECT_EQ(ottenuto.codice, atteso.codice);
            EXPECT_EQ(ottenuto.sollevato, atteso.sollevato);
            EXPECT_EQ(std::bit_cast<uint64_t>(ottenuto.risultato), std::bit_cast<uint64_t>(atteso.risultato));
        }
    }
}

// A nesting as deep as the evaluator allows: the text of x in brackets would
// nest too deep, so the expression goes through its text.
TEST(LeggeUtenteCompilata, NidificazioneProfonda) {
    const std::string profonda = std::string(255, '(') + "x" + std::string(255, ')');
    const ModLeggi::LeggeUtenteCompilata legge(profonda);
    EXPECT_FALSE(legge.Compilata());
    for (double x : {0.5, -0.5, 1e-6}) {
        const EsitoLeggeUtente atteso = DalTestoPreparato(profonda, x);
        const EsitoLeggeUtente ottenuto = Misura([&](int32_t& codice) { return legge.Valuta(x, codice); });
        EXPECT_EQ(ottenuto.codice, atteso.codice) << x;
        EXPECT_EQ(ottenuto.valore, atteso.valore) << x;
    }
}

} // namespace
} // namespace provaleggi
