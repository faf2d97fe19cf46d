// The fifteen significant digits of the general form, by exact integer arithmetic:
// a caller that needs the number a general-form text reads back as, at every step
// of a computation, gets it without writing and reading text; every number text
// of an everyday size starts here.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/runtime/Numeri.h"

namespace runtime {
namespace {

using u128 = unsigned __int128;

constexpr u128 Potenza10(int p) {
    u128 r = 1;
    for (int i = 0; i < p; ++i) r *= 10;
    return r;
}

// 10^0 to 10^22: with a mantissa of 53 bits the product stays below 2^127.
constexpr u128 Potenze10[] = {
    Potenza10(0),  Potenza10(1),  Potenza10(2),  Potenza10(3),  Potenza10(4),  Potenza10(5),
    Potenza10(6),  Potenza10(7),  Potenza10(8),  Potenza10(9),  Potenza10(10), Potenza10(11),
    Potenza10(12), Potenza10(13), Potenza10(14), Potenza10(15), Potenza10(16), Potenza10(17),
    Potenza10(18), Potenza10(19), Potenza10(20), Potenza10(21), Potenza10(22)};

constexpr uint64_t Min15 = 100000000000000ull;   // 10^14
constexpr uint64_t Oltre15 = 1000000000000000ull; // 10^15

} // namespace

bool QuindiciCifreGenerali(double v, uint64_t& cifre, int& esponente) {
    const double a = std::fabs(v);
    if (!(a >= 1e-8 && a < 1e15)) return false;
    // a = m * 2^-s exactly (a is normal here, and s lies between 3 and 79).
    const uint64_t bit = std::bit_cast<uint64_t>(a);
    const int esponente2 = int(bit >> 52);
    const uint64_t m = (bit & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
    const int s = 1075 - esponente2;
    // The first digit's exponent e is floor(log10 a): from the binary exponent,
    // floor((esponente2 - 1023) * log10 2) or one more.
    int e = std::max(-8, ((esponente2 - 1023) * 78913) >> 18);
    // y = a * 10^(14 - e) = m * 10^(14 - e) / 2^s lies in [10^14, 10^15).
    u128 x = 0;
    uint64_t intero = 0;
    for (int prova = 0; prova < 2; ++prova) {
        x = u128(m) * Potenze10[14 - e];
        intero = uint64_t(x >> s);
        if (intero < Oltre15) break;
        ++e;
    }
    if (intero < Min15) return false;  // cannot happen: the estimate is never above
    // To the nearest whole number, an exact half away from zero.
    const u128 resto = x & ((u128(1) << s) - 1), meta = u128(1) << (s - 1);
    uint64_t n = intero + (resto >= meta ? 1 : 0);
    // 999999999999999.5 and above round to the next power of ten.
    if (n == Oltre15) {
        n = Min15;
        ++e;
    }
    cifre = n;
    esponente = e;
    return true;
}

} // namespace runtime
