// Two cell values compared as the system's code compares two variants.
#include "Aiuto.h"

using spreadsheet::ConfrontaValori;
using spreadsheet::ErroreCella;
using spreadsheet::Valore;

namespace {

struct CasoConfronto {
    Valore a, b;
    int atteso;
};

TEST(ConfrontoValori, ByKindThenByContent) {
    const CasoConfronto casi[] = {
        {2.5, 2.5, 0},
        {2.0, 10.0, -1},
        {-0.0, 0.0, 0},
        {"Tubo SCARSO", "Tubo SCARSO", 0},
        {"Tubo SCARSO", "tubo scarso", -1},     // case counts
        {"Tubo SCARSO", "Tubo SCARSO ", -1},    // nothing is trimmed
        {"b", "a", 1},
        {"10", "9", -1},                        // texts by their characters
        {"5", 5.0, 1},                          // any number below any text
        {1e300, "", -1},
        {Valore(), Valore(), 0},
        {Valore(), 0.0, 0},                     // Empty against a number is 0
        {Valore(), -1.0, 1},
        {Valore(), "", 0},                      // Empty against a text is ""
        {Valore(), "a", -1},
        {"a", Valore(), 1},
        {true, -1.0, 0},                        // True is -1
        {false, Valore(), 0},
        {true, "True", -1},
        {"àb", "az", 1},                        // accented letters after the plain ones
    };
    for (const auto& c : casi) {
        EXPECT_EQ(ConfrontaValori(c.a, c.b), c.atteso) << Descrivi(c.a) << " vs " << Descrivi(c.b);
        EXPECT_EQ(ConfrontaValori(c.b, c.a), -c.atteso) << Descrivi(c.b) << " vs " << Descrivi(c.a);
    }
}

TEST(ConfrontoValori, AnErrorValueOnEitherSideRaisesTypeMismatch) {
    const Valore altri[] = {Valore(), 1.0, "x", true, ErroreCella::NonDisp};
    for (const auto& v : altri) {
        EXPECT_EQ(NUMERO_ERRORE(ConfrontaValori(ErroreCella::Div0, v)), 13) << Descrivi(v);
        EXPECT_EQ(NUMERO_ERRORE(ConfrontaValori(v, ErroreCella::Div0)), 13) << Descrivi(v);
    }
}

} // namespace
