#pragma once
// The motion the editor holds, as module-wide values shared with the law dialogs
// and the phase diagram: the per-segment model, the boundary points, the segment
// colours, the motion sampled at every degree, the plot ranges and the context of
// the workbook whose law table is loaded.
//
// Slot i of a per-segment array belongs to row i of the editor (1 to 31); slot 0
// belongs to the hidden row 0 and stays empty; slot 32 is never a row.
#include <array>
#include <cstdint>
#include <string>

#include "laws/ModFormPolinomio.h"
#include "numeric/PuntoXY.h"
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Valore.h"

namespace EditorLeggi {

// Segment rows of the editor: 1 to NumeroRighe.
inline constexpr int NumeroRighe = 31;
inline constexpr int NumeroSlot = NumeroRighe + 2;

// The law parameter string of each segment (column F of the law table).
extern std::array<std::string, NumeroSlot> ParStringa;
// The parameter string as the laws read it back from column F: the transfer to
// the workbook puts the host's text mark "'" in front of it (kept in ParStringa
// too), and the cell keeps only what follows the mark.
std::string ParametriComeNelFoglio(const std::string& parametri);
// Numeric parameters of the seven-interval laws: k 0 to 6 the interval fractions
// d1 to d7, k 7 the start velocity, k 8 the end velocity.
extern std::array<std::array<double, 9>, NumeroSlot> ParLegge;
// The record of the law "polinomiale per coefficienti o condizioni al contorno".
extern std::array<PolinomioLegge, NumeroSlot> Polinomi;
// The segment takes its start velocity from the end of the segment before it.
extern std::array<bool, NumeroSlot> RaccordoPrecedente;

// Boundary points: Punti[0] the start of the motion, Punti[j] the end of row j;
// NumPunti of them are in use (segments plus one, at most 32).
extern std::array<PuntoXY, NumeroSlot + 1> Punti;
extern int32_t NumPunti;

// Segment colours as colour values with red in the lowest byte (0x00BBGGRR);
// row i uses slot i Mod 5.
extern std::array<double, 8> ColoriTratti;
// The colour of row i.
long ColoreTratto(int riga);

// The displacement of the motion at every whole degree, 0 to 360 (361 unused).
extern std::array<double, 362> Vettore360;

// Plot ranges (velocity and acceleration in plotted units) and the end of the motion.
extern double XMin, XMax, YMin, YMax, VMin, VMax, AMin, AMax, FineX;

// The workbook the law table was read from, as every law evaluation receives it:
// its cam type (A2), for cam type 2 the reference diameter (H23, as the cell
// holds it) and the abscissa unit (H22), and whether the abscissa is in millimetres.
extern int16_t TipoCamma;
extern spreadsheet::Valore DiametroRiferimento;
extern std::string UnitaAscissa;
extern bool AscissaInMm;
// The running spreadsheet application while the table is read or written;
// Nothing otherwise.
extern spreadsheet::Application AppExcel;

// The text form of a polynomial record as the editor and the polynomial dialog
// store it: an apostrophe, then the sixteen values in record order separated by
// ",", the two flags as -1 (True) or 0 and the doubles in the general number form.
std::string TestoPolinomio(const PolinomioLegge& p);

// Back to the values the module holds when the library is loaded (for tests).
void AzzeraModello();

} // namespace EditorLeggi
