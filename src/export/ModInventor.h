#pragma once
// Inventor: the sheet "Spline 360" of a plate-cam workbook, a point table for
// Inventor's spline: 360 abscissae spread over the segments of the motion and,
// beside each, the x and y that the template's own formulas give for it, with
// consecutive repeated points dropped.
#include <cstdint>

#include "platform/spreadsheet/Application.h"

namespace ModInventor {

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
