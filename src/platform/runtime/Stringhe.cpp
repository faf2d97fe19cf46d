/*
 * Counts, cuts, compares and case-maps UTF-8 text by characters rather than bytes. Most public
 * functions take a byte path when the text is all ASCII, where byte and character positions agree,
 * and otherwise decode to code points with Decodifica. Decodifica never fails, and Codifica writes
 * each stray byte back unchanged, so cutting and re-encoding keep even invalid input byte for
 * byte. Case mapping covers only ASCII, Latin-1 and Latin Extended-A. LeggiCarattere is a
 * separate, strict decoder: TestoStampabile, Utf8Valido and Utf8Sano use it to find and escape or
 * replace broken sequences.
 */
#include "platform/runtime/Stringhe.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/runtime/ErroreRuntime.h"

namespace runtime {
namespace {

// True for empty text as well; every fast path below relies on it meaning that each byte is one
// character.
bool Ascii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// A byte that belongs to no UTF-8 sequence stands for itself: it is kept as
// U+DC80 to U+DCFF (code points no valid sequence decodes to), which no case
// mapping touches and which encodes back as the same single byte.
constexpr char32_t ByteSpaiato = 0xDC00;

// Only these 128 values mark stray bytes, and a valid sequence never decodes to them because
// surrogates are rejected further down.
bool Spaiato(char32_t cp) { return cp >= ByteSpaiato + 0x80 && cp <= ByteSpaiato + 0xFF; }

// UTF-8 decoding that never fails: a stray byte (a lone continuation byte, a
// truncated or overlong sequence, an encoded surrogate) stands for itself.
std::vector<char32_t> Decodifica(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // n is 0 for a byte that cannot start a sequence: a lone continuation byte, or 0xF8 and
        // above.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 1) { out.push_back(c); ++i; continue; }
        bool valido = n != 0 && i + n <= s.size();
        char32_t cp = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; valido && k < n; ++k) {
            unsigned char d = s[i + k];
            if ((d >> 6) != 2) valido = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        constexpr char32_t Minimo[] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms through Minimo[n]: C0 80 decodes to 0, which is below 0x80, so C0
        // becomes a stray byte.
        if (valido && (cp < Minimo[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valido = false;
        // Only the lead byte is consumed, so each byte that followed it is judged again from
        // scratch; in C0 80 the 80 then becomes a stray byte of its own.
        if (!valido) { out.push_back(ByteSpaiato + c); ++i; continue; }
        out.push_back(cp);
        i += n;
    }
    return out;
}

void Codifica(char32_t cp, std::string& out) {
    if (cp < 0x80) out.push_back(char(cp));
    else if (Spaiato(cp)) out.push_back(char(cp - ByteSpaiato));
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

// a is capped at the vector's size, and da at or past the end gives empty text.
std::string Codifica(const std::vector<char32_t>& cps, std::size_t da, std::size_t a) {
    std::string out;
    for (std::size_t i = da; i < a && i < cps.size(); ++i) Codifica(cps[i], out);
    return out;
}

// Latin letters with accents: Latin-1 and Latin Extended-A.
bool PariMaiuscola(char32_t c) {
    // Ranges where an even code point is the capital and the next odd one its small letter, as
    // with 0x100 and 0x101; 0x130 and 0x131 are left out, so neither is mapped.
    return (c >= 0x100 && c <= 0x137 && c != 0x130 && c != 0x131) || (c >= 0x14A && c <= 0x177);
}
// Here the odd code point is the capital: 0x139 pairs with 0x13A.
bool DispariMaiuscola(char32_t c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }

char32_t InMaiuscolo(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    // 0xF7 is skipped, and 0xDF stays as it is because the range starts at 0xE0.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // The capital of 0xFF lies at 0x178, outside the Latin-1 block.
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

// Alphabetical order: each character has a place (its class, then its base
// letter or code point) and an accent mark (0 for none). Two texts compare by
// their places first, over the whole text, then by their accents.
struct Peso {
    uint32_t posto;
    uint32_t accento;
};

// The class sits in the top byte, and code points stay below 2^21, so a class never reaches the
// next one; symbols sort before digits, digits before Latin letters, and Latin letters before
// other letters.
enum : uint32_t { Segni = 0, Cifre = 1u << 24, Lettere = 2u << 24, AltreLettere = 3u << 24 };

// Base letters of U+00C0 to U+00DF (and, in lower case, of U+00E0 to U+00FF),
// then of U+0100 to U+017F: '*' no letter, '2' two letters (given apart), 'T'
// thorn (a letter of its own after z).
constexpr std::string_view BasiLatino1 = "aaaaaa2ceeeeiiiidnooooo*ouuuuyT2";
constexpr std::string_view BasiLatinoEsteso =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii22jjkkklllllllllln"
    "nnnnnnnnoooooo22rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";

std::string_view DueLettere(char32_t minuscola) {
    switch (minuscola) {
    case 0xE6: return "ae";
    case 0xDF: return "ss";
    case 0x133: return "ij";
    case 0x153: return "oe";
    default: return {};
    }
}

void AggiungiPesi(char32_t c, std::vector<Peso>& pesi) {
    // Both places and accents come from the small letter, so ConfrontaAlfabetico ignores case
    // entirely: "Abc" and "abc" compare equal.
    const char32_t m = InMinuscolo(c);
    if (m >= '0' && m <= '9') {
        pesi.push_back({Cifre + m, 0});
        return;
    }
    if (m >= 'a' && m <= 'z') {
        pesi.push_back({Lettere + m, 0});
        return;
    }
    char base = '*';
    // Indexing by m & 0x1F works because capitals 0xC0 to 0xDE have already folded to 0xE0 to
    // 0xFE.
    if (m >= 0xC0 && m <= 0xFF) base = BasiLatino1[m & 0x1F];
    else if (m >= 0x100 && m <= 0x17F) base = BasiLatinoEsteso[m - 0x100];
    // 0xFF shares index 31 with 0xDF, whose entry is '2'.
    if (m == 0xFF) base = 'y';
    if (m == 0xF7) base = '*';
    if (base == '2') {
        std::string_view due = DueLettere(m);
        // Only the first weight carries the accent: "ae" and 0xE6 tie on places (a, e), then 0 <
        // 0xE6 puts "ae" first.
        pesi.push_back({Lettere + char32_t(due[0]), m});
        pesi.push_back({Lettere + char32_t(due[1]), 0});
        return;
    }
    if (base == 'T') {
        pesi.push_back({Lettere + 'z' + 1, 0});
        return;
    }
    if (base != '*') {
        pesi.push_back({Lettere + char32_t(base), m});
        return;
    }
    // Other alphabets after the Latin one; everything else (blanks, punctuation,
    // symbols, general punctuation, CJK punctuation, stray bytes) before the digits.
    bool lettera = m >= 0x180 && !(m >= 0x2B0 && m < 0x370) && !(m >= 0x2000 && m < 0x2C00) &&
                   !(m >= 0x3000 && m < 0x3040) && !(m >= 0xD800 && m < 0xE000);
    pesi.push_back({(lettera ? AltreLettere : Segni) + m, 0});
}

// Gives one weight per character and two for a two-letter one, so the length test in
// ConfrontaAlfabetico counts weights, not characters.
std::vector<Peso> PesiAlfabetici(std::string_view s) {
    std::vector<Peso> pesi;
    pesi.reserve(s.size());
    for (char32_t c : Decodifica(s)) AggiungiPesi(c, pesi);
    return pesi;
}

template <typename F>
std::string Mappa(std::string_view s, F f) {
    std::string out;
    out.reserve(s.size());
    if (Ascii(s)) {
        // Both mappings send ASCII to ASCII, so narrowing back to char loses nothing.
        for (char c : s) out.push_back(char(f(char32_t(c))));
        return out;
    }
    for (char32_t c : Decodifica(s)) Codifica(f(c), out);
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
    // Upper-cases both whole texts; 0xDF has no capital here, so "ß" never equals "SS".
    return Maiuscolo(a) == Maiuscolo(b);
}

// Compares upper-cased code points one by one, and a shorter prefix comes first: "abc" vs "ABD"
// gives -1, "ab" vs "abc" gives -1.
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

int ConfrontaAlfabetico(std::string_view a, std::string_view b) {
    // Places decide over the whole text before any accent: "resume" and "résumé" tie on places and
    // lengths, then 0 < 0xE9 at the second character puts "resume" first.
    std::vector<Peso> x = PesiAlfabetici(a), y = PesiAlfabetici(b);
    std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i)
        if (x[i].posto != y[i].posto) return x[i].posto < y[i].posto ? -1 : 1;
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    for (std::size_t i = 0; i < n; ++i)
        if (x[i].accento != y[i].accento) return x[i].accento < y[i].accento ? -1 : 1;
    return 0;
}

void CaratteriMinuscoli(std::string_view s, std::u32string& out) {
    // Cleared first, so out holds only this text's code points; stray bytes stay as U+DC80 to
    // U+DCFF.
    out.clear();
    if (Ascii(s)) {
        for (char c : s) out.push_back(InMinuscolo(char32_t(c)));
        return;
    }
    for (char32_t c : Decodifica(s)) out.push_back(InMinuscolo(c));
}

std::size_t Lunghezza(std::string_view s) {
    if (Ascii(s)) return s.size();
    // Each stray byte counts as one character: "\xFFa" has length 2.
    return Decodifica(s).size();
}

std::string Sinistra(std::string_view s, long n) {
    // n counts characters; a negative n raises, and an n past the end gives the whole text.
    if (n < 0) Solleva(ErrChiamataNonValida);
    if (Ascii(s)) return std::string(s.substr(0, std::size_t(n)));
    auto cps = Decodifica(s);
    return Codifica(cps, 0, std::size_t(n));
}

std::string Accorciato(std::string_view s, std::size_t massimo) {
    // Cheap for the common short text; the characters are counted only when the
    // bytes could exceed the limit.
    if (s.size() <= massimo || Lunghezza(s) <= massimo) return std::string(s);
    // The result has massimo characters plus the ellipsis: "abcdef" with 3 gives "abc…".
    return Sinistra(s, static_cast<long>(massimo)) + "\u2026";
}

std::string Destra(std::string_view s, long n) {
    if (n < 0) Solleva(ErrChiamataNonValida);
    // An n larger than the length gives the whole text.
    if (Ascii(s)) return std::string(s.substr(s.size() - std::min(s.size(), std::size_t(n))));
    auto cps = Decodifica(s);
    return Codifica(cps, cps.size() - std::min(cps.size(), std::size_t(n)), cps.size());
}

// inizio is 1-based and a negative n means "to the end": Medio("abcdef", 2, 3) is "bcd"; an inizio
// past the end gives empty text.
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

// Returns a 1-based character position, or 0 when nothing is found; the match is exact and
// case-sensitive. An empty cercato is found at inizio, unless inizio lies past the end.
long Posizione(std::string_view s, std::string_view cercato, long inizio) {
    if (inizio < 1) Solleva(ErrChiamataNonValida);
    if (Ascii(s)) {
        if (std::size_t(inizio) > s.size()) return 0;
        // Correct whatever cercato holds: a byte of 0x80 or above in it can match nothing in an
        // ASCII s.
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
    // Only the space character is removed; tabs and other blanks stay, and all-space text gives
    // empty text.
    std::size_t a = s.find_first_not_of(' ');
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a));
}

std::string TogliSpaziDestra(std::string_view s) {
    std::size_t b = s.find_last_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(0, b + 1));
}

std::string TogliSpazi(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a, s.find_last_not_of(' ') + 1 - a));
}

// Both CR LF and a lone CR become LF: "a\r\n\rb" gives "a\n\nb".
std::string FineRigaLF(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r') {
            out += s[i];
        } else {
            out += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        }
    }
    return out;
}

