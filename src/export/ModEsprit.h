#pragma once
// The point files for the CAM system Esprit: four text files of fixed names in the
// private temporary folder, whatever workbook they come from, so that they always
// hold the last cam computed. The computation run writes them at its end, while
// the host's calculation is still manual.
//
//   esprit_centro.txt    pitch curve of a plate cam (columns R, S)
//   esprit_interno.txt   inner profile (T, U)
//   esprit_esterno.txt   outer profile (V, W)
//   esprit_sviluppo.txt  a drum cam's developed track (T, S) after its roller radius (H12)
//
// A line is "x y 0.0": both values with the format "#######0.000", then the
// constant " 0.0"; lines end with CR LF. Files are opened for output (emptied when
// they exist) and never written through a link. Neither writer traps an error: it
// ends at once and passes to the caller, and K6 keeps "=".
#include "platform/spreadsheet/Application.h"

namespace ModEsprit {

// The three profile files of a plate cam, from the result table of the active
// sheet: row r is written while column K of row r + 2 is filled, so the last two
// rows are left out. "=" into K6 before, "\" after.
void ScriviFileEsprit(const spreadsheet::Application& app);

// esprit_sviluppo.txt: H12, then one line per row of the result table. "=" into
// K6 before, "\" after.
void ScriviFileEspritSviluppo(spreadsheet::Application& app);

} // namespace ModEsprit
