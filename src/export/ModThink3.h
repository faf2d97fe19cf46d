#pragma once
// thinkdesign: the point files (".pt") that a designer loads into thinkdesign as
// curves. They need no thinkdesign: cells in, text files out, beside the workbook
// under the output path rule, so each cam workbook has its own set.
#include <cstdint>

#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Valore.h"

namespace ModThink3 {

// The point files of the result table of the active sheet (rows from 9 while
// column K is filled), one line per row, values with the format "#######0.000"
// joined by single blanks, lines ending CR LF:
//   cam type 2, "+" into K6, then, opened in this order:
//     "_est.pt"   R cos a, R sin a, L       (a = pi K / 180, pi = 3.14159265358979)
//     "_int.pt"   (R - p) cos a, (R - p) sin a, L
//     "_svil.pt"  R a, L
//     "_diag.pt"  K, L
//     with R = Raggio (the cylinder radius) and p = Profondita (the groove depth);
//   cam type 7, "+" into K6, then "_2.pt" (T U V) and "_1.pt" (Q R S).
// Any other type writes nothing and leaves K6 alone. Nothing is trapped: a text
// where a number is needed (13), a file that cannot be made, a missing workbook
// end it at once and pass to the caller; lines written stay.
void ScriviFilePT(int16_t& TipoCamma, const spreadsheet::Valore& Raggio, const spreadsheet::Valore& Profondita,
                  spreadsheet::Application& App);

} // namespace ModThink3
