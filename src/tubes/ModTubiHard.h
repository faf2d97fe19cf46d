#pragma once
// Rigid tubes of a tube workbook: the rows 9 to 508 of "Calcolo Hard", computed
// in place from the rows of "Serie Tubi Hard".

namespace ModTubiHard {

// Works on the active workbook of the running host, with manual calculation:
// for each row with a tube (B and C filled) the bore area and its products, the
// mean velocity, the pressure-wave speed, the surge pressure, the allowed stress,
// the required wall ("Spess. OK" or "Spess. SCARSO") and the total pressure, and
// for a row marked "Tubo SCARSO" or "Tubo esuberante" how far the velocity lies
// from the limit of its category. A row with only one of B and C gets "Errore";
// a row whose tube was removed is cleared. Leaves the host with automatic
// calculation, a maximum change of 0.001 and precision as displayed off. Every
// error is ignored statement by statement and nothing is shown: a step of a row
// that fails gives "Errore" to its quantity and to all that rests on it, and the
// run goes on. A measure that no tube has (a diameter B, wall C, length D, flow
// or closing time below 0, a bore G of 0 or less) fails the steps that take it
// as a text does, so its row gets no wall verdict and no velocity evaluation.
void CalcolaTubiHard();

} // namespace ModTubiHard
