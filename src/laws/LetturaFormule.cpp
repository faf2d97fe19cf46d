// How a reader of the formula pieces hands a piece to the expression evaluator:
// the piece texts are written for CAD systems (blanks, ".5", "1E-05", pi as a
// bare name), which the evaluator reads only once they are made ready.
#include <cctype>
#include <string>

#include "laws/ModLeggi.h"
#include "platform/runtime/Stringhe.h"

namespace ModLeggi {
namespace {

bool Nome(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

} // namespace

std::string PotenzeDiDieci(const std::string& testo) {
    std::string s;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if ((c == 'E' || c == 'e') && !s.empty() && (std::isdigit(static_cast<unsigned char>(s.back())) || s.back() == '.')) {
            // The mantissa must be a number of its own, not the end of a name.
            std::size_t k = s.size();
            while (k > 0 && (std::isdigit(static_cast<unsigned char>(s[k - 1])) || s[k - 1] == '.')) --k;
            const bool numero = k == 0 || !(std::isalpha(static_cast<unsigned char>(s[k - 1])) || s[k - 1] == '_');
            std::size_t j = i + 1;
            if (j < testo.size() && (testo[j] == '+' || testo[j] == '-')) ++j;
            std::size_t cifre = j;
            while (cifre < testo.size() && std::isdigit(static_cast<unsigned char>(testo[cifre]))) ++cifre;
            if (numero && cifre > j) {
                s += "*10^(" + testo.substr(i + 1, cifre - i - 1) + ")";
                i = cifre - 1;
                continue;
            }
        }
        s += c;
    }
    return s;
}

std::string SostituisciNomi(const std::string& testo,
                            const std::function<std::string(const std::string& nome, char seguente)>& cambia) {
    std::string pronto;
    for (std::size_t i = 0; i < testo.size();) {
        if (!Nome(testo[i])) {
            pronto += testo[i++];
            continue;
        }
        std::size_t j = i;
        while (j < testo.size() && Nome(testo[j])) ++j;
        pronto += cambia(testo.substr(i, j - i), j < testo.size() ? testo[j] : '\0');
        i = j;
    }
    return pronto;
}

std::string FormulaPerValutatore(const std::string& testo) {
    const std::string senzaSpazi = PotenzeDiDieci(runtime::Sostituisci(testo, " ", ""));
    std::string pronto;
    for (char c : senzaSpazi) {
        if (c == '.' && (pronto.empty() || !std::isdigit(static_cast<unsigned char>(pronto.back())))) pronto += '0';
        pronto += c;
    }
    // The evaluator reads its constant pi only as a call, "PI(0)".
    return SostituisciNomi(pronto, [](const std::string& nome, char seguente) {
        return seguente != '(' && runtime::Maiuscolo(nome) == "PI" ? std::string("PI(0)") : nome;
    });
}

double ValorePezzo(const std::string& formula, double x) { return ValutaLeggeUtente(FormulaPerValutatore(formula), x); }

} // namespace ModLeggi
