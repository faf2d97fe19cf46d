#pragma once
// Workbook files in the Office Open XML format (.xlsx, .xltx): a zip archive of
// XML parts (internal).
//
// What is kept: sheet order and names, values (numbers, shared and inline texts,
// Booleans, error values), formulas with their last results, bold fonts and font
// colour indexes, solid fills with their colour index, each sheet's selection,
// the active sheet, the workbook's defined names, precision as displayed, and
// chart sheets with the scale of their two axes and their series (a chart read
// from a file is written back as it was, with the new scales).
#include <string>

#include "platform/spreadsheet/Modello.h"

namespace spreadsheet::dettaglio {

// Fills an empty workbook from the file. Raises 1004 with a description naming
// the file when it is missing, is not a zip archive, is damaged, or is not a
// workbook.
void LeggiXlsx(const std::string& percorso, Cartella& c);

// Writes the workbook to a new file in the same folder and renames it over
// percorso; on any failure the old file stays and 1004 is raised.
void ScriviXlsx(const Cartella& c, const std::string& percorso);

// The whole archive in memory (the writer's first half; also for tests).
std::string ArchivioXlsx(const Cartella& c, bool modello);

} // namespace spreadsheet::dettaglio
