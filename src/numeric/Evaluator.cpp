#include "numeric/Evaluator.h"

#include <array>
#include <exception>
#include <unordered_map>
#include <vector>

#include "numeric/modSplines.h"
#include "platform/os/Orologio.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Casuale.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Utente.h"

double RisultatoValutazione = 0.0;

namespace {

constexpr std::size_t Nessuna = std::string_view::npos;
// Character positions are 16-bit counters: a longer text overflows.
constexpr std::size_t LunghezzaMassima = 32767;
constexpr int ErrSpazioStackEsaurito = 28;

bool Cifra(char c) { return c >= '0' && c <= '9'; }

enum class Funzione {
    Abs, Atn, Cos, Exp, Fix, Int, Log, Rnd, Sgn, Sin, Sqr, Tan, Sec, Cosec, Cotan,
    ArcSin, ArcCos, ArcSec, ArcCosec, ArcCotan,
    HSin, HCos, HTan, HSec, HCosec, HCotan,
    HArcSin, HArcCos, HArcTan, HArcSec, HArcCosec, HArcCotan,
    Timer, Year, Month, Day, Weekday, Hour, Minute, Second,
    Pi, E, Zero
};

const std::unordered_map<std::string_view, Funzione>& TabellaFunzioni() {
    static const std::unordered_map<std::string_view, Funzione> tabella{
        {"ABS", Funzione::Abs}, {"ATN", Funzione::Atn}, {"COS", Funzione::Cos}, {"EXP", Funzione::Exp},
        {"FIX", Funzione::Fix}, {"INT", Funzione::Int}, {"LOG", Funzione::Log}, {"RND", Funzione::Rnd},
        {"SGN", Funzione::Sgn}, {"SIN", Funzione::Sin}, {"SQR", Funzione::Sqr}, {"TAN", Funzione::Tan},
        {"SEC", Funzione::Sec}, {"COSEC", Funzione::Cosec}, {"COTAN", Funzione::Cotan},
        {"ARCSIN", Funzione::ArcSin}, {"ARCCOS", Funzione::ArcCos}, {"ARCSEC", Funzione::ArcSec},
        {"ARCCOSEC", Funzione::ArcCosec}, {"ARCCOTAN", Funzione::ArcCotan},
        {"HSIN", Funzione::HSin}, {"HCOS", Funzione::HCos}, {"HTAN", Funzione::HTan},
        {"HSEC", Funzione::HSec}, {"HCOSEC", Funzione::HCosec}, {"HCOTAN", Funzione::HCotan},
        {"HARCSIN", Funzione::HArcSin}, {"HARCCOS", Funzione::HArcCos}, {"HARCTAN", Funzione::HArcTan},
        {"HARCSEC", Funzione::HArcSec}, {"HARCCOSEC", Funzione::HArcCosec},
        {"HARCCOTAN", Funzione::HArcCotan},
        {"TIMER", Funzione::Timer}, {"YEAR", Funzione::Year}, {"MONTH", Funzione::Month},
        {"DAY", Funzione::Day}, {"WEEKDAY", Funzione::Weekday}, {"HOUR", Funzione::Hour},
        {"MINUTE", Funzione::Minute}, {"SECOND", Funzione::Second},
        {"PI", Funzione::Pi}, {"E", Funzione::E}, {"ZERO", Funzione::Zero},
    };
    return tabella;
}

// The value of a named function at x; every operation is checked, so a value out
// of the domain raises.
double ValoreFunzione(Funzione f, double x) {
    using namespace runtime;
    const double mezzoPi = Prodotto(2.0, Arcotangente(1.0));
    switch (f) {
    case Funzione::Abs: return ValoreAssoluto(x);
    case Funzione::Atn: return Arcotangente(x);
    case Funzione::Cos: return Coseno(x);
    case Funzione::Exp: return Esponenziale(x);
    case Funzione::Fix: return runtime::Fix(x);
    case Funzione::Int: return runtime::Int(x);
    case Funzione::Log: return Logaritmo(x);
    case Funzione::Rnd: return runtime::Casuale(x);
    case Funzione::Sgn: return Segno(x);
    case Funzione::Sin: return Seno(x);
    case Funzione::Sqr: return RadiceQuadrata(x);
    case Funzione::Tan: return Tangente(x);
    case Funzione::Sec: return Quoziente(1.0, Coseno(x));
    case Funzione::Cosec: return Quoziente(1.0, Seno(x));
    case Funzione::Cotan: return Quoziente(1.0, Tangente(x));
    case Funzione::ArcSin:
        return Arcotangente(Quoziente(x, RadiceQuadrata(Differenza(1.0, Prodotto(x, x)))));
    case Funzione::ArcCos:
        return Somma(Arcotangente(Quoziente(-x, RadiceQuadrata(Differenza(1.0, Prodotto(x, x))))), mezzoPi);
    // The inverse secant, cosecant and cotangent with the principal ranges of
    // ARCCOS and ARCSIN: arcsec x = arccos(1/x), arccosec x = arcsin(1/x),
    // arccotan x = pi/2 - atan x. Outside their domain (|x| <= 1) they fail.
    case Funzione::ArcSec:
        return Somma(Arcotangente(Quoziente(-Segno(x), RadiceQuadrata(Differenza(Prodotto(x, x), 1.0)))), mezzoPi);
    case Funzione::ArcCosec:
        return Arcotangente(Quoziente(Segno(x), RadiceQuadrata(Differenza(Prodotto(x, x), 1.0))));
    case Funzione::ArcCotan: return Differenza(mezzoPi, Arcotangente(x));
    case Funzione::HSin: return modSplines::HypSin(x);
    case Funzione::HCos: return modSplines::HypCos(x);
    case Funzione::HTan:
        return Quoziente(Differenza(Esponenziale(x), Esponenziale(-x)), Somma(Esponenziale(x), Esponenziale(-x)));
    case Funzione::HSec: return Quoziente(2.0, Somma(Esponenziale(x), Esponenziale(-x)));
    case Funzione::HCosec: return Quoziente(2.0, Differenza(Esponenziale(x), Esponenziale(-x)));
    case Funzione::HCotan:
        return Quoziente(Somma(Esponenziale(x), Esponenziale(-x)), Differenza(Esponenziale(x), Esponenziale(-x)));
    case Funzione::HArcSin:
        return Logaritmo(Somma(x, RadiceQuadrata(Somma(Prodotto(x, x), 1.0))));
    case Funzione::HArcCos:
        return Logaritmo(Somma(x, RadiceQuadrata(Differenza(Prodotto(x, x), 1.0))));
    case Funzione::HArcTan:
        return Quoziente(Logaritmo(Quoziente(Somma(1.0, x), Differenza(1.0, x))), 2.0);
    case Funzione::HArcSec:
        return Logaritmo(Quoziente(Somma(RadiceQuadrata(Differenza(1.0, Prodotto(x, x))), 1.0), x));
    case Funzione::HArcCosec:
        return Logaritmo(
            Quoziente(Somma(Prodotto(Segno(x), RadiceQuadrata(Somma(Prodotto(x, x), 1.0))), 1.0), x));
    case Funzione::HArcCotan:
        return Quoziente(Logaritmo(Quoziente(Somma(x, 1.0), Differenza(x, 1.0))), 2.0);
    case Funzione::Timer: return os::OraLocale().secondiDallaMezzanotte;
    case Funzione::Year: return os::OraLocale().locale.tm_year + 1900;
    case Funzione::Month: return os::OraLocale().locale.tm_mon + 1;
    case Funzione::Day: return os::OraLocale().locale.tm_mday;
    case Funzione::Weekday: return os::OraLocale().locale.tm_wday + 1;
    case Funzione::Hour: return os::OraLocale().locale.tm_hour;
    case Funzione::Minute: return os::OraLocale().locale.tm_min;
    case Funzione::Second: return os::OraLocale().locale.tm_sec;
    case Funzione::Pi: return 3.14159265358979;
    case Funzione::E: return 2.71828182845905;
    case Funzione::Zero: return 0.0;
    }
    return 0.0;
}

} // namespace

