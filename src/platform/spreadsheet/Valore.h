#pragma once
// The value of a cell, as the automation interface hands it over: Empty, a
// number, a text, a Boolean or an error value. Never a date: a number stays a
// number whatever the cell shows.
//
// Reading a value the way the system's code reads a variant:
//   ComeNumero  Empty 0; a number itself; a text that reads whole as a number
//               (runtime::NumeroDaTesto, else 13); True -1, False 0; an error value 13.
//   ComeTesto   Empty ""; a number in the general form; a text itself; "True" or
//               "False"; an error value 13.
//   ComeIntero  ComeNumero taken to a 16-bit integer (half to even, 6 out of range).
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace spreadsheet {

// Error values of a cell; the numbers are those the automation interface gives
// them (the host's error codes, as a variant of error subtype carries them).
enum class ErroreCella : int {
    Nullo = 2000,    // #NULL!
    Div0 = 2007,     // #DIV/0!
    Valore = 2015,   // #VALUE!
    Rif = 2023,      // #REF!
    Nome = 2029,     // #NAME?
    Num = 2036,      // #NUM!
    NonDisp = 2042   // #N/A
};

// "#DIV/0!" and the others, as a cell shows them.
std::string TestoErrore(ErroreCella e);
// The error value that a cell text names ("#REF!"), if any.
bool ErroreDaTesto(std::string_view testo, ErroreCella* errore);

class Valore {
public:
    enum class Tipo { Vuoto, Numero, Testo, Booleano, Errore };

    Valore() = default;  // Empty
    Valore(double v) : v_(v) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Valore(T v) : v_(static_cast<double>(v)) {}
    Valore(bool b) : v_(b) {}
    // A text is UTF-8, as every text of the system: each ill-formed sequence
    // becomes U+FFFD, the replacement character, so that no cell, formula result
    // or file ever holds one.
    Valore(std::string s) : v_(TestoUtf8(std::move(s))) {}
    Valore(const char* s) : Valore(std::string(s)) {}
    Valore(std::string_view s) : Valore(std::string(s)) {}
    Valore(ErroreCella e) : v_(e) {}

    Tipo TipoValore() const { return static_cast<Tipo>(v_.index()); }
    bool IsEmpty() const { return TipoValore() == Tipo::Vuoto; }
    bool IsError() const { return TipoValore() == Tipo::Errore; }
    bool IsNumero() const { return TipoValore() == Tipo::Numero; }
    bool IsTesto() const { return TipoValore() == Tipo::Testo; }
    bool IsBooleano() const { return TipoValore() == Tipo::Booleano; }

    // The content of the exact kind; 13 (type mismatch) for any other kind.
    double Numero() const;
    const std::string& Testo() const;
    bool Booleano() const;
    ErroreCella Errore() const;

    double ComeNumero() const;
    std::string ComeTesto() const;
    int16_t ComeIntero() const;

    // Same kind and same content (texts compared exactly).
    friend bool operator==(const Valore& a, const Valore& b) { return a.v_ == b.v_; }
    friend bool operator!=(const Valore& a, const Valore& b) { return !(a == b); }

private:
    static std::string TestoUtf8(std::string s);
    struct Vuoto {
        friend bool operator==(Vuoto, Vuoto) { return true; }
    };
    std::variant<Vuoto, double, std::string, bool, ErroreCella> v_;
};

// Two values compared as the system's code compares two variants: numbers and
// Booleans (True -1) by value, texts by their characters (case counts, nothing
// trimmed), Empty as 0 against a number and as "" against a text, and any number
// below any text. An error value on either side raises 13. Gives -1, 0 or 1.
int ConfrontaValori(const Valore& a, const Valore& b);

// For test messages and diagnostics: Empty as "<Empty>", texts in quotes.
std::string Descrivi(const Valore& v);
std::ostream& operator<<(std::ostream& os, const Valore& v);

} // namespace spreadsheet
