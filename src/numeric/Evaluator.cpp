// The evaluator's own entry: the text cleaned and stored, split into its form and
// evaluated at every reading of Result.
#include "numeric/Evaluator.h"

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"

double RisultatoValutazione = 0.0;

namespace {

// Character positions are 16-bit counters: a longer text overflows.
constexpr std::size_t LunghezzaMassima = 32767;

} // namespace

void Evaluator::Expression(const std::string& NewExpr) {
    espressione_ = ReplaceText(runtime::Maiuscolo(RemoveSpaces(NewExpr)), ".", ",");
}

double Evaluator::Result() {
    errore_ = 0;
    if (espressione_.size() > LunghezzaMassima && runtime::Lunghezza(espressione_) > LunghezzaMassima)
        runtime::Solleva(runtime::ErrOverflow);
    forma_.Compila(espressione_);
    const double valore = forma_.Valuta(0.0, errore_);
    risultato_ = valore;
    assegnato_ = errore_ == 0;
    return valore;
}

double Evaluator::Evaluate(const std::string& Expressn, bool Silent) {
    Expression(Expressn);
    const double valore = Result();
    if (!Silent) {
        switch (errore_) {
        case 0:
            ui::MsgBox("Result: " + runtime::FormaGenerale(valore), ui::vbOKOnly | ui::vbExclamation, "Eval Result");
            break;
        case 1:
            ui::MsgBox("Error: Wrong decimal separator placement!", ui::vbOKOnly | ui::vbCritical, "Eval Error");
            break;
        case 2: ui::MsgBox("Error: Wrong syntax!", ui::vbOKOnly | ui::vbCritical, "Eval Error"); break;
        case 4:
            ui::MsgBox("Error: Wrong sign or bracket placement!", ui::vbOKOnly | ui::vbCritical, "Eval Error");
            break;
        case 8: ui::MsgBox("Error: Wrong bracket placement!", ui::vbOKOnly | ui::vbCritical, "Eval Error"); break;
        default: break;
        }
    }
    RisultatoValutazione = valore;
    return risultato_;
}

std::string Evaluator::ReplaceText(const std::string& SourceText, const std::string& StrToReplace,
                                   const std::string& StrToInsert) const {
    if (StrToReplace == StrToInsert || StrToReplace.empty()) return "";
    const std::size_t L = StrToReplace.size();
    std::string risultato;
    risultato.reserve(SourceText.size());
    // One pass from left to right finds what searching again from the front finds
    // when no replacement can form a new occurrence: a single character replaced
    // by a text without it. And when the inserted text holds StrToReplace,
    // searching again from the front would find it for ever: one pass instead.
    if ((L == 1 && StrToInsert.find(StrToReplace[0]) == std::string::npos) ||
        StrToInsert.find(StrToReplace) != std::string::npos) {
        std::size_t da = 0;
        for (std::size_t p; (p = SourceText.find(StrToReplace, da)) != std::string::npos; da = p + L) {
            risultato.append(SourceText, da, p - da);
            risultato += StrToInsert;
        }
        risultato.append(SourceText, da);
        return risultato;
    }
    // Searching again from the front after each replacement finds the occurrence
    // that ends first in the new text. Reading the text one character at a time and
    // replacing as soon as the text read ends with StrToReplace finds the same
    // occurrences in the same order; the inserted text goes back in front of what
    // is still to be read, so that it meets its neighbours again.
    std::string daLeggere(SourceText.rbegin(), SourceText.rend());
    while (!daLeggere.empty()) {
        risultato.push_back(daLeggere.back());
        daLeggere.pop_back();
        if (risultato.size() >= L && risultato.compare(risultato.size() - L, L, StrToReplace) == 0) {
            risultato.resize(risultato.size() - L);
            daLeggere.append(StrToInsert.rbegin(), StrToInsert.rend());
        }
    }
    return risultato;
}

std::string Evaluator::RemoveSpaces(const std::string& testo) const { return ReplaceText(testo, " ", ""); }
