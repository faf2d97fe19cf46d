// The fifteen digits worked out by arithmetic against the digits of the general
// form's own text, over values of every size the computation meets, and the
// cases left to the text: sizes outside the range and exact ties.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "platform/runtime/Numeri.h"

namespace {

// The digits and the first digit's exponent that FormaGenerale's text shows.
struct Cifre {
    uint64_t cifre = 0;
    int esponente = 0;
};

Cifre DalTesto(double v) {
    std::string t = runtime::FormaGenerale(v);
    if (!t.empty() && t[0] == '-') t.erase(0, 1);
    int esponente10 = 0;
    if (const std::size_t e = t.find('E'); e != std::string::npos) {
        esponente10 = std::atoi(t.c_str() + e + 1);
        t.resize(e);
    }
    const std::size_t punto = t.find('.');
    const std::string intera = t.substr(0, punto), frazione = punto == std::string::npos ? "" : t.substr(punto + 1);
    std::string cifre = intera + frazione;
    const std::size_t prima = cifre.find_first_not_of('0');
    // The first significant digit's place: digits before the point count down from it.
    const int posto = static_cast<int>(intera.size()) - 1 - static_cast<int>(prima);
    cifre = cifre.substr(prima);
    cifre.resize(15, '0');
    return {std::strtoull(cifre.c_str(), nullptr, 10), posto + esponente10};
}

// The digits after the fifteenth are exactly one half (the exact expansion, as
// printf writes it, is 5 then zeros).
bool Pareggio(double v) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.40e", std::fabs(v));
    std::string cifre;
    for (const char* p = buf; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') cifre.push_back(*p);
    return cifre[15] == '5' && cifre.find_first_not_of('0', 16) == std::string::npos;
}

void Verifica(double v) {
    uint64_t cifre = 0;
    int esponente = 0;
    const bool letto = runtime::QuindiciCifreGenerali(v, cifre, esponente);
    const double a = std::fabs(v);
    if (!(a >= 1e-8 && a < 1e15) || Pareggio(v)) {
        EXPECT_FALSE(letto) << v;
        return;
    }
    ASSERT_TRUE(letto) << v;
    const Cifre attese = DalTesto(v);
    EXPECT_EQ(cifre, attese.cifre) << runtime::FormaGenerale(v);
    EXPECT_EQ(esponente, attese.esponente) << runtime::FormaGenerale(v);
}

TEST(QuindiciCifreGenerali, CasiAlMargine) {
    const double casi[] = {
        0.0625, -0.5, 0.1, 1.0 / 3.0, -2.0 / 3.0, 1.0, 10.0, 0.999999999999999, 0.9999999999999999,
        9.999999999999996, 99999.99999999999, 999999999999999.6, 999999999999999.4, 123456.789, 1e-8, 1e-6,
        2e-6, 1.2e-5, 1e-4, 0.00009999999999999999, 1e14, 1e14 - 0.25,
        // exact ties at the fifteenth digit: 2^-22, 3 * 2^-22, 10^14 + 1/2
        0x1p-22, 0x3p-22, 100000000000000.5,
        // out of the range
        0.0, 9.99e-9, 1e15, 1.5e16, -1e300, 5e-324,
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (double v : casi) Verifica(v);
}

TEST(QuindiciCifreGenerali, PassiDiUnCalcoloEValoriACaso) {
    // The positions of a computation and of its finite differences.
    for (int i = 0; i <= 3600; ++i)
        for (double passo : {0.0, 1e-6, 2e-6}) {
            Verifica(i / 3599.0 + passo);
            Verifica(-(i / 3599.0) - passo);
            Verifica(i * 0.1 + passo);
        }
    // Mantissas at random in every decade of the range.
    std::mt19937_64 caso(20240517);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    for (int decade = -9; decade <= 15; ++decade)
        for (int k = 0; k < 4000; ++k) Verifica(mantissa(caso) * std::pow(10.0, decade));
}

} // namespace
