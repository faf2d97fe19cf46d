#pragma once
// The cam computation: the run that turns a cam workbook into results, and the
// file writers that belong to it.
#include <string>

#include "platform/spreadsheet/Valore.h"

namespace ModPrincipale {

// --- DXF writer ---------------------------------------------------------------
// Turns a point list (values separated by line ends or commas, blanks around a
// value ignored, a value in double quotes a text; three values a point: x, y, z)
// into a drawing of one chain of LINE entities through the points, consecutive
// equal points skipped; ModoChiusura 1 adds a LINE back to the first point when
// the last one differs from it. The three arguments may hold texts or numbers.
// True when the drawing was written. On any failure a box tells what went wrong,
// the calculation is set back to automatic, the list and the drawing are closed
// (the drawing keeps what was written) and the result is False; files that the
// caller holds open stay open.
bool PuntiSuDXF(const spreadsheet::Valore& FileCentrale, const spreadsheet::Valore& FileDxf,
                const spreadsheet::Valore& ModoChiusura);

// --- NC program ---------------------------------------------------------------
// Post-processing of an NC program body in place: the sign pass ("-+" to "-",
// "--" to "+", "+-" to "-", "++" to "+"), the thinning pass that drops the points
// lying on a straight move of one axis, and the block numbering of the customer
// variant that wants it. Each pass writes a new file in the working folder and
// puts it in the place of the body only once complete: a failure leaves the body
// as it was and goes to the common error report.
void OttimizzaFileNC(const std::string& FileNC);

// The NC program: the header file, the body (Filtro: without the lines inside a
// run that turns only the B axis) and the footer file, put in the place of the
// body once complete. A failure shows its own box and leaves the body as it was.
void ComponiProgrammaNC(const spreadsheet::Valore& FileNC, const spreadsheet::Valore& FileIntestazione,
                        const spreadsheet::Valore& FileChiusura, bool Filtro);

} // namespace ModPrincipale
