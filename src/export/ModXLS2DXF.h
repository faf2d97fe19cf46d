#pragma once
// "Scrivi DXF": a range of two columns selected in any worksheet becomes a closed
// polygon in a DXF file beside the workbook (or in the working folder for a
// workbook never saved).
namespace ModXLS2DXF {

// Every row of the selection is a vertex, x from its left cell and y from its
// right cell; the last vertex is joined back to the first. A selection that is
// not 2 columns by at least 3 rows, as the host counts them, is refused. The
// vertices go as a point list ("centrale1-dxf.txt" in the working folder) to the
// computation's DXF writer; the path written is told only when the writer wrote
// the drawing. A failure shows the writer's box and sets the calculation back to
// automatic; no error leaves the command.
void EsportaSelezioneDXF();

} // namespace ModXLS2DXF
