/*
 * Table-driven checks of ModuloFunz in which each Caso pairs a label with a deferred call and the
 * value that call must give, and each TEST walks its array and prints the label on any mismatch.
 * The first test demands bit-exact doubles at domain ends and around the AngoloPolare threshold.
 * The second allows 1e-13 for general values. The third uses prova::NumeroErrore to turn each
 * failing call into the error number it raises.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "numeric/ModuloFunz.h"
#include "support/NumeroErrore.h"

namespace {

using prova::Fallimento;
using prova::NumeroErrore;

// The call is wrapped in std::function so it runs only inside the checking loop, where a mismatch
// is reported under nome.
struct Caso {
    const char* nome;
    std::function<double()> calcolo;
    double atteso;
};

// The table shows PotenzaSicura with a zero base giving 0 even for a negative exponent.
// AngoloPolare gives pi/2 for (0, 0) and (1, -0.00005), gives -pi/2 for (-3, 0.00002), and gives
// pi or 0 when the first argument is 0 and the second is negative or positive.
TEST(ModuloFunz, ValoriEsattiAgliEstremiEAllaSoglia) {
    const Caso casi[] = {
        {"PotenzaSicura(0, 0)", [] { return ModuloFunz::PotenzaSicura(0, 0); }, 0.0},
        {"PotenzaSicura(0, -2)", [] { return ModuloFunz::PotenzaSicura(0, -2); }, 0.0},
        {"PotenzaSicura(-2, 3)", [] { return ModuloFunz::PotenzaSicura(-2, 3); }, -8.0},
        {"ArcSin(1)", [] { return ModuloFunz::ArcSin(1); }, 1.570796326794895},
        {"ArcSin(-1)", [] { return ModuloFunz::ArcSin(-1); }, -1.570796326794895},
        {"ArcCos(1)", [] { return ModuloFunz::ArcCos(1); }, 0.0},
        {"ArcCos(-1)", [] { return ModuloFunz::ArcCos(-1); }, 3.14159265358979},
        {"AngoloPolare(0, 0)", [] { return ModuloFunz::AngoloPolare(0, 0); }, 1.570796326794895},
        {"AngoloPolare(1, -0.00005)", [] { return ModuloFunz::AngoloPolare(1, -0.00005); }, 1.570796326794895},
        {"AngoloPolare(-3, 0.00002)", [] { return ModuloFunz::AngoloPolare(-3, 0.00002); }, -1.570796326794895},
        {"AngoloPolare(0, -5)", [] { return ModuloFunz::AngoloPolare(0, -5); }, 3.14159265358979},
        {"AngoloPolare(0, 5)", [] { return ModuloFunz::AngoloPolare(0, 5); }, 0.0},
    };
    // EXPECT_EQ on doubles compares bit for bit, so any rounding drift in these constants fails
    // the test.
    for (const auto& c : casi) EXPECT_EQ(c.calcolo(), c.atteso) << c.nome;
}

TEST(ModuloFunz, ValoriGeneraliFinoAllArrotondamento) {
    const double pi = std::acos(-1.0);
    // General angles follow atan(first/second) with the quadrant taken into account: (1, -1) gives
    // 3pi/4, (-1, -1) gives -3pi/4, and (5, 0.0001) gives atan(50000).
    const Caso casi[] = {
        {"Log10(1000)", [] { return ModuloFunz::Log10(1000); }, 3.0},
        {"Log10(0.01)", [] { return ModuloFunz::Log10(0.01); }, -2.0},
        {"ArcSin(0.5)", [] { return ModuloFunz::ArcSin(0.5); }, pi / 6},
        {"ArcSin(-0.5)", [] { return ModuloFunz::ArcSin(-0.5); }, -pi / 6},
        {"ArcCos(0)", [] { return ModuloFunz::ArcCos(0); }, pi / 2},
        {"ArcCos(0.5)", [] { return ModuloFunz::ArcCos(0.5); }, pi / 3},
        {"ArcCos(-0.5)", [] { return ModuloFunz::ArcCos(-0.5); }, 2 * pi / 3},
        {"PotenzaSicura(2, 0.5)", [] { return ModuloFunz::PotenzaSicura(2, 0.5); }, std::sqrt(2.0)},
        {"AngoloPolare(-1, -1)", [] { return ModuloFunz::AngoloPolare(-1, -1); }, -(pi - pi / 4)},
        {"AngoloPolare(1, -1)", [] { return ModuloFunz::AngoloPolare(1, -1); }, pi - pi / 4},
        {"AngoloPolare(-1, 1)", [] { return ModuloFunz::AngoloPolare(-1, 1); }, -pi / 4},
        // 0.0001 itself is not below the threshold.
        {"AngoloPolare(5, 0.0001)", [] { return ModuloFunz::AngoloPolare(5, 0.0001); }, std::atan(50000.0)},
    };
    for (const auto& c : casi) EXPECT_NEAR(c.calcolo(), c.atteso, 1e-13) << c.nome;
}

TEST(ModuloFunz, FuoriDominioSollevaLErroreDelRuntime) {
    // 10^400 exceeds the largest double, so that case expects 6, while every argument outside a
    // domain expects 5: a negative base with a fractional exponent, a logarithm of 0 or below, or
    // an arc of magnitude above 1.
    const Fallimento casi[] = {
        {"PotenzaSicura(-2, 0.5)", [] { ModuloFunz::PotenzaSicura(-2, 0.5); }, 5},
        {"PotenzaSicura(10, 400)", [] { ModuloFunz::PotenzaSicura(10, 400); }, 6},
        {"Log10(0)", [] { ModuloFunz::Log10(0); }, 5},
        {"Log10(-1)", [] { ModuloFunz::Log10(-1); }, 5},
        {"ArcSin(1.5)", [] { ModuloFunz::ArcSin(1.5); }, 5},
        {"ArcCos(-1.0000001)", [] { ModuloFunz::ArcCos(-1.0000001); }, 5},
    };
    for (const auto& c : casi) EXPECT_EQ(NumeroErrore(c.chiamata), c.numero) << c.nome;
}

} // namespace
