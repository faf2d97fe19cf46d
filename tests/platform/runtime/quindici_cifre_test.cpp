// The fifteen digits worked out by integer arithmetic against the exact decimal
// expansion of the binary value (as printf writes it in full), rounded half away
// from zero at the fifteenth digit, over values of every size the computation
// meets, exact ties among them; and the sizes left to the general form's text.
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

struct Cifre {
    uint64_t cifre = 0;
    int esponente = 0;
};

// The first precisione + 1 significant digits of |v|, printf's rounding at the last.
std::string Stampate(double v, int precisione, int& esponente) {
    static char buf[900];
    std::snprintf(buf, sizeof buf, "%.*e", precisione, std::fabs(v));
    std::string cifre;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') cifre.push_back(*p);
    esponente = std::atoi(p + 1);
    return cifre;
}

Cifre DallEspansione(double v) {
    int esponente = 0;
    std::string cifre = Stampate(v, 40, esponente);
    // Unless the digits after the sixteenth are all 0 or all 9 (where printf's
    // rounding at the forty-first could hide which side of one half v lies), they
    // decide nothing: else the whole expansion, within 767 significant digits.
    const std::string resto = cifre.substr(16);
    if (resto.find_first_not_of('0') == std::string::npos || resto.find_first_not_of('9') == std::string::npos)
        cifre = Stampate(v, 800, esponente);
    uint64_t n = std::strtoull(cifre.substr(0, 15).c_str(), nullptr, 10);
    if (cifre[15] >= '5') ++n;
    if (n == 1000000000000000ull) {
        n /= 10;
        ++esponente;
    }
    return {n, esponente};
}

void Verifica(double v) {
    uint64_t cifre = 0;
    int esponente = 0;
    const bool letto = runtime::QuindiciCifreGenerali(v, cifre, esponente);
    const double a = std::fabs(v);
    if (!(a >= 1e-8 && a < 1e15)) {
        EXPECT_FALSE(letto) << v;
        return;
    }
    ASSERT_TRUE(letto) << v;
    const Cifre attese = DallEspansione(v);
    EXPECT_EQ(cifre, attese.cifre) << runtime::FormaGenerale(v);
    EXPECT_EQ(esponente, attese.esponente) << runtime::FormaGenerale(v);
}

TEST(QuindiciCifreGenerali, CasiAlMargine) {
    const double casi[] = {
        0.0625, -0.5, 0.1, 1.0 / 3.0, -2.0 / 3.0, 1.0, 10.0, 0.999999999999999, 0.9999999999999999,
        9.999999999999996, 99999.99999999999, 999999999999999.6, 999999999999999.4, 123456.789, 1e-8, 1e-6,
        2e-6, 1.2e-5, 1e-4, 0.00009999999999999999, 1e14, 1e14 - 0.25,
        // exact ties at the fifteenth digit: 2^-22, 3 * 2^-22, 10^14 + 1/2, and one that rounds up to 10^15
        0x1p-22, 0x3p-22, 100000000000000.5, 999999999999999.5,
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