// The pieces of a split: a handful in place, more on the heap.
class Evaluator::Parti {
public:
    void Aggiungi(std::string_view parte) {
        if (n_ < vicine_.size()) vicine_[n_] = parte;
        else altre_.push_back(parte);
        ++n_;
    }
    std::size_t Numero() const { return n_; }
    std::string_view operator[](std::size_t i) const { return i < vicine_.size() ? vicine_[i] : altre_[i - vicine_.size()]; }

private:
    std::array<std::string_view, 12> vicine_{};
    std::vector<std::string_view> altre_;
    std::size_t n_ = 0;
};

// One level of nested sums; beyond the bound the piece fails as the stack would.
class Evaluator::Livello {
public:
    explicit Livello(int& profondita) : profondita_(profondita) {
        // The outermost sum is level 0: ProfonditaMassima brackets may nest inside it.
        if (profondita_ > ProfonditaMassima) runtime::Solleva(ErrSpazioStackEsaurito, "Out of stack space");
        ++profondita_;
    }
    ~Livello() { --profondita_; }
    Livello(const Livello&) = delete;
    Livello& operator=(const Livello&) = delete;

private:
    int& profondita_;
};

void Evaluator::Expression(const std::string& NewExpr) {
    espressione_ = ReplaceText(runtime::Maiuscolo(RemoveSpaces(NewExpr)), ".", ",");
}