std::string TestoStampabile(std::string_view testo, Righe righe) {
    const bool aRighe = righe == Righe::Mantenute;
    // Kept in a named variable because testo views it from the next line on.
    const std::string lf = aRighe ? FineRigaLF(testo) : std::string();
    if (aRighe) testo = lf;
    std::string out;
    out.reserve(testo.size());
    for (std::size_t i = 0; i < testo.size();) {
        const CarattereUtf8 c = LeggiCarattere(testo, i);
        // C0 controls, DEL and C1 controls all count as control characters here.
        const bool controllo = c.codice < 0x20 || (c.codice >= 0x7F && c.codice < 0xA0);
        if (c.valido && (!controllo || (aRighe && (c.codice == '\n' || c.codice == '\t')))) {
            out.append(testo.substr(i, c.lunghezza));
        } else {
            static constexpr char Cifre[] = "0123456789ABCDEF";
            // Escapes every byte of a broken run as \xHH; a valid C1 control such as C2 85 comes
            // out as \xC2\x85.
            for (std::size_t k = 0; k < c.lunghezza; ++k) {
                const auto b = static_cast<unsigned char>(testo[i + k]);
                out += "\\x";
                out += Cifre[b >> 4];
                out += Cifre[b & 0xF];
            }
        }
        i += c.lunghezza;
    }
    return out;
}

