// Reading a cleaned text into the form of its evaluation, and evaluating the
// form. The reading routines follow the text exactly as the evaluation reads it
// piece by piece: where reading a piece sets a code, the form records the code in
// that piece, and what a piece leaves of the text is what the next piece reads.
// The evaluation then meets the pieces in the order of the text and sets each
// recorded code when it reaches its piece, so that a code set earlier stops the
// later pieces as it stops them on the text.
#include <algorithm>
#include <charconv>
#include <exception>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "numeric/Evaluator.h"

#include "numeric/modSplines.h"
#include "platform/os/Orologio.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Casuale.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"

namespace {

constexpr std::size_t Nessuna = std::string_view::npos;

bool Cifra(char c) { return c >= '0' && c <= '9'; }

enum class Funzione : int16_t {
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

// A run of digits with at most one "." read as a decimal number, correctly
// rounded. A run too large for a double overflows; one too small reads 0.
double LeggiCifre(std::string_view cifre, bool& overflow) {
    double valore = 0.0;
    const auto letto = std::from_chars(cifre.data(), cifre.data() + cifre.size(), valore);
    if (letto.ec == std::errc::result_out_of_range) {
        // Without an exponent only a run below 1 can be too small.
        const std::string_view intera = cifre.substr(0, cifre.find('.'));
        if (intera.find_first_not_of('0') != Nessuna) overflow = true;
        return 0.0;
    }
    return valore;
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

class FormaEspressione::Lettura {
public:
    Lettura(FormaEspressione& forma, bool segnaposto) : f_(forma), segnaposto_(segnaposto) {}

    int contati = 0;  // placeholders read as numbers of their own

    // A sum entered while `attive` sums are being evaluated.
    int32_t Somma(std::string_view testo, int attive) {
        const auto indice = static_cast<int32_t>(f_.somme_.size());
        f_.somme_.emplace_back();
        Gruppo g;
        // The evaluation refuses a sum nested this deep before looking at it.
        if (attive > ProfonditaMassima) {
            g.troppoProfonda = true;
            f_.somme_[static_cast<std::size_t>(indice)] = g;
            return indice;
        }
        std::vector<Gruppo> prodotti;
        for (std::string_view parte : Dividi(testo, '+', '-', g.errore8)) prodotti.push_back(Prodotto(parte, attive + 1));
        g.primo = static_cast<int32_t>(f_.prodotti_.size());
        g.numero = static_cast<int32_t>(prodotti.size());
        f_.prodotti_.insert(f_.prodotti_.end(), prodotti.begin(), prodotti.end());
        f_.somme_[static_cast<std::size_t>(indice)] = g;
        return indice;
    }

private:
    Gruppo Prodotto(std::string_view testo, int attive) {
        Gruppo g;
        std::vector<Fattore> fattori;
        for (std::string_view parte : Dividi(testo, '*', '/', g.errore8)) fattori.push_back(LeggiFattore(parte, attive));
        g.primo = static_cast<int32_t>(f_.fattori_.size());
        g.numero = static_cast<int32_t>(fattori.size());
        f_.fattori_.insert(f_.fattori_.end(), fattori.begin(), fattori.end());
        return g;
    }

    // The pieces of a text split at its top-level op1 and op2, each from its
    // operator on; a ")" without its "(" ends the splitting there.
    std::vector<std::string_view> Dividi(std::string_view testo, char op1, char op2, bool& errore8) {
        std::vector<std::string_view> parti;
        std::string_view resto = testo;
        for (std::size_t p; (p = TrovaOperatore(resto, op1, op2, errore8)) != Nessuna;) {
            parti.push_back(resto.substr(0, p));
            resto.remove_prefix(p);
        }
        parti.push_back(resto);
        return parti;
    }

    static std::size_t TrovaOperatore(std::string_view testo, char op1, char op2, bool& errore8) {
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
                    errore8 = true;
                    return Nessuna;
                }
            }
        }
        return Nessuna;
    }

    bool InizioNumero(char c) const { return Cifra(c) || (segnaposto_ && c == Segnaposto); }