double Evaluator::Result() {
    errore_ = 0;
    if (espressione_.size() > LunghezzaMassima && runtime::Lunghezza(espressione_) > LunghezzaMassima)
        runtime::Solleva(runtime::ErrOverflow);
    const double valore = EvaluateSum(espressione_);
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
    if (StrToInsert.find(StrToReplace) != std::string::npos) {
        // Searching again from the front would find the inserted text for ever:
        // one pass from left to right instead.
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

double Evaluator::EvaluateSum(std::string_view testo) {
    Livello livello(profondita_);
    Parti parti;
    SplitAtOperators(testo, '+', '-', parti);
    double somma = 0.0;
    for (std::size_t i = 0; i < parti.Numero(); ++i) somma = runtime::Somma(somma, EvaluateProduct(parti[i]));
    return somma;
}

void Evaluator::SplitAtOperators(std::string_view testo, char op1, char op2, Parti& parti) {
    std::string_view resto = testo;
    for (std::size_t p; (p = FindOperator(resto, op1, op2)) != Nessuna;) {
        parti.Aggiungi(resto.substr(0, p));
        resto.remove_prefix(p);  // the next part begins with its operator
    }
    parti.Aggiungi(resto);
}

std::size_t Evaluator::FindOperator(std::string_view testo, char op1, char op2) {
    int profondita = 0;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c == op1 || c == op2) {
            // An operator in the first position is the part's own sign.
            if (profondita == 0 && i > 0) return i;
        } else if (c == '(') {
            ++profondita;
        } else if (c == ')') {
            if (--profondita < 0) {
                errore_ = 8;
                return Nessuna;
            }
        }
    }
    return Nessuna;
}

double Evaluator::EvaluateProduct(std::string_view testo) {
    if (errore_ != 0) return 0.0;
    try {
        Parti fattori;
        SplitAtOperators(testo, '*', '/', fattori);
        double accumulatore = 0.0;
        // One operator for the whole product: a factor skipped after an error
        // leaves the previous factor's operator in force.
        char operatore = 0;
        for (std::size_t i = 0; i < fattori.Numero(); ++i) {
            const double v = EvaluateFactor(fattori[i], operatore);
            switch (operatore) {
            case '+': accumulatore = runtime::Somma(accumulatore, v); break;
            case '*': accumulatore = runtime::Prodotto(accumulatore, v); break;
            case '/': accumulatore = runtime::Quoziente(accumulatore, v); break;
            default: break;
            }
        }
        return accumulatore;
    } catch (const std::exception&) {
        errore_ = 16;
        return 0.0;
    }
}

