#pragma once
// Solid Edge: the displacement diagram drawn as one curve on a drawing (the
// command "SolidEdge: Diagramma delle alzate"), and the sheet "Solid Edge" of the
// cam workbook that the computation run fills at its end.
#include <cstdint>

#include "platform/spreadsheet/Application.h"

namespace ModSolidEdge {

// The points one curve can take: the command's buffer holds this many x, y pairs.
inline constexpr int32_t PuntiMassimi = 36001;

// The command. Finds the running Solid Edge, or starts one with a new drawing
// that it shows (every error of this step ignored); then, on the drawing's active
// sheet, adds one curve through the points (K / 1000, L / 1000) of the result
// table of "Calcolo " (rows from 9 while K is filled) of the running spreadsheet's
// active workbook, which it selects. The curve is added in one call at the end, so
// a failure draws nothing: it goes to the common error report (no drawing active,
// a text where a number is needed, a table longer than PuntiMassimi points: 9).
// No message on success; the calculation mode and K6 are left alone.
void EsportaSolidEdge();

// The sheet for Solid Edge: "*" into K6, the calculation manual; for a plate cam
// (5) columns A:C of "Solid Edge" cleared and filled from R, S and 0, for cam
// types 2, 7 and 8 from Q, R, S, row r from row r + 8 of "Calcolo " while its
// source column is filled at row r + 10 (the last two rows are left out); then the
// calculation automatic. Other types touch no sheet. Nothing is trapped: a
// workbook without the sheet raises 9 at its first use.
void ScriviFoglioSolidEdge(int16_t TipoCamma, const spreadsheet::Application& App);

} // namespace ModSolidEdge
