#pragma once
// Inventor: the cam drawn into the sketch being edited in the running Inventor,
// and the sheet "Spline 360" of a plate-cam workbook, a point table for
// Inventor's spline: 360 abscissae spread over the segments of the motion and,
// beside each, the x and y that the template's own formulas give for it, with
// consecutive repeated points dropped.
#include <cstdint>

#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Valore.h"

namespace ModInventor {

// "Inventor: schizzo": the cam of the active workbook (sheet "Calcolo ", selected)
// into the sketch being edited in the running Inventor (never started), in
// centimetres. A plate cam (5) needs a 2-D sketch: a closed spline through the
// pitch curve (R, S) and a tick 0.5 cm long at the start angle of every motion
// segment. A drum cam (2) in a 3-D sketch: a closed 3-D spline through the track
// (Q, R, S); in a 2-D sketch: an open spline through the development (T, L) and
// a line along its top edge (H14, at diameter H23) for every segment. The result
// rows used are 9, 13, 17, ... while K of the next row is filled, up to the
// 16-bit row counter's last (32765); a row adds a point only when none of its
// cells is empty. Refusals show their box (exclamation, translated except the 2-D
// sketch one); an error reading the sheet shows "Impossibile esportare su
// Inventor"; one in the cam-type test or the documents count goes to the common
// error report. Past the document check a failing step is skipped, silently.
void EsportaInventor();

// v as a number when it is one (a number, a text that reads whole as one, a
// Boolean as -1 or 0), else 0.
double ValoreNumerico(const spreadsheet::Valore& v);

// For a plate cam (5): "\" into K6; columns A:C and E of "Spline 360" emptied and
// headed "alfa", "x", "y" and "alfa"; the law table of "Calcolo " scanned from
// A27 (the law name in E when the workbook defines the name "legge", else in C;
// "fine" or empty ends it) for the start abscissae of its s segments and the end;
// E2:E361 filled with Int(360 / s) samples a segment from its start, the rest
// running evenly up to just short of the end; the calculation set to automatic;
// then E, F, G of every row copied into A:C, a row whose F and G equal those of
// the row above left out. Before the scan an error ends it and passes on (K6 keeps
// "\"); from the scan on a failing statement is skipped and the next one runs.
// Every type ends with the empty text in K6.
void ScriviFoglioSpline360(int16_t TipoCamma, const spreadsheet::Application& App);

} // namespace ModInventor