double Evaluator::EvaluateFactor(std::string_view testo, char& operatore) {
    if (errore_ != 0) return 0.0;
    operatore = '+';
    bool negativo = false;
    std::string_view s = testo;
    const char c = s.empty() ? '\0' : s.front();

    double base;
    if (Cifra(c)) {
        base = ParseNumber(s);
    } else if (c == '-') {
        negativo = true;
        s.remove_prefix(1);
        base = LeggiPrimario(s);
    } else if (c == '+' || c == '*' || c == '/') {
        operatore = c;
        s.remove_prefix(1);
        base = LeggiPrimario(s);
    } else if (c == '(') {
        base = EvaluateSum(ExtractBracket(s));
    } else {
        std::string_view nome, argomento;
        SplitFunctionCall(s, nome, argomento);
        base = EvaluateFunction(nome, argomento);
    }

    double valore = base;
    if (!s.empty()) {
        const char c2 = s.front();
        s.remove_prefix(1);
        // The exponent is read whatever stands in place of the "^", and takes no sign.
        const double esponente = LeggiPrimario(s);
        if (c2 == '^') {
            try {
                valore = runtime::Potenza(base, esponente);
            } catch (const std::exception&) {
                errore_ = 16;
                return 0.0;
            }
        } else {
            errore_ = 4;
            valore = 0.0;
        }
    }
    if (!s.empty()) errore_ = 2;
    // The sign applies after the power: -2^2 is -4.
    return negativo ? -valore : valore;
}

double Evaluator::LeggiPrimario(std::string_view& s) {
    const char c = s.empty() ? '\0' : s.front();
    if (c == '(') return EvaluateSum(ExtractBracket(s));
    if (Cifra(c)) return ParseNumber(s);
    std::string_view nome, argomento;
    SplitFunctionCall(s, nome, argomento);
    return EvaluateFunction(nome, argomento);
}

double Evaluator::ParseNumber(std::string_view& s) {
    // Digits and at most one comma; a second comma ends the number.
    std::string numero;
    std::size_t i = 0;
    bool virgola = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (Cifra(c)) {
            numero.push_back(c);
        } else if (c == ',' && !virgola) {
            virgola = true;
            numero.push_back('.');
        } else {
            if (c == ',') errore_ = 1;
            break;
        }
    }
    s.remove_prefix(i);
    return runtime::NumeroIniziale(numero);
}

std::string_view Evaluator::ExtractBracket(std::string_view& s) {
    int profondita = 1;
    for (std::size_t j = 1; j < s.size(); ++j) {
        if (s[j] == '(') {
            ++profondita;
        } else if (s[j] == ')' && --profondita == 0) {
            const std::string_view dentro = s.substr(1, j - 1);
            s.remove_prefix(j + 1);
            return dentro;
        }
    }
    errore_ = 8;
    return {};
}

void Evaluator::SplitFunctionCall(std::string_view& s, std::string_view& nome, std::string_view& argomento) {
    const std::size_t p = s.find('(');
    if (p == Nessuna) {
        errore_ = 2;
        nome = {};
        argomento = {};
        return;
    }
    nome = s.substr(0, p);
    s.remove_prefix(p);
    argomento = ExtractBracket(s);
}

double Evaluator::EvaluateFunction(std::string_view nome, std::string_view argomento) {
    if (errore_ != 0) return 0.0;
    try {
        // The argument is evaluated for every name, the constants included, and an
        // error code it sets does not stop the function.
        const double x = EvaluateSum(argomento);
        const auto& tabella = TabellaFunzioni();
        const auto trovata = tabella.find(nome);
        if (trovata == tabella.end()) {
            errore_ = 2;
            return 0.0;
        }
        return ValoreFunzione(trovata->second, x);
    } catch (const std::exception&) {
        errore_ = 16;
        return 0.0;
    }
}
