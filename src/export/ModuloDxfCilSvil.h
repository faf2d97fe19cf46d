#pragma once
// "DXF: sviluppo camma cilindrica": the development of a drum cam with translating
// follower as a DXF file, the displacement against the abscissa as one open chain
// of lines.
namespace ModuloDxfCilSvil {

// Works on the sheet "Calcolo " of the active workbook (selected, it stays active)
// and only for cam type 2; any other type ends without a word. The file's name is
// asked in a save dialog that proposes, in the working folder, the part open in a
// running SolidWorks ("CompNProg" of its configuration, with "I", "S" or "E" for
// the inner, upper or other track named by E6 or the workbook's name), or
// "CammaCilindrica" when no part can be read; a cancelled dialog keeps the
// proposal. The rows of the result table become points (x the abscissa from K9,
// y the displacement from L9); a row inside a dwell is left out, and a table that
// ends inside a dwell ends at its last row's point. The points go as a list
// ("centrale1-dxf2.txt" in the working folder) to the computation's DXF writer. A
// failure shows the writer's box, as written, and sets the calculation back to
// automatic; no error leaves the command.
void EsportaDxfSviluppo();

} // namespace ModuloDxfCilSvil
