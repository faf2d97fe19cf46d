#pragma once
// Text operations with the runtime's rules. Texts are UTF-8; positions and lengths
// count characters, not bytes. Case mapping knows the accented Latin letters. A
// byte that belongs to no UTF-8 sequence stands for itself: one character, kept
// as it is by every operation here.
#include <string>
#include <string_view>

namespace runtime {

std::string Maiuscolo(std::string_view s);   // "velocità" -> "VELOCITÀ"
std::string Minuscolo(std::string_view s);
// Comparison ignoring case (accent-aware); exact comparison is operator==.
bool UgualeSenzaMaiuscole(std::string_view a, std::string_view b);
// -1, 0, 1 as the text comparison of the runtime (case-insensitive).
int ConfrontaTesto(std::string_view a, std::string_view b);
// -1, 0, 1 in alphabetical order, as a spreadsheet compares texts: without
// regard to case; blanks and punctuation before digits before letters; a Latin
// letter with an accent (Latin-1 and Latin Extended-A) beside its base letter,
// after it only when the texts are otherwise the same ("é" < "f", "e" < "é",
// "éa" < "eb"); "æ", "œ", "ß" and "ĳ" as their two letters; other letters after
// "z" in code point order.
int ConfrontaAlfabetico(std::string_view a, std::string_view b);
// The characters of a text in lower case, one code each, into out (replaced):
// two texts are equal to ConfrontaAlfabetico exactly when their characters here are.
void CaratteriMinuscoli(std::string_view s, std::u32string& out);

std::size_t Lunghezza(std::string_view s);                          // characters
std::string Sinistra(std::string_view s, long n);                   // 5 for n < 0
// A text as an error message quotes it: up to massimo characters, and a longer
// text cut there with "…" after it, so that a huge value never fills a message.
std::string Accorciato(std::string_view s, std::size_t massimo = 60);
std::string Destra(std::string_view s, long n);                     // 5 for n < 0
// Characters from position inizio (1-based) on, at most n of them (n < 0: all);
// 5 for inizio < 1.
std::string Medio(std::string_view s, long inizio, long n = -1);
// Position (1-based) of cercato in s from position inizio on, 0 when absent;
// 5 for inizio < 1.
long Posizione(std::string_view s, std::string_view cercato, long inizio = 1);
// Blanks (spaces only) removed at the left, the right, or both ends.
std::string TogliSpaziSinistra(std::string_view s);
std::string TogliSpaziDestra(std::string_view s);
std::string TogliSpazi(std::string_view s);
// Every occurrence of da replaced with a; an empty da leaves s unchanged.
std::string Sostituisci(std::string_view s, std::string_view da, std::string_view a);
// The text with every line end (CR LF, a lone CR, LF) as LF, the way a terminal
// or a log breaks lines: the system's texts separate lines with CR, CR LF or CR CR.
std::string FineRigaLF(std::string_view s);

// A text from a file, a cell or the add-in as a terminal shows it without acting
// on it: every control character (C0, DEL, C1) and every byte that belongs to no
// UTF-8 sequence written as \xHH, so that nothing in it moves the cursor, starts
// a terminal command or cuts the line. Righe::Una (a path, a name, one line of a
// list): line ends and tabs are escaped too. Righe::Mantenute (a box, a message
// of several lines): line ends (CR, CR LF, LF) are kept as LF, and tabs as they are.
enum class Righe { Una, Mantenute };
std::string TestoStampabile(std::string_view testo, Righe righe = Righe::Una);

// UTF-8 as the system's texts hold it. Well-formed means the shortest form of a
// character up to U+10FFFF that is not a surrogate half.
//
// The character at byte i: its code and its length in bytes; for an ill-formed
// sequence, valido is false and lunghezza covers the longest start of a
// well-formed sequence found there (at least one byte), which counts as one
// character to replace.
struct CarattereUtf8 {
    char32_t codice = 0;
    std::size_t lunghezza = 0;
    bool valido = false;
};
CarattereUtf8 LeggiCarattere(std::string_view s, std::size_t i);
bool Utf8Valido(std::string_view s);
// The text with each ill-formed sequence replaced by U+FFFD, the replacement
// character: the rule of every text that enters a workbook.
std::string Utf8Sano(std::string_view s);
// Appends the UTF-8 form of the character (a valid code point).
void AggiungiCarattere(std::string& out, char32_t c);

} // namespace runtime
