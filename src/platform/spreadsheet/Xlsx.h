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
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/spreadsheet/Modello.h"

namespace spreadsheet::dettaglio {

// The most the reader takes from one workbook file, all its parts together. A
// file that asks for more is refused (1004 naming it) as soon as it does, before
// it can exhaust the memory or the time of the process: a part is refused by
// its declared size before it is unpacked, and a piece of XML by its count of
// tags and "=" before it is parsed. A part that several sheets point at is read
// once.
//
// The rows of a sheet are never held whole: they are unpacked and parsed a slice
// at a time, so that the memory a file takes is bounded by what it keeps (its
// cells) and by the largest piece of XML held at once; the XML of the whole file
// bounds the time it takes. The limits admit every workbook the program writes,
// up to a result table on every row of a sheet.
struct LimitiLettura {
    std::uint64_t byteXml = 4ull << 30;        // bytes of XML in the parts read, unpacked, all together
    std::uint64_t byteIntero = 128ull << 20;   // bytes of XML held at once: a part, a sheet without its
                                               // rows, or one row
    std::uint64_t nodiXml = 12'000'000;        // XML elements, attributes and texts parsed at once
    std::uint64_t celle = 40'000'000;          // cells kept (a value, a formula or a format)
    std::uint64_t byteTesti = 128ull << 20;    // bytes of text in those cells
};
// The limits in force (tests lower them).
LimitiLettura& LimitiInVigore();

// Fills an empty workbook from the file. Raises 1004 with a description naming
// the file when it is missing, is not a zip archive, is damaged, is not a
// workbook, or goes beyond the limits in force.
void LeggiXlsx(const std::string& percorso, Cartella& c);

// Writes the workbook to a new file in the same folder and renames it over
// percorso (a link there replaced, or followed with seguiCollegamenti:
// ScriviFileSicuro); on any failure the old file stays and 1004 is raised.
void ScriviXlsx(const Cartella& c, const std::string& percorso, bool seguiCollegamenti = false);

// The parts of the file, in the archive's order, and the whole archive in
// memory (the writer's first halves; also for tests).
std::vector<std::pair<std::string, std::string>> PartiXlsx(const Cartella& c, bool modello);
std::string ArchivioXlsx(const Cartella& c, bool modello);

} // namespace spreadsheet::dettaglio
