#pragma once
// SolidWorks: the commands that bring a plate cam's results into the running
// SolidWorks. SolidWorks is only ever looked up ("SldWorks.Application"), never
// started; each command works on the active workbook of the running spreadsheet
// application, selects its sheet "Calcolo " and leaves it active. Each shows its
// own messages and reports nothing to its caller.
#include <string>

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

// "SolidWorks: curve per equazione": the motion of a plate cam with a centred
// roller (one plane sketch named after E6, else the workbook), of a cam developed
// on a cylinder (one space sketch "CammaEq 1", two curves a piece) or of a drum
// cam with translating follower (space sketches of the inner and outer profile
// and of the pitch diameter, then the roller axis, the surface it sweeps, the
// channel about it, and the development, DisegnaSviluppoSW) as equation curves:
// one curve for each formula piece of each law row, its displacement written as
// a line of the file "_SW_eq.txt". A law whose pieces do not cover its segment
// or do not give the law's own displacement is left out with a notice. Sketches
// already there are emptied and drawn again; the surface is kept and the
// channel's size set again. Refused for any other cam type and while the status
// cell holds "!". Unexpected errors go to the common error report.
void EsportaEquazioniSW();

// The development of a drum cam as the sketch "TavolaCamma" + E6 (else the
// workbook's name) of the active SolidWorks document: the law points with a fixed
// circle of the roller radius, the initial-phase dimension, each segment's width
// (labelled with the law) and rise, the pitch line as a fixed chain-line spline
// and the two track edges as fixed splines. A sketch of that name is emptied and
// drawn again. The status cell reads "SW tavola" while it draws and "-" at the
// end. SolidWorks's settings that it changes are put back on every way out.
void DisegnaSviluppoSW();

// "SolidWorks: sviluppo camma cilindrica": the development of a drum cam into
// the active view of the drawing open in SolidWorks: the law points, each
// segment's width (labelled with the law) and rise, the initial phase, the base
// line, the axis line and the initial lift, the pitch line as a chain-line
// spline and the two track edges as splines given point by point. Refused while
// the status cell holds "!" (checked once SolidWorks, its drawing and view are
// found). The status cell reads "SW curve", "SW segmenti" and "SW spline" as the
// steps go and keeps the last. SolidWorks's settings that it changes are put
// back on every way out.
void EsportaSviluppoTavolaSW();

// How an equation curve's text reads at t, with the product's evaluator: t is put
// in only where it stands as a name of its own, and a number in exponent form
// ("1E-05") is read as a power of ten. False when the text cannot be read.
bool ValoreEquazioneSW(const std::string& testo, double t, double& valore);

} // namespace ModSolidWorks
