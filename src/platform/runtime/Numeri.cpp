#include "platform/runtime/Numeri.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/runtime/ErroreRuntime.h"

namespace runtime {
namespace {

char separatoreDecimale = '.';
char separatoreMigliaia = ',';

// A finite non-zero magnitude as 15 significant decimal digits and the decimal
// exponent of the first one: 0.0625 -> "625000000000000", -2. The digits come
// from the exact decimal expansion of the binary value, rounded half away from
// zero at the fifteenth digit, as the original runtime rounds them (2^-22, exactly
// 2.384185791015625E-07, gives 2.38418579101563E-07, not the ...562 of a C
// library that rounds exact ties to even). Every number text goes through here.
struct Cifre15 {
    char cifre[15];
    int esponente = 0;
};

// The two digits of 0 to 99, for writing a number two digits at a time.
constexpr char DueCifre[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// n below 10^15 as exactly fifteen digits at out.
void ScriviQuindiciCifre(uint64_t n, char* out) {
    uint32_t alte = uint32_t(n / 100000000), basse = uint32_t(n % 100000000);
    for (int k = 13; k >= 7; k -= 2, basse /= 100) std::memcpy(out + k, DueCifre + 2 * (basse % 100), 2);
    for (int k = 5; k >= 1; k -= 2, alte /= 100) std::memcpy(out + k, DueCifre + 2 * (alte % 100), 2);
    out[0] = char('0' + alte);
}

// A non-negative integer in base 10^9, least significant limb first, big enough
// for any double: the smallest subnormal needs 5^1126 times an odd mantissa of
// fewer than 53 bits, about 800 digits.
class InteroDecimale {
public:
    explicit InteroDecimale(uint64_t n) {
        do {
            limbi_[quanti_++] = uint32_t(n % Base);
            n /= Base;
        } while (n);
    }

    // Multiplies by fattore^volte, taking fattore^passo (< 2^31) at a time.
    void MoltiplicaPotenza(uint32_t fattore, int volte, int passo) {
        while (volte > 0) {
            int k = std::min(volte, passo);
            uint64_t moltiplicatore = 1;
            for (int i = 0; i < k; ++i) moltiplicatore *= fattore;
            Moltiplica(moltiplicatore);
            volte -= k;
        }
    }

    // The leading digits, at least 16 when the number has that many, and the
    // number of digits of the whole number.
    std::string Iniziali(int* totale) const {
        std::string s = std::to_string(limbi_[quanti_ - 1]);
        *totale = int(s.size()) + 9 * int(quanti_ - 1);
        char buf[16];
        for (std::size_t i = quanti_ - 1; i-- > 0 && s.size() < 16;) {
            std::snprintf(buf, sizeof buf, "%09u", unsigned(limbi_[i]));
            s += buf;
        }
        return s;
    }

private:
    static constexpr uint32_t Base = 1000000000;
    std::array<uint32_t, 96> limbi_{};
    std::size_t quanti_ = 0;

    void Moltiplica(uint64_t m) {
        uint64_t riporto = 0;
        for (std::size_t i = 0; i < quanti_; ++i) {
            uint64_t x = uint64_t(limbi_[i]) * m + riporto;
            limbi_[i] = uint32_t(x % Base);
            riporto = x / Base;
        }
        while (riporto) {
            limbi_[quanti_++] = uint32_t(riporto % Base);
            riporto /= Base;
        }
    }
};

Cifre15 QuindiciCifre(double magnitudine) {
    // Most numbers a computation prints take the short way, by exact integer
    // arithmetic; the very large and very small the exact decimal expansion below.
    uint64_t corte = 0;
    int esponenteCorto = 0;
    if (QuindiciCifreGenerali(magnitudine, corte, esponenteCorto)) {
        Cifre15 c;
        ScriviQuindiciCifre(corte, c.cifre);
        c.esponente = esponenteCorto;
        return c;
    }
    // magnitudine = m * 2^q exactly, m odd.
    int e2 = 0;
    uint64_t m = uint64_t(std::ldexp(std::frexp(magnitudine, &e2), 53));
    int q = e2 - 53;
    while (!(m & 1)) {
        m >>= 1;
        ++q;
    }
    // As an integer n times 10^esponente10: m * 2^q, or m * 5^-q / 10^-q.
    InteroDecimale n(m);
    int esponente10 = 0;
    if (q >= 0) {
        n.MoltiplicaPotenza(2, q, 30);
    } else {
        n.MoltiplicaPotenza(5, -q, 13);
        esponente10 = q;
    }
    int totale = 0;
    std::string iniziali = n.Iniziali(&totale);
    iniziali.resize(16, '0');
    Cifre15 c;
    c.esponente = totale - 1 + esponente10;
    std::memcpy(c.cifre, iniziali.data(), 15);
    if (iniziali[15] >= '5') {
        int k = 14;
        while (k >= 0 && c.cifre[k] == '9') c.cifre[k--] = '0';
        if (k >= 0) {
            ++c.cifre[k];
        } else {
            c.cifre[0] = '1';  // 999...9 rounded up: 1 and fourteen zeros
            ++c.esponente;
        }
    }
    return c;
}

std::string NonFinito(double v) {
    if (std::isnan(v)) return "-1.#IND";
    return v > 0 ? "1.#INF" : "-1.#INF";
}

// Room for any text of the general form: fixed notation has at most 15 digits,
// a point and three zeros after "0."; exponent notation "1.23456789012345E-308".
constexpr std::size_t LunghezzaGenerale = 40;

// Digits of |v| (15 significant) in fixed or exponent notation, no sign, written
// at out; gives the length. Writes no zero before the point when senzaZero (" .5").
std::size_t MagnitudineGenerale(double v, char* out, bool senzaZero = false) {
    Cifre15 c = QuindiciCifre(std::fabs(v));
    std::size_t n = 15;
    while (n > 0 && c.cifre[n - 1] == '0') --n;
    const char* significative = c.cifre;
    const int e = c.esponente;
    char* p = out;
    if (e >= -4 && e < 15) {
        if (e >= 0) {
            const std::size_t intere = std::size_t(e) + 1;
            for (std::size_t i = 0; i < intere; ++i) *p++ = i < n ? significative[i] : '0';
            if (n > intere) {
                *p++ = '.';
                for (std::size_t i = intere; i < n; ++i) *p++ = significative[i];
            }
        } else {
            if (!senzaZero) *p++ = '0';
            *p++ = '.';
            for (int i = 0; i < -e - 1; ++i) *p++ = '0';
            for (std::size_t i = 0; i < n; ++i) *p++ = significative[i];
        }
    } else {
        *p++ = significative[0];
        if (n > 1) {
            *p++ = '.';
            for (std::size_t i = 1; i < n; ++i) *p++ = significative[i];
        }
        p += std::snprintf(p, 16, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    }
    return std::size_t(p - out);
}

struct Modello {
    int cifreInteroMinime = 0;
    int decimaliMinimi = 0;
    int decimaliMassimi = 0;
    bool punto = false;
    bool migliaia = false;
};

Modello LeggiModello(std::string_view pattern) {
    Modello m;
    bool dopoPunto = false;
    for (char ch : pattern) {
        if (ch == '.') {
            if (!dopoPunto) { dopoPunto = true; m.punto = true; }
        } else if (ch == ',') {
            if (!dopoPunto) m.migliaia = true;
        } else if (ch == '0') {
            if (dopoPunto) { ++m.decimaliMinimi; ++m.decimaliMassimi; } else ++m.cifreInteroMinime;
        } else if (ch == '#') {
            if (dopoPunto) ++m.decimaliMassimi;
        }
    }
    return m;
}

bool Cifra(char c) { return c >= '0' && c <= '9'; }

// The length of the decimal number at the start of s, [sign] digits [. digits]
// [E|D [sign] digits] (0 when no digit); diretto when the text is as from_chars
// reads it: no "+" before the number, no exponent letter D.
std::size_t EstensioneDecimale(std::string_view s, bool& diretto) {
    std::size_t i = 0;
    diretto = true;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) diretto = s[i++] == '-';
    bool cifre = false;
    while (i < s.size() && Cifra(s[i])) {
        ++i;
        cifre = true;
    }
    if (i < s.size() && s[i] == '.') {
        std::size_t j = i + 1;
        while (j < s.size() && Cifra(s[j])) ++j;
        if (cifre || j > i + 1) {
            cifre = true;
            i = j;
        }
    }
    if (!cifre) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t inizio = j;
        while (j < s.size() && Cifra(s[j])) ++j;
        if (j > inizio) {
            if (s[i] == 'd' || s[i] == 'D') diretto = false;
            i = j;
        }
    }
    return i;
}

// The same number as strtod reads it: its text with the exponent letter "e".
std::size_t LeggiDecimale(std::string_view s, std::string& normalizzato) {
    bool diretto = false;
    const std::size_t lunghezza = EstensioneDecimale(s, diretto);
    normalizzato.assign(s.substr(0, lunghezza));
    for (char& c : normalizzato)
        if (c == 'E' || c == 'd' || c == 'D') c = 'e';
    return lunghezza;
}

// The value of the decimal number that is the whole of s (its extent, as
// EstensioneDecimale gives it); fuoriScala when it is too large for a double.
// Read straight from the text where it can be; the rest, and every number out of
// range, as strtod reads the normalised text.
double ValoreDecimale(std::string_view s, bool diretto, bool& fuoriScala) {
    fuoriScala = false;
    double v = 0;
    if (diretto) {
        const auto [fine, errore] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (errore == std::errc() && fine == s.data() + s.size()) return v;
    }
    std::string normalizzato;
    LeggiDecimale(s, normalizzato);
    errno = 0;
    v = std::strtod(normalizzato.c_str(), nullptr);
    fuoriScala = errno == ERANGE && std::isinf(v);
    return v;
}

// "&H1F" / "&O17" at the start of s (blanks already removed).
bool LeggiOttaleEsadecimale(std::string_view s, double& valore, std::size_t& letti) {
    if (s.size() < 2 || s[0] != '&') return false;
    int base = (s[1] == 'H' || s[1] == 'h') ? 16 : (s[1] == 'O' || s[1] == 'o') ? 8 : 0;
    if (!base) return false;
    std::size_t i = 2;
    long long n = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        int d = Cifra(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
        if (d >= base) break;
        n = n * base + d;
        if (n > 0xFFFFFFFFLL) Solleva(ErrOverflow);
    }
    // Up to four hex digits read as a 16-bit integer, longer as a 32-bit one.
    if (n <= 0xFFFF && i - 2 <= (base == 16 ? 4u : 6u)) valore = static_cast<int16_t>(n);
    else valore = static_cast<int32_t>(static_cast<uint32_t>(n));
    letti = i;
    return true;
}

} // namespace

std::string FormaGenerale(double v) {
    if (!std::isfinite(v)) return NonFinito(v);
    if (v == 0) return "0";
    char testo[LunghezzaGenerale + 1];
    testo[0] = '-';
    const std::size_t segno = v < 0 ? 1 : 0;
    return std::string(testo, segno + MagnitudineGenerale(v, testo + segno));
}

namespace {

// The signed form, with finale (a blank or nothing) after it.
std::string ConSegno(double v, std::string_view finale) {
    if (!std::isfinite(v)) return NonFinito(v) + std::string(finale);
    char testo[LunghezzaGenerale + 2];
    testo[0] = v < 0 ? '-' : ' ';
    std::size_t n = 1;
    if (v == 0) testo[n++] = '0';
    else n += MagnitudineGenerale(v, testo + 1, true);
    for (char ch : finale) testo[n++] = ch;
    return std::string(testo, n);
}

} // namespace

std::string FormaConSegno(double v) { return ConSegno(v, ""); }

std::string NumeroStampato(double v) { return ConSegno(v, " "); }

std::string FormaMinima(double v) { return FormaGenerale(v); }

std::string FormaLocale(double v) {
    std::string s = FormaGenerale(v);
    if (const auto punto = s.find('.'); punto != std::string::npos) s[punto] = SeparatoreDecimale();
    return s;
}

namespace {

constexpr uint64_t Potenze10Intere[] = {1ull,
                                        10ull,
                                        100ull,
                                        1000ull,
                                        10000ull,
                                        100000ull,
                                        1000000ull,
                                        10000000ull,
                                        100000000ull,
                                        1000000000ull,
                                        10000000000ull,
                                        100000000000ull,
                                        1000000000000ull,
                                        10000000000000ull,
                                        100000000000000ull,
                                        1000000000000000ull,
                                        10000000000000000ull,
                                        100000000000000000ull,
                                        1000000000000000000ull};

// The digits of n, at least minime (at most 30) of them, zeros before, written at
// out; gives the count.
int ScriviIntero(uint64_t n, int minime, char* out) {
    char cifre[32];
    int k = 0;
    for (; n > 0; n /= 10) cifre[k++] = char('0' + n % 10);
    while (k < minime) cifre[k++] = '0';
    for (int i = 0; i < k; ++i) out[i] = cifre[k - 1 - i];
    return k;
}

// FormatoNumero the short way, for a pattern of at most 18 decimals and no
// thousands, and a number the fifteen digits of which QuindiciCifreGenerali gives
// (or one below 1E-08 against at most 7 decimals, which is 0 there): the digits
// kept, rounded half away from zero, as one whole number of units of the last
// decimal. False for the rest, which the general way writes.
bool FormatoIntero(double v, const Modello& m, std::string& out) {
    constexpr int MassimiDecimali = 18;
    if (m.migliaia || m.decimaliMassimi > MassimiDecimali || m.cifreInteroMinime > 30) return false;
    uint64_t unita = 0;  // v in units of the last decimal
    uint64_t cifre = 0;
    int e = 0;
    if (QuindiciCifreGenerali(v, cifre, e)) {
        // The digits up to the pattern's last decimal: v = cifre * 10^(e - 14).
        const int tenute = e + 1 + m.decimaliMassimi;
        if (tenute > MassimiDecimali + 1) return false;
        if (tenute >= 15) {
            unita = cifre * Potenze10Intere[tenute - 15];
        } else if (tenute >= 0) {
            const uint64_t divisore = Potenze10Intere[15 - tenute];
            unita = cifre / divisore + (cifre % divisore >= divisore / 2 ? 1 : 0);
        }
    } else if (!(std::fabs(v) < 1e-8 && m.decimaliMassimi <= 7)) {
        return false;
    }
    const uint64_t scala = Potenze10Intere[m.decimaliMassimi];
    const uint64_t intera = unita / scala;
    uint64_t frazione = unita % scala;
    int decimali = m.decimaliMassimi;
    while (decimali > m.decimaliMinimi && frazione % 10 == 0) {
        frazione /= 10;
        --decimali;
    }
    char testo[80];
    int k = 0;
    if (v < 0 && unita != 0) testo[k++] = '-';
    k += ScriviIntero(intera, m.cifreInteroMinime, testo + k);
    if (m.punto) testo[k++] = separatoreDecimale;
    k += ScriviIntero(frazione, decimali, testo + k);
    out.assign(testo, std::size_t(k));
    return true;
}

} // namespace

std::string FormatoNumero(double v, std::string_view pattern) {
    if (pattern.empty()) return FormaGenerale(v);
    if (!std::isfinite(v)) return NonFinito(v);
    Modello m = LeggiModello(pattern);
    if (std::string breve; FormatoIntero(v, m, breve)) return breve;
    std::string intera, frazione;
    bool negativo = v < 0;
    if (v != 0) {
        Cifre15 c = QuindiciCifre(std::fabs(v));
        std::string cifre(c.cifre, 15);
        int e = c.esponente;
        // Keep the digits up to the pattern's last decimal, rounding half away from zero.
        long tenute = long(e) + 1 + m.decimaliMassimi;
        if (tenute < 0) {
            cifre.clear();
        } else if (tenute < long(cifre.size())) {
            bool suPiu = cifre[tenute] >= '5';
            cifre.resize(tenute);
            if (suPiu) {
                long k = tenute - 1;
                while (k >= 0 && cifre[k] == '9') cifre[k--] = '0';
                if (k >= 0) ++cifre[k];
                else { cifre.insert(cifre.begin(), '1'); ++e; }
            }
        }
        // Place the digits around the decimal point.
        long decimaliDisponibili = long(cifre.size()) - (e + 1);
        std::string tutte = cifre;
        if (decimaliDisponibili < m.decimaliMassimi) tutte.append(m.decimaliMassimi - std::max(0L, decimaliDisponibili), '0');
        if (e + 1 > 0) {
            if (long(tutte.size()) < e + 1) tutte.append(e + 1 - tutte.size(), '0');
            intera = tutte.substr(0, e + 1);
            frazione = tutte.substr(e + 1);
        } else {
            intera.clear();
            frazione = std::string(-(e + 1), '0') + tutte;
        }
        frazione.resize(m.decimaliMassimi, '0');
        std::size_t primo = intera.find_first_not_of('0');
        intera = primo == std::string::npos ? "" : intera.substr(primo);
    } else {
        frazione.assign(m.decimaliMassimi, '0');
    }
    while (int(frazione.size()) > m.decimaliMinimi && frazione.back() == '0') frazione.pop_back();
    bool zero = intera.empty() && frazione.find_first_not_of('0') == std::string::npos;
    if (int(intera.size()) < m.cifreInteroMinime) intera.insert(0, m.cifreInteroMinime - intera.size(), '0');
    if (m.migliaia && intera.size() > 3) {
        std::string raggruppata;
        int n = int(intera.size());
        for (int i = 0; i < n; ++i) {
            raggruppata.push_back(intera[i]);
            int restanti = n - 1 - i;
            if (restanti > 0 && restanti % 3 == 0) raggruppata.push_back(separatoreMigliaia);
        }
        intera = raggruppata;
    }
    std::string out = (negativo && !zero) ? "-" : "";
    out += intera;
    if (m.punto) out += separatoreDecimale;
    out += frazione;
    return out;
}

void ImpostaSeparatoriNumerici(char decimale, char migliaia) {
    separatoreDecimale = decimale;
    separatoreMigliaia = migliaia;
}
char SeparatoreDecimale() { return separatoreDecimale; }
char SeparatoreMigliaia() { return separatoreMigliaia; }

double NumeroIniziale(std::string_view testo) {
    // Blanks do not count. The number is over at the first character that no
    // number (decimal, "&H" or "&O") holds: the text is copied up to there.
    std::string compatto;
    for (char c : testo) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        const bool diNumero = Cifra(c) || c == '+' || c == '-' || c == '.' || c == '&' || (c >= 'a' && c <= 'f') ||
                              (c >= 'A' && c <= 'F') || c == 'H' || c == 'h' || c == 'O' || c == 'o';
        if (!diNumero) break;
        compatto.push_back(c);
    }
    double valore = 0;
    std::size_t letti = 0;
    if (LeggiOttaleEsadecimale(compatto, valore, letti)) return valore;
    bool diretto = false, fuoriScala = false;
    const std::size_t lunghezza = EstensioneDecimale(compatto, diretto);
    if (lunghezza == 0) return 0;
    valore = ValoreDecimale(std::string_view(compatto).substr(0, lunghezza), diretto, fuoriScala);
    if (fuoriScala) Solleva(ErrOverflow);
    return valore;
}

