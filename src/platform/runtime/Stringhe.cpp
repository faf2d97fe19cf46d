#include "platform/runtime/Stringhe.h"

#include <vector>

#include "platform/runtime/ErroreRuntime.h"

namespace runtime {
namespace {

bool Ascii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// UTF-8 decoding that never fails: a stray byte stands for itself.
std::vector<char32_t> Decodifica(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) { out.push_back(c); ++i; continue; }
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        bool valido = true;
        for (int k = 1; k < n; ++k) {
            unsigned char d = s[i + k];
            if ((d >> 6) != 2) { valido = false; break; }
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!valido) { out.push_back(c); ++i; continue; }
        out.push_back(cp);
        i += n;
    }
    return out;
}

std::string Codifica(const std::vector<char32_t>& cps, std::size_t da, std::size_t a) {
    std::string out;
    for (std::size_t i = da; i < a && i < cps.size(); ++i) AggiungiCarattere(out, cps[i]);
    return out;
}

// Latin letters with accents: Latin-1 and Latin Extended-A.
bool PariMaiuscola(char32_t c) {
    return (c >= 0x100 && c <= 0x137 && c != 0x130 && c != 0x131) || (c >= 0x14A && c <= 0x177);
}
bool DispariMaiuscola(char32_t c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }

char32_t InMaiuscolo(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (PariMaiuscola(c) && (c & 1)) return c - 1;
    if (DispariMaiuscola(c) && !(c & 1)) return c - 1;
    return c;
}

char32_t InMinuscolo(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (PariMaiuscola(c) && !(c & 1)) return c + 1;
    if (DispariMaiuscola(c) && (c & 1)) return c + 1;
    return c;
}

template <typename F>
std::string Mappa(std::string_view s, F f) {
    std::string out;
    out.reserve(s.size());
    if (Ascii(s)) {
        for (char c : s) out.push_back(char(f(char32_t(c))));
        return out;
    }
    for (char32_t c : Decodifica(s)) AggiungiCarattere(out, f(c));
    return out;
}

} // namespace

std::string Maiuscolo(std::string_view s) { return Mappa(s, InMaiuscolo); }
std::string Minuscolo(std::string_view s) { return Mappa(s, InMinuscolo); }

bool UgualeSenzaMaiuscole(std::string_view a, std::string_view b) {
    if (Ascii(a) && Ascii(b)) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (InMaiuscolo(char32_t(a[i])) != InMaiuscolo(char32_t(b[i]))) return false;
        return true;
    }
    return Maiuscolo(a) == Maiuscolo(b);
}

int ConfrontaTesto(std::string_view a, std::string_view b) {
    std::vector<char32_t> x = Decodifica(a), y = Decodifica(b);
    std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        char32_t p = InMaiuscolo(x[i]), q = InMaiuscolo(y[i]);
        if (p != q) return p < q ? -1 : 1;
    }
    if (x.size() == y.size()) return 0;
    return x.size() < y.size() ? -1 : 1;
}

std::size_t Lunghezza(std::string_view s) {
    if (Ascii(s)) return s.size();
    return Decodifica(s).size();
}

std::string Sinistra(std::string_view s, long n) {
    if (n < 0) Solleva(ErrChiamataNonValida);
    if (Ascii(s)) return std::string(s.substr(0, std::size_t(n)));
    auto cps = Decodifica(s);
    return Codifica(cps, 0, std::size_t(n));
}

std::string Destra(std::string_view s, long n) {
    if (n < 0) Solleva(ErrChiamataNonValida);
    if (Ascii(s)) return std::string(s.substr(s.size() - std::min(s.size(), std::size_t(n))));
    auto cps = Decodifica(s);
    return Codifica(cps, cps.size() - std::min(cps.size(), std::size_t(n)), cps.size());
}

std::string Medio(std::string_view s, long inizio, long n) {
    if (inizio < 1) Solleva(ErrChiamataNonValida);
    if (Ascii(s)) {
        if (std::size_t(inizio) > s.size()) return {};
        return std::string(s.substr(std::size_t(inizio - 1), n < 0 ? std::string_view::npos : std::size_t(n)));
    }
    auto cps = Decodifica(s);
    if (std::size_t(inizio) > cps.size()) return {};
    std::size_t da = std::size_t(inizio - 1);
    std::size_t a = n < 0 ? cps.size() : std::min(cps.size(), da + std::size_t(n));
    return Codifica(cps, da, a);
}

long Posizione(std::string_view s, std::string_view cercato, long inizio) {
    if (inizio < 1) Solleva(ErrChiamataNonValida);
    if (Ascii(s)) {
        if (std::size_t(inizio) > s.size()) return 0;
        std::size_t p = s.find(cercato, std::size_t(inizio - 1));
        return p == std::string_view::npos ? 0 : long(p + 1);
    }
    auto cps = Decodifica(s);
    auto cerc = Decodifica(cercato);
    if (std::size_t(inizio) > cps.size()) return 0;
    for (std::size_t i = std::size_t(inizio - 1); i + cerc.size() <= cps.size(); ++i) {
        bool uguale = true;
        for (std::size_t k = 0; k < cerc.size(); ++k)
            if (cps[i + k] != cerc[k]) { uguale = false; break; }
        if (uguale) return long(i + 1);
    }
    return 0;
}

std::string TogliSpaziSinistra(std::string_view s) {
    std::size_t a = s.find_first_not_of(' ');
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a));
}

std::string TogliSpaziDestra(std::string_view s) {
    std::size_t b = s.find_last_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(0, b + 1));
}

std::string TogliSpazi(std::string_view s) { return TogliSpaziDestra(TogliSpaziSinistra(s)); }

std::string Sostituisci(std::string_view s, std::string_view da, std::string_view a) {
    if (da.empty()) return std::string(s);
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    for (;;) {
        std::size_t p = s.find(da, i);
        if (p == std::string_view::npos) break;
        out.append(s.substr(i, p - i));
        out.append(a);
        i = p + da.size();
    }
    out.append(s.substr(i));
    return out;
}

void AggiungiCarattere(std::string& out, char32_t cp) {
    if (cp < 0x80) out.push_back(char(cp));
    else if (cp < 0x800) { out.push_back(char(0xC0 | (cp >> 6))); out.push_back(char(0x80 | (cp & 0x3F))); }
    else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

CarattereUtf8 LeggiCarattere(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return {c, 1, true};
    // The length of the sequence and the range of its second byte, which rules
    // out overlong forms, surrogate halves and codes beyond U+10FFFF.
    std::size_t n = 0;
    unsigned char basso = 0x80, alto = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) basso = 0xA0;
        if (c == 0xED) alto = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) basso = 0x90;
        if (c == 0xF4) alto = 0x8F;
    } else {
        return {0, 1, false};
    }
    char32_t cp = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        if (i + k >= s.size()) return {0, k, false};
        const unsigned char d = b(i + k);
        if (d < (k == 1 ? basso : 0x80) || d > (k == 1 ? alto : 0xBF)) return {0, k, false};
        cp = (cp << 6) | (d & 0x3F);
    }
    return {cp, n, true};
}

bool Utf8Valido(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const CarattereUtf8 c = LeggiCarattere(s, i);
        if (!c.valido) return false;
        i += c.lunghezza;
    }
    return true;
}

std::string Utf8Sano(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const CarattereUtf8 c = LeggiCarattere(s, i);
        if (c.valido) out.append(s.substr(i, c.lunghezza));
        else out += "\xEF\xBF\xBD";
        i += c.lunghezza;
    }
    return out;
}

} // namespace runtime
