#pragma once
// The chart part of a chart sheet (internal). A chart read from a file is kept
// as it was and written back with the scales of its two axes set from the
// model (and, for an XY chart whose series the program changed, with the new
// series); a chart sheet made by the program gets an XY chart of its series.
#include <string>

#include "platform/spreadsheet/Modello.h"

namespace spreadsheet::dettaglio {

std::string XmlGrafico(const Foglio& f);
// Takes the chart's axes and series into the sheet and keeps the chart for writing back
// (without the links to parts that are not kept). 1004 when it is not a chart.
void LeggiGrafico(const std::string& xml, Foglio& f, const std::string& percorsoFile);

} // namespace spreadsheet::dettaglio
