#pragma once
// SolidWorks: the commands that bring a plate cam's results into the running
// SolidWorks. SolidWorks is only ever looked up ("SldWorks.Application"), never
// started; each command works on the active workbook of the running spreadsheet
// application, selects its sheet "Calcolo " and leaves it active. Each shows its
// own messages and reports nothing to its caller.
#include "platform/cad/SolidWorks.h"

namespace ModSolidWorks {

// "SolidWorks: curve": every curve file (".sldcrv") that the computation wrote for
// the active workbook into the part open in SolidWorks. The files are the
// ordinary files of the workbook's output folder whose names begin with its base
// name and end with ".sldcrv", both compared without regard to case, in the order
// of their names; a name taken from the workbook is never used as a pattern. A
// file whose curve (the file name before its last ".") is not in the part yet is
// inserted and the new curve named after it; a curve already there takes the
// file's points again. The part is rebuilt once at the end. Refused while the
// status cell holds "!" (the files no longer match the data).
void CaricaCurveSW();

// The last feature of the active document of the running SolidWorks, found by
// following the feature tree from its first feature. Errors pass to the caller.
cad::solidworks::Feature UltimaFeatureSW();

// "SolidWorks: sketch camma piana": the pitch curve of the plate cam as a sketch
// named after B18 ("Camma1" when empty) on the part's first reference plane. For
// a knife-edge or a centred-roller follower every dwell is a fixed arc about the
// cam centre and every motion segment a spline through its result rows; for any
// other follower one spline through every result row. A sketch of that name is
// emptied and drawn again when the selection by name answers 1.
void SchizzoProfiloSW();

// "SolidWorks: camma piana": a new part holding the plate cam: its hubs, for a
// channel cam the disc, the reference curve through the pitch points, the profile
// (a boss, or for a channel cam a groove cut into the disc) as the offset of that
// curve by the roller radius, the through bore and, for a rocker with roller, a
// line from the first pitch point to the pivot.
void EsportaCammaPianaSW();

} // namespace ModSolidWorks
