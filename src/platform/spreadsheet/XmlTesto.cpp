#include "platform/spreadsheet/XmlTesto.h"

#include <cstring>

#include <charconv>

#include <cctype>
#include <cstdio>

namespace spreadsheet::dettaglio {

namespace {

bool Esadecimale(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// "_xHHHH_" at position i.
bool EscapeA(std::string_view t, std::size_t i) {
    if (i + 7 > t.size() || t[i] != '_' || t[i + 1] != 'x' || t[i + 6] != '_') return false;
    for (std::size_t k = i + 2; k < i + 6; ++k)
        if (!Esadecimale(t[k])) return false;
    return true;
}

void AggiungiCodice(std::string& out, unsigned codice) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "_x%04X_", codice);
    out += buf;
}

void Utf8(std::string& out, unsigned cp) {
    if (cp < 0x80) out.push_back(char(cp));
    else if (cp < 0x800) { out.push_back(char(0xC0 | (cp >> 6))); out.push_back(char(0x80 | (cp & 0x3F))); }
    else {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

} // namespace

void AggiungiTestoXml(std::string& out, std::string_view testo) {
    for (std::size_t i = 0; i < testo.size(); ++i) {
        char c = testo[i];
        unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '_':
            if (EscapeA(testo, i)) AggiungiCodice(out, '_');
            else out += c;
            break;
        default:
            if (u < 0x20 && c != '\t' && c != '\n') AggiungiCodice(out, u);
            else out += c;
        }
    }
}

std::string DecodificaTestoXml(std::string_view testo) {
    if (testo.find("_x") == std::string_view::npos) return std::string(testo);
    std::string out;
    out.reserve(testo.size());
    for (std::size_t i = 0; i < testo.size();) {
        if (EscapeA(testo, i)) {
            unsigned cp = unsigned(std::stoul(std::string(testo.substr(i + 2, 4)), nullptr, 16));
            Utf8(out, cp);
            i += 7;
        } else {
            out += testo[i++];
        }
    }
    return out;
}

void AggiungiNumeroXml(std::string& out, double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

std::string NumeroXml(double v) {
    std::string s;
    AggiungiNumeroXml(s, v);
    return s;
}

bool LeggiNumeroXml(const char* testo, double& v) {
    const std::size_t n = std::strlen(testo);
    auto r = std::from_chars(testo, testo + n, v);
    return r.ec == std::errc() && r.ptr == testo + n;
}

} // namespace spreadsheet::dettaglio