bool LeggeComeNumero(std::string_view testo, double* valore) {
    std::size_t a = testo.find_first_not_of(" \t");
    if (a == std::string_view::npos) return false;
    std::size_t b = testo.find_last_not_of(" \t");
    std::string_view nucleo = testo.substr(a, b - a + 1);
    double v = 0;
    std::size_t letti = 0;
    if (LeggiOttaleEsadecimale(nucleo, v, letti)) {
        if (letti != nucleo.size()) return false;
    } else {
        bool diretto = false, fuoriScala = false;
        if (EstensioneDecimale(nucleo, diretto) != nucleo.size()) return false;
        v = ValoreDecimale(nucleo, diretto, fuoriScala);
        if (fuoriScala) return false;
    }
    if (valore) *valore = v;
    return true;
}

double NumeroDaTesto(std::string_view testo) {
    double v = 0;
    if (LeggeComeNumero(testo, &v)) return v;
    // A number too large for a double is an overflow, anything else a type mismatch.
    std::string_view nucleo = testo.substr(std::min(testo.size(), testo.find_first_not_of(" \t")));
    bool diretto = false, fuoriScala = false;
    if (const std::size_t lunghezza = EstensioneDecimale(nucleo, diretto); lunghezza > 0)
        ValoreDecimale(nucleo.substr(0, lunghezza), diretto, fuoriScala);
    if (fuoriScala) Solleva(ErrOverflow);
    Solleva(ErrTipoNonCorrispondente);
}