std::string Sostituisci(std::string_view s, std::string_view da, std::string_view a) {
    // An empty da is returned unchanged; otherwise the search would never advance.
    if (da.empty()) return std::string(s);
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    for (;;) {
        std::size_t p = s.find(da, i);
        if (p == std::string_view::npos) break;
        out.append(s.substr(i, p - i));
        out.append(a);
        // The search resumes after the replaced text, so matches never overlap and the replacement
        // is not searched again: "aaa" with "aa" → "b" gives "ba".
        i = p + da.size();
    }
    out.append(s.substr(i));
    return out;
}

void AggiungiCarattere(std::string& out, char32_t cp) { Codifica(cp, out); }

// Requires i < s.size(). On failure the length is the number of bytes read before the offending
// one, and always at least 1, so a caller that advances by it re-reads the bad byte as a new lead:
// E2 41 gives a one-byte failure, and 41 is then read as 'A'.
CarattereUtf8 LeggiCarattere(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return {c, 1, true};
    // The length of the sequence and the range of its second byte, which rules
    // out overlong forms, surrogate halves and codes beyond U+10FFFF.
    std::size_t n = 0;
    unsigned char basso = 0x80, alto = 0xBF;
    // The second-byte limits reject overlong forms (E0, F0), surrogate halves (ED) and codes above
    // U+10FFFF (F4).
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

// Empty text is valid.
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

// Each broken run becomes one U+FFFD: "\xE2\x82" at the end of the text gives a single replacement
// character.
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
