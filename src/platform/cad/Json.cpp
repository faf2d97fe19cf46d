/*
 * Writes JSON into testo_ one value at a time, keeping a stack of the open objects and lists. Each
 * value first passes through PrimaDelValore, which adds the comma and the line break or blank for
 * the innermost level. Chiave sets dopoChiave_ so that the next value stays on the key's line.
 * Chiudi pops a level and puts the bracket on its own line only when that level had values and was
 * not one line.
 */
#include "platform/cad/Json.h"

#include <charconv>
#include <cmath>

namespace cad {

namespace {

void Rientro(std::string& s, std::size_t livello) {
    s += '\n';
    s.append(2 * livello, ' ');
}

void Virgolettato(std::string& s, std::string_view t) {
    static const char* esadecimali = "0123456789abcdef";
    s += '"';
    for (unsigned char c : t) {
        switch (c) {
        case '"': s += "\\\""; break;
        case '\\': s += "\\\\"; break;
        case '\n': s += "\\n"; break;
        case '\r': s += "\\r"; break;
        case '\t': s += "\\t"; break;
        default:
            if (c < 0x20) {
                s += "\\u00";
                s += esadecimali[c >> 4];
                s += esadecimali[c & 15];
            } else {
                s += static_cast<char>(c);
            }
        }
    }
    s += '"';
}

} // namespace

// Example: InizioOggetto, Chiave("a"), Numero(1), FineOggetto give {, a line break with two
// blanks, "a": 1, a line break and }. An empty object or list stays {} or [].
void ScrittoreJson::PrimaDelValore() {
    if (dopoChiave_) {
        dopoChiave_ = false;
        return;
    }
    if (livelli_.empty()) return;
    Livello& l = livelli_.back();
    if (!l.vuoto) testo_ += l.inRiga ? ", " : ",";
    l.vuoto = false;
    if (!l.inRiga) Rientro(testo_, livelli_.size());
}

void ScrittoreJson::Chiave(std::string_view chiave) {
    PrimaDelValore();
    Virgolettato(testo_, chiave);
    testo_ += ": ";
    dopoChiave_ = true;
}

void ScrittoreJson::InizioOggetto() {
    PrimaDelValore();
    testo_ += '{';
    livelli_.push_back({true});
}

void ScrittoreJson::InizioLista(bool inRiga) {
    PrimaDelValore();
    testo_ += '[';
    livelli_.push_back({false, true, inRiga});
}

void ScrittoreJson::Chiudi(char c) {
    const bool aCapo = !livelli_.back().vuoto && !livelli_.back().inRiga;
    livelli_.pop_back();
    if (aCapo) Rientro(testo_, livelli_.size());
    testo_ += c;
}

void ScrittoreJson::FineOggetto() { Chiudi('}'); }
void ScrittoreJson::FineLista() { Chiudi(']'); }

void ScrittoreJson::Testo(std::string_view testo) {
    PrimaDelValore();
    Virgolettato(testo_, testo);
}

void ScrittoreJson::Numero(double v) {
    PrimaDelValore();
    if (!std::isfinite(v)) {
        testo_ += "null";
        return;
    }
    char buf[32];
    // to_chars with no format writes the shortest text that reads back as the same double.
    auto [fine, errore] = std::to_chars(buf, buf + sizeof buf, v);
    (void)errore;
    testo_.append(buf, fine);
}

void ScrittoreJson::Intero(int64_t v) {
    PrimaDelValore();
    testo_ += std::to_string(v);
}

void ScrittoreJson::Booleano(bool v) {
    PrimaDelValore();
    testo_ += v ? "true" : "false";
}

void ScrittoreJson::Nullo() {
    PrimaDelValore();
    testo_ += "null";
}

} // namespace cad