double ArrotondaPari(double v) { return std::nearbyint(v); }

double ArrotondaPari(double v, int decimali) {
    if (decimali < 0) Solleva(ErrChiamataNonValida);
    if (decimali == 0) return std::nearbyint(v);
    if (decimali > 22 || !std::isfinite(v)) return v;
    double scala = std::pow(10.0, decimali);
    double y = v * scala;
    if (!std::isfinite(y) || std::fabs(y) >= 4503599627370496.0) return v; // already whole at this scale
    return std::nearbyint(y) / scala;
}

int16_t InteroCorto(double v) {
    double r = std::nearbyint(v);
    if (!(r >= -32768.0 && r <= 32767.0)) Solleva(ErrOverflow);
    return static_cast<int16_t>(r);
}

int32_t InteroLungo(double v) {
    double r = std::nearbyint(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) Solleva(ErrOverflow);
    return static_cast<int32_t>(r);
}

double Int(double v) { return std::floor(v); }
double Fix(double v) { return std::trunc(v); }

int32_t Mod(double dividendo, double divisore) {
    int32_t a = InteroLungo(dividendo);
    int32_t b = InteroLungo(divisore);
    if (b == 0) Solleva(ErrDivisionePerZero);
    if (b == -1) return 0;
    return a % b;
}

} // namespace runtime
