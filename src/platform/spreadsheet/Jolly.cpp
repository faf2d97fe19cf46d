#include "platform/spreadsheet/Jolly.h"

#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Modello.h"

namespace spreadsheet::formule {

namespace {

// Elements of a pattern beyond every character code.
constexpr char32_t Uno = 0xFFFFFFFE;    // "?"
constexpr char32_t Serie = 0xFFFFFFFF;  // "*"

} // namespace

bool ConJolly(std::string_view testo) { return testo.find_first_of("*?~") != std::string_view::npos; }

ModelloJolly::ModelloJolly(std::string_view modello) {
    std::u32string caratteri;
    runtime::CaratteriMinuscoli(modello, caratteri);
    for (std::size_t i = 0; i < caratteri.size(); ++i) {
        const char32_t c = caratteri[i];
        if (c == U'*') {
            conSerie_ = true;
            if (elementi_.empty() || elementi_.back() != Serie) elementi_.push_back(Serie);
            continue;
        }
        ++caratteri_;
        if (c == U'?') elementi_.push_back(Uno);
        else if (c == U'~' && i + 1 < caratteri.size()) elementi_.push_back(caratteri[++i]);
        else elementi_.push_back(c);
    }
}

bool ModelloJolly::Corrisponde(std::string_view testo) {
    // A character takes one byte at least: a text too short is told by its bytes.
    if (testo.size() < caratteri_) return false;
    runtime::CaratteriMinuscoli(testo, testo_);
    const std::u32string& t = testo_;
    const std::u32string& p = elementi_;
    if (conSerie_ ? t.size() < caratteri_ : t.size() != caratteri_) return false;
    // The last "*" met, and where in the text the walk after it started: a
    // mismatch starts that walk again one character further on.
    std::size_t i = 0, j = 0, dopoSerie = std::u32string::npos, ripresa = 0;
    while (i < t.size()) {
        if (j < p.size() && p[j] == Serie) {
            dopoSerie = ++j;
            ripresa = i;
        } else if (j < p.size() && (p[j] == Uno || p[j] == t[i])) {
            ++i;
            ++j;
        } else if (dopoSerie != std::u32string::npos) {
            j = dopoSerie;
            i = ++ripresa;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == Serie) ++j;
    return j == p.size();
}

std::optional<uint64_t> PrimoTestoCorrispondente(const dettaglio::Foglio& foglio, const Rettangolo& r,
                                                 std::string_view modello) {
    ModelloJolly jolly(modello);
    std::optional<uint64_t> trovata;
    foglio.PerOgniCellaFinche(r, [&](dettaglio::Chiave k, const Valore& v, const dettaglio::Stile&, const Formula*) {
        if (!v.IsTesto() || !jolly.Corrisponde(v.Testo())) return true;
        trovata = k;
        return false;
    });
    return trovata;
}

} // namespace spreadsheet::formule
