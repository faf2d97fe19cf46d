/*
 * Converts workbook text to and from the content of XML elements and attributes, and numbers to
 * and from their shortest round-trip text. AggiungiTestoXml escapes the markup characters and
 * writes each code point XML cannot carry in the _xHHHH_ form. It also escapes the underscore of
 * any literal _xHHHH_ run, so that DecodificaTestoXml hands that run back unchanged.
 * DecodificaTestoXml undoes only the _xHHHH_ form, joining escaped UTF-16 pairs. The number
 * functions rest on std::to_chars and std::from_chars.
 */
#include "platform/spreadsheet/XmlTesto.h"

#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "platform/runtime/Stringhe.h"

namespace spreadsheet::dettaglio {

namespace {

bool Esadecimale(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// "_xHHHH_" at position i.
bool EscapeA(std::string_view t, std::size_t i) {
    // A match takes seven characters: underscore, 'x', four hex digits and underscore. The length
    // test comes first, so the indexing below stays in bounds.
    if (i + 7 > t.size() || t[i] != '_' || t[i + 1] != 'x' || t[i + 6] != '_') return false;
    for (std::size_t k = i + 2; k < i + 6; ++k)
        if (!Esadecimale(t[k])) return false;
    return true;
}

void AggiungiCodice(std::string& out, unsigned codice) {
    char buf[8];
    // Callers pass at most 0xFFFF, so the text is always seven characters plus the terminator in
    // buf; for example, CR (0x0D) gives "_x000D_".
    std::snprintf(buf, sizeof buf, "_x%04X_", codice);
    out += buf;
}

unsigned Codice(std::string_view t, std::size_t i) {
    unsigned cp = 0;
    // EscapeA has already checked the four hex digits, so the result lies in 0..0xFFFF.
    std::from_chars(t.data() + i + 2, t.data() + i + 6, cp, 16);
    return cp;
}

bool PrimaMeta(unsigned cp) { return cp >= 0xD800 && cp <= 0xDBFF; }
bool SecondaMeta(unsigned cp) { return cp >= 0xDC00 && cp <= 0xDFFF; }

} // namespace

void AggiungiTestoXml(std::string& out, std::string_view testo) {
    for (std::size_t i = 0; i < testo.size();) {
        const char c = testo[i];
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            // Characters beyond ASCII go as they are, but the two that XML cannot
            // hold; an ill-formed sequence (the model never holds one) as U+FFFD.
            const runtime::CarattereUtf8 car = runtime::LeggiCarattere(testo, i);
            if (!car.valido) out += "\xEF\xBF\xBD";
            else if (car.codice == 0xFFFE || car.codice == 0xFFFF) AggiungiCodice(out, car.codice);
            else out.append(testo.substr(i, car.lunghezza));
            i += car.lunghezza;
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '_':
            // A literal "_x0041_" becomes "_x005F_x0041_". Decoding reads "_x005F_" as '_' and
            // then copies "x0041_" as it stands, because that part no longer starts with '_'.
            if (EscapeA(testo, i)) AggiungiCodice(out, '_');
            else out += c;
            break;
        default:
            // Only bytes below 0x20 reach this branch. TAB and LF pass through, while CR goes out
            // as _x000D_.
            if (u < 0x20 && c != '\t' && c != '\n') AggiungiCodice(out, u);
            else out += c;
        }
        ++i;
    }
}

std::string DecodificaTestoXml(std::string_view testo) {
    // Text without "_x" cannot hold an escape, so it is returned as a copy.
    if (testo.find("_x") == std::string_view::npos) return std::string(testo);
    std::string out;
    out.reserve(testo.size());
    for (std::size_t i = 0; i < testo.size();) {
        if (!EscapeA(testo, i)) {
            out += testo[i++];
            continue;
        }
        unsigned cp = Codice(testo, i);
        i += 7;
        // A character beyond U+FFFF comes as its two UTF-16 halves, each escaped.
        if (PrimaMeta(cp) && EscapeA(testo, i) && SecondaMeta(Codice(testo, i))) {
            // For example, _xD83D__xDE00_ gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (Codice(testo, i) - 0xDC00);
            i += 7;
        } else if (PrimaMeta(cp) || SecondaMeta(cp)) {
            cp = 0xFFFD;  // a half alone stands for no character
        }
        runtime::AggiungiCarattere(out, char32_t(cp));
    }
    return out;
}

// std::to_chars without a format writes the shortest text that reads back to the same double. The
// caller must provide 32 bytes at p.
char* ScriviNumeroXml(char* p, double v) { return std::to_chars(p, p + 32, v).ptr; }

void AggiungiNumeroXml(std::string& out, double v) {
    char buf[32];
    out.append(buf, ScriviNumeroXml(buf, v));
}

std::string NumeroXml(double v) {
    std::string s;
    AggiungiNumeroXml(s, v);
    return s;
}

bool LeggiNumeroXml(const char* testo, double& v) {
    const std::size_t n = std::strlen(testo);
    auto r = std::from_chars(testo, testo + n, v);
    // The parse must use the whole string, so a leading space or '+' fails. std::from_chars
    // accepts "inf" and "nan", which is why isfinite is checked as well.
    return r.ec == std::errc() && r.ptr == testo + n && std::isfinite(v);
}

} // namespace spreadsheet::dettaglio
