#pragma once
// The expression evaluator: numbers with a decimal point or comma, + - * / ^,
// brackets and 43 named functions and constants. A text is split by recursive
// splitting: a sum is split at its top-level + and -, each term at its top-level *
// and /, and each factor is read as an optional sign, a primary (number, bracket
// or function call) and an optional power. The split is kept as a form
// (FormaEspressione) and the form is evaluated; the text entry splits its text
// anew on every evaluation, and a caller that evaluates one text many times can
// keep the form instead.
//
// Malformed text never raises: the evaluation ends with an error code and a value
// in which every failing piece counted as 0. Codes are assigned, never added up;
// the last one set wins:
//    2  wrong syntax (empty factor, unknown name, text left over after a factor)
//    4  wrong sign or bracket placement (a factor followed by something else than ^)
//    8  wrong bracket placement (a ")" without its "(", a "(" never closed)
//   16  arithmetic failure (division by zero, overflow, a function out of its domain)
// What does raise to the caller: an overflow when the outermost sum adds its
// terms, and an expression longer than 32767 characters (both error 6).
//
// Brackets and function arguments may nest at most ProfonditaMassima deep; a
// deeper piece fails like an arithmetic failure (code 16, counted as 0).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The value of the last Evaluate, on whichever instance it ran.
extern double RisultatoValutazione;

// A cleaned text (as Evaluator::Expression stores it) split once into its sums,
// products, factors and primaries, each with the codes its reading sets, so that
// evaluating the form does exactly what evaluating the text does: the same
// values, the same codes set at the same moments, the same failures.
//
// A text may hold placeholders (the character Segnaposto) that stand for a number
// given at each evaluation, as if its text stood there. That holds only where the
// number's text, whatever its form ("0,5", or "(-0,5)" and "(1*10^(-06))" in
// brackets), would be read as one primary of its own; Pulita tells whether every
// placeholder of the text is read so.
class FormaEspressione {
public:
    static constexpr char Segnaposto = '\x01';
    static constexpr int ProfonditaMassima = 256;

    // Splits the text. Without segnaposto the character Segnaposto is an ordinary
    // character. A piece nested deeper than ProfonditaMassima is not split: it
    // fails when it is evaluated, as the text does.
    void Compila(std::string_view testo, bool segnaposto = false);
    bool Pulita() const { return pulita_; }
    // The value with every placeholder worth x; the error code in errore. Raises
    // the overflow of the outermost sum. A number whose text is written in
    // brackets (traParentesi: a negative number, or one in exponent form) is read
    // as a bracket is: once a code is set, it counts as 0.
    double Valuta(double x, int32_t& errore, bool traParentesi = false) const;

private:
    // The parts of the form.
    enum class TipoPrimario : uint8_t { Numero, Segnaposto, Parentesi, Funzione, FunzioneSenzaParentesi };
    struct Primario {
        TipoPrimario tipo = TipoPrimario::Numero;
        bool codice1 = false;   // number: ended by a second decimal separator
        bool overflow = false;  // number: too large for a double
        bool errore8 = false;   // bracket or call: its "(" is never closed
        int16_t funzione = -1;  // call: the named function, -1 for a name not in the table
        int32_t somma = -1;     // bracket or call: the sum inside
        double valore = 0.0;    // number
    };
    struct Fattore {
        char operatore = '+';   // the operator the factor begins with, "+" when none
        bool negativo = false;
        bool potenza = false;   // something follows the base: c2 and an exponent
        char carattere = '^';   // what stands in place of the "^"
        bool resto = false;     // text left over after the exponent
        Primario base, esponente;
    };
    struct Gruppo {             // a sum of products or a product of factors
        int32_t primo = 0, numero = 0;
        bool errore8 = false;   // a ")" without its "(" met while splitting
        bool troppoProfonda = false;
    };

    class Lettura;
    friend class Lettura;
    class Valutazione;

    std::vector<Gruppo> somme_, prodotti_;
    std::vector<int32_t> partiSomme_;
    std::vector<Fattore> fattori_;
    bool pulita_ = true;
};

class Evaluator {
public:
    static constexpr int ProfonditaMassima = FormaEspressione::ProfonditaMassima;

    // Stores the text with every blank removed, in upper case and with every "."
    // turned into "," (the comma is the decimal separator inside); evaluates nothing.
    void Expression(const std::string& NewExpr);
    const std::string& Expression() const { return espressione_; }
    // The error code of the last evaluation.
    int32_t Error() const { return errore_; }
    // Evaluates the stored expression now (so reading it twice evaluates twice).
    double Result();
    // True when the last evaluation ended without an error code.
    bool Assigned() const { return assegnato_; }
    // Sets Expression, reads Result, shows the result or the error in a box unless
    // Silent, and leaves the value in RisultatoValutazione also when a code is set.
    double Evaluate(const std::string& Expressn, bool Silent);
    // Every occurrence of StrToReplace replaced by StrToInsert, searching again from
    // the front after each replacement, so that a replacement that forms a new
    // occurrence with its neighbours is replaced too ("aabb", "ab", "" gives "").
    // An empty StrToReplace, or one equal to StrToInsert, gives "".
    std::string ReplaceText(const std::string& SourceText, const std::string& StrToReplace,
                            const std::string& StrToInsert) const;

private:
    std::string RemoveSpaces(const std::string& testo) const;

    std::string espressione_;
    int32_t errore_ = 0;
    double risultato_ = 0.0;
    bool assegnato_ = false;
    FormaEspressione forma_;
};
