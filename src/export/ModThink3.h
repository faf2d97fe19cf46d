#pragma once
// thinkdesign: the point files (".pt") that a designer loads into thinkdesign as
// curves (cells in, text files out, beside the workbook under the output path
// rule, so each cam workbook has its own set; they need no thinkdesign), and the
// command "thinkdesign", which builds the cam of the active cam workbook in a
// running thinkdesign through its automation interface, with its two builders.
#include <cstdint>
#include <functional>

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

// The command. When no process whose image name begins with "tdesign" (letter
// case ignored) runs, it says so and ends; thinkdesign is never started here.
// Otherwise it selects "Calcolo " of the running spreadsheet's active workbook and
// hands A2 = 2 to T3CammaCilindrica, A2 = 5 to T3CammaPiana; any other type is
// refused with "Tipo Camma non definto". An error up to reading A2 gives "Impossibile
// esportare su thinkDesign"; one raised by a builder's call goes to the common
// error report. K6 and the calculation mode are left alone.
void EsportaThinkDesign();

// The plate cam: profile curves, construction curves and the disc (with its
// channel for a channel cam) from the result table of "Calcolo ". Every error is
// ignored statement by statement and nothing is ever shown.
void T3CammaPiana();

// The drum cam with translating follower: a tube developed about its seam, the
// track cut out along the developed pitch curve (and, for a cup cam, everything
// above it), the pieces rolled back about the two pieces of the seam, and for a
// channel cam a core united with it. Every error is ignored statement by
// statement; it shows its four refusals and the notice of a start below the
// roller radius.
void T3CammaCilindrica();

// The seconds a builder waits after creating thinkdesign, letting the host
// process its messages.
inline constexpr double AttesaAvvio = 4;

// The builders the command hands over to (tests put their own in and restore
// these with CostruttoriPredefiniti).
struct Costruttori {
    std::function<void()> CammaPiana = T3CammaPiana;
    std::function<void()> CammaCilindrica = T3CammaCilindrica;
};
Costruttori& CostruttoriCorrenti();
void CostruttoriPredefiniti();

} // namespace ModThink3