    Fattore LeggiFattore(std::string_view testo, int attive) {
        Fattore f;
        std::string_view s = testo;
        const char c = s.empty() ? '\0' : s.front();
        if (InizioNumero(c)) {
            f.base = Numero(s, attive);
        } else if (c == '-') {
            f.negativo = true;
            s.remove_prefix(1);
            f.base = LeggiPrimario(s, attive);
        } else if (c == '+' || c == '*' || c == '/') {
            f.operatore = c;
            s.remove_prefix(1);
            f.base = LeggiPrimario(s, attive);
        } else if (c == '(') {
            f.base = Parentesi(s, attive);
        } else {
            f.base = Funzione(s, attive);
        }
        if (!s.empty()) {
            // The exponent is read whatever stands in place of the "^".
            f.potenza = true;
            f.carattere = s.front();
            s.remove_prefix(1);
            f.esponente = LeggiPrimario(s, attive);
        }
        f.resto = !s.empty();
        return f;
    }

    // The primary after a sign or a "^": a bracket, a number or a function call.
    Primario LeggiPrimario(std::string_view& s, int attive) {
        const char c = s.empty() ? '\0' : s.front();
        if (c == '(') return Parentesi(s, attive);
        if (InizioNumero(c)) return Numero(s, attive);
        return Funzione(s, attive);
    }

    // Digits and at most one comma; a second comma ends the number with code 1.
    Primario Numero(std::string_view& s, int attive) {
        Primario p;
        if (segnaposto_ && s.front() == Segnaposto) {
            p.tipo = TipoPrimario::Segnaposto;
            s.remove_prefix(1);
            ++contati;
            // A number's text that would run on into the next characters, or a
            // bracketed one (two sums deeper) that could nest too deep, is not a
            // number of its own.
            if ((!s.empty() && (Cifra(s.front()) || s.front() == ',')) || attive + 2 > ProfonditaMassima)
                f_.pulita_ = false;
            return p;
        }
        std::string cifre;
        std::size_t i = 0;
        bool virgola = false;
        for (; i < s.size(); ++i) {
            const char c = s[i];
            if (Cifra(c)) {
                cifre.push_back(c);
            } else if (c == ',' && !virgola) {
                virgola = true;
                cifre.push_back('.');
            } else {
                if (c == ',') p.codice1 = true;
                break;
            }
        }
        s.remove_prefix(i);
        p.valore = LeggiCifre(cifre, p.overflow);
        return p;
    }

    // The text inside the bracket that s starts with, s then after it; when the
    // bracket is never closed, code 8, nothing inside, and s as it was.
    static std::string_view EstraiParentesi(std::string_view& s, bool& errore8) {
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
        errore8 = true;
        return {};
    }

    Primario Parentesi(std::string_view& s, int attive) {
        Primario p;
        p.tipo = TipoPrimario::Parentesi;
        const std::string_view dentro = EstraiParentesi(s, p.errore8);
        p.somma = Somma(dentro, attive);
        return p;
    }

    // A name and its bracketed argument. The name runs to the first "("; without
    // one the call fails with code 2 and leaves s as it was.
    Primario Funzione(std::string_view& s, int attive) {
        Primario p;
        const std::size_t aperta = s.find('(');
        // A placeholder in the name (or in a text without "(") reads differently
        // when the number's text is bracketed.
        if (segnaposto_ && s.substr(0, aperta).find(Segnaposto) != Nessuna) f_.pulita_ = false;
        if (aperta == Nessuna) {
            p.tipo = TipoPrimario::FunzioneSenzaParentesi;
            return p;
        }
        p.tipo = TipoPrimario::Funzione;
        const std::string_view nome = s.substr(0, aperta);
        s.remove_prefix(aperta);
        const std::string_view argomento = EstraiParentesi(s, p.errore8);
        // A call whose bracket is never closed gives 0 without reading its argument.
        if (p.errore8) return p;
        const auto& tabella = TabellaFunzioni();
        const auto trovata = tabella.find(nome);
        p.funzione = trovata == tabella.end() ? int16_t(-1) : static_cast<int16_t>(trovata->second);
        p.somma = Somma(argomento, attive);
        return p;
    }

