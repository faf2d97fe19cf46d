#pragma once
// The result table of the computation sheet as the writers of the exchange files
// read it (used inside the module only): rows from 9 down, a row in use while
// its cell in column K is not empty, values read as numbers and written with the
// exchange files' number format.
#include <string>

#include "platform/spreadsheet/Worksheet.h"

namespace CelleRisultati {

inline constexpr long PrimaRiga = 9;
// Columns by number.
inline constexpr long A = 1, B = 2, C = 3, E = 5, F = 6, G = 7, K = 11, L = 12, Q = 17, R = 18, S = 19, T = 20,
                      U = 21, V = 22, W = 23;

// True while the cell (riga, colonna) holds something (a 0 counts).
bool Pieno(const spreadsheet::Worksheet& foglio, long riga, long colonna);
// True while row riga of the result table is in use.
inline bool RigaInUso(const spreadsheet::Worksheet& foglio, long riga) { return Pieno(foglio, riga, K); }

// The cell as a number: a number itself, empty 0, a text that reads whole as a
// number that number; any other text, or an error value, raises 13 naming the cell.
double Numero(const spreadsheet::Worksheet& foglio, long riga, long colonna);

// A number as the exchange files write it: the format "#######0.000".
std::string Formato(double v);

} // namespace CelleRisultati
