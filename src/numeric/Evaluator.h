#pragma once
// The expression evaluator: numbers with a decimal point or comma, + - * / ^,
// brackets and 43 named functions and constants, evaluated straight from the text
// by recursive splitting. A sum is split at its top-level + and -, each term at its
// top-level * and /, and each factor is read as an optional sign, a primary (number,
// bracket or function call) and an optional power.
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

// The value of the last Evaluate, on whichever instance it ran.
extern double RisultatoValutazione;

class Evaluator {
public:
    static constexpr int ProfonditaMassima = 256;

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
    class Parti;
    class Livello;

    std::string RemoveSpaces(const std::string& testo) const;
    double EvaluateSum(std::string_view testo);
    void SplitAtOperators(std::string_view testo, char op1, char op2, Parti& parti);
    double EvaluateProduct(std::string_view testo);
    double EvaluateFactor(std::string_view testo, char& operatore);
    double ParseNumber(std::string_view& s);
    std::size_t FindOperator(std::string_view testo, char op1, char op2);
    std::string_view ExtractBracket(std::string_view& s);
    void SplitFunctionCall(std::string_view& s, std::string_view& nome, std::string_view& argomento);
    double EvaluateFunction(std::string_view nome, std::string_view argomento);
    // The primary after a sign or a "^": a bracket, a number or a function call.
    double LeggiPrimario(std::string_view& s);

    std::string espressione_;
    int32_t errore_ = 0;
    double risultato_ = 0.0;
    bool assegnato_ = false;
    int profondita_ = 0;
};