    FormaEspressione& f_;
    const bool segnaposto_;
};

void FormaEspressione::Compila(std::string_view testo, bool segnaposto) {
    somme_.clear();
    prodotti_.clear();
    fattori_.clear();
    pulita_ = true;
    Lettura lettura(*this, segnaposto);
    lettura.Somma(testo, 0);
    // A placeholder that no number took was read as part of something else.
    if (segnaposto && lettura.contati != std::count(testo.begin(), testo.end(), Segnaposto)) pulita_ = false;
}

// One evaluation of a form: the error code and the value of the placeholders.
class FormaEspressione::Valutazione {
public:
    Valutazione(const FormaEspressione& forma, double x, bool traParentesi, int32_t& errore)
        : f_(forma), x_(x), traParentesi_(traParentesi), errore_(errore) {}

    double Somma(int32_t indice) {
        const Gruppo& g = f_.somme_[static_cast<std::size_t>(indice)];
        if (g.troppoProfonda) runtime::Solleva(ErrSpazioStackEsaurito, "Out of stack space");
        if (g.errore8) errore_ = 8;
        double somma = 0.0;
        for (int32_t i = g.primo; i < g.primo + g.numero; ++i)
            somma = runtime::Somma(somma, Prodotto(f_.prodotti_[static_cast<std::size_t>(i)]));
        return somma;
    }

private:
    static constexpr int ErrSpazioStackEsaurito = 28;

    double Prodotto(const Gruppo& g) {
        if (errore_ != 0) return 0.0;
        try {
            if (g.errore8) errore_ = 8;
            double accumulatore = 0.0;
            // One operator for the whole product: a factor skipped after an error
            // leaves the previous factor's operator in force.
            char operatore = 0;
            for (int32_t i = g.primo; i < g.primo + g.numero; ++i) {
                const double v = Fattore(f_.fattori_[static_cast<std::size_t>(i)], operatore);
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

    double Fattore(const FormaEspressione::Fattore& f, char& operatore) {
        if (errore_ != 0) return 0.0;
        operatore = f.operatore;
        const double base = Primario(f.base);
        double valore = base;
        if (f.potenza) {
            const double esponente = Primario(f.esponente);
            if (f.carattere == '^') {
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
        if (f.resto) errore_ = 2;
        // The sign applies after the power: -2^2 is -4.
        return f.negativo ? -valore : valore;
    }

    double Primario(const FormaEspressione::Primario& p) {
        switch (p.tipo) {
        case TipoPrimario::Numero:
            if (p.codice1) errore_ = 1;
            if (p.overflow) runtime::Solleva(runtime::ErrOverflow);
            return p.valore;
        case TipoPrimario::Segnaposto:
            // A bracket's sum adds nothing once a code is set.
            return traParentesi_ && errore_ != 0 ? 0.0 : x_;
        case TipoPrimario::Parentesi:
            if (p.errore8) errore_ = 8;
            return Somma(p.somma);
        case TipoPrimario::FunzioneSenzaParentesi:
            errore_ = 2;
            return 0.0;
        case TipoPrimario::Funzione:
            if (p.errore8) errore_ = 8;
            if (errore_ != 0) return 0.0;
            try {
                // The argument is evaluated for every name, the constants included,
                // and an error code it sets does not stop the function.
                const double x = Somma(p.somma);
                if (p.funzione < 0) {
                    errore_ = 2;
                    return 0.0;
                }
                return ValoreFunzione(static_cast<Funzione>(p.funzione), x);
            } catch (const std::exception&) {
                errore_ = 16;
                return 0.0;
            }
        }
        return 0.0;
    }

    const FormaEspressione& f_;
    const double x_;
    const bool traParentesi_;
    int32_t& errore_;
};

double FormaEspressione::Valuta(double x, int32_t& errore, bool traParentesi) const {
    errore = 0;
    Valutazione valutazione(*this, x, traParentesi, errore);
    return valutazione.Somma(0);
}
