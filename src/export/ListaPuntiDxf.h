#pragma once
// The point lists that the DXF exports hand to the computation's DXF writer (used
// inside the module only): one value a line, in a form the writer reads back
// whatever the decimal separator, and how an export ends when something fails.
#include <string>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/spreadsheet/Valore.h"

namespace ListaPuntiDxf {

// A value as one line of a list: a number in its shortest form with "." ("2.5",
// "-0.125", "0", never "-0"); a text between double quotes, its quotes doubled and
// its line breaks taken out, so that one value stays one line; nothing for an
// empty cell; a Boolean as #TRUE# or #FALSE#; an error value as #ERROR n#.
std::string Riga(const spreadsheet::Valore& v);
std::string Riga(double v);

// The end of an export that failed: the DXF writer's box (its two fixed pieces
// translated or shown as written), the calculation back to automatic when a host
// runs, and every open file closed.
void Fallimento(const runtime::StatoErrore& errore, bool traduci);

} // namespace ListaPuntiDxf
