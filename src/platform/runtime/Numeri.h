#pragma once
// Numbers to text, text to numbers, and the runtime's rounding rules.
//
// Forms of a number as text:
//   FormaGenerale   15 significant digits, no trailing zeros, fixed notation from
//                   0.0001 up to below 1E+15, else "1.5E+16" / "1E-05"; "0.5", "-0.5".
//   FormaConSegno   the general form with a blank for a non-negative sign and no
//                   zero before the point: " .5", "-.5", " 12".
//   NumeroStampato  the signed form with one trailing blank (a number printed to a file).
//   FormatoNumero   a pattern such as "#0.###", "#######0.000" or "#0.": the value
//                   taken to 15 significant digits, rounded half away from zero to the
//                   pattern's decimals, the decimal point always written (with the
//                   product's decimal separator), never a minus on a zero result.
//   FormaMinima     the shortest decimal text of up to 15 significant digits (the text
//                   the general form gives; named apart where a file asks for it).
//   FormaLocale     the ordinary conversion of a number joined to a text: the general
//                   form with the product's decimal separator ("12,5" under a comma).
// In every form -0, and a value that rounds to zero, print without a minus.
#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

std::string FormaGenerale(double v);
std::string FormaConSegno(double v);
std::string NumeroStampato(double v);
std::string FormaMinima(double v);
std::string FormaLocale(double v);
std::string FormatoNumero(double v, std::string_view pattern);

// The fifteen significant digits that FormaGenerale writes for v, as a whole
// number from 10^14 to below 10^15, and the decimal exponent of the first digit
// (0.0625 gives 625000000000000 and -2; -0.5 gives 500000000000000 and -1),
// worked out without writing text. Digits after the fifteenth that are exactly
// one half round away from zero, as the general form rounds them. False when |v|
// is outside 1E-08 to 1E+15.
bool QuindiciCifreGenerali(double v, uint64_t& cifre, int& esponente);

// The product's own number formatting separators (never the machine's locale).
// Defaults: "." and ",".
void ImpostaSeparatoriNumerici(char decimale, char migliaia);
char SeparatoreDecimale();
char SeparatoreMigliaia();

// The leading-number rule: blanks (space, tab, CR, LF) are removed everywhere, then
// the longest prefix that reads as a number ("." as the decimal point, an optional
// exponent E or D, "&H"/"&O" prefixes) gives the value; no number gives 0.
// Raises 6 when the number is too large for a double.
double NumeroIniziale(std::string_view testo);

// The whole-text conversion: the text, blanks trimmed at both ends, must read whole
// as a number ("." as the decimal point); otherwise raises 13.
double NumeroDaTesto(std::string_view testo);
// True when NumeroDaTesto would succeed; the value goes to *valore when given.
bool LeggeComeNumero(std::string_view testo, double* valore = nullptr);

// Rounding half to even, to an integer and to n decimals (n >= 0).
double ArrotondaPari(double v);
double ArrotondaPari(double v, int decimali);
// A value taken to a 16-bit and to a 32-bit integer: rounded half to even, 6 out of range.
int16_t InteroCorto(double v);
int32_t InteroLungo(double v);
// Int (the floor) and Fix (toward zero).
double Int(double v);
double Fix(double v);
// Mod: both operands rounded half to even to 32-bit integers first; the result has
// the dividend's sign; 11 for a zero divisor.
int32_t Mod(double dividendo, double divisore);

} // namespace runtime
