// The fifteen significant digits of the general form, by exact arithmetic on
// doubles: a caller that needs the number a general-form text reads back as, at
// every step of a computation, gets it without writing and reading text.
#include <cmath>
#include <cstdint>

#include "platform/runtime/Numeri.h"

namespace runtime {
namespace {

// The powers of ten that a double holds exactly.
constexpr double Potenze10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// a * b exactly, as the rounded product hi and the rest lo (Dekker's product:
// each factor split into halves of 26 bits, whose products are exact). Needs
// round to nearest and no fused multiply-add, and a, b well inside the range.
void ProdottoEsatto(double a, double b, double& hi, double& lo) {
    constexpr double Divisore = 134217729.0;  // 2^27 + 1
    hi = a * b;
    const double ca = Divisore * a, aAlto = ca - (ca - a), aBasso = a - aAlto;
    const double cb = Divisore * b, bAlto = cb - (cb - b), bBasso = b - bAlto;
    lo = ((aAlto * bAlto - hi) + aAlto * bBasso + aBasso * bAlto) + aBasso * bBasso;
}

} // namespace

bool QuindiciCifreGenerali(double v, uint64_t& cifre, int& esponente) {
    const double a = std::fabs(v);
    if (!(a >= 1e-8 && a < 1e15)) return false;
    // y = a * 10^(14 - e) lies in [10^14, 10^15) for the exponent e of a's first
    // digit; the binary exponent gives e to within one.
    int e2 = 0;
    std::frexp(a, &e2);
    int e = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398119521));
    if (e < -8) e = -8;
    double hi = 0.0, lo = 0.0;
    for (int prova = 0;; ++prova) {
        const int p = 14 - e;
        if (p < 0 || p > 22 || prova > 2) return false;
        ProdottoEsatto(a, Potenze10[p], hi, lo);
        if (hi < 1e14 || (hi == 1e14 && lo < 0))
            --e;
        else if (hi > 1e15 || (hi == 1e15 && lo >= 0))
            ++e;
        else
            break;
    }
    // y to the nearest whole number. hi - floor(hi) - 1/2 is exact, and a multiple
    // of hi's last place, which lo is less than: its sign decides, and lo's sign
    // when it is 0.
    const double intero = std::floor(hi);
    const double scarto = (hi - intero) - 0.5;
    if (scarto == 0.0 && lo == 0.0) return false;
    uint64_t n = static_cast<uint64_t>(intero) + ((scarto > 0.0 || (scarto == 0.0 && lo > 0.0)) ? 1 : 0);
    // 999999999999999.5 and above round to the next power of ten.
    if (n == 1000000000000000ull) {
        n = 100000000000000ull;
        ++e;
    }
    cifre = n;
    esponente = e;
    return true;
}

} // namespace runtime
