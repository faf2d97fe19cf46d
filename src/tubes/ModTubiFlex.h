#pragma once
// Flexible hoses of a tube workbook: the rows 9 to 103 of "Calcolo Flex",
// computed in place from the rows of "Serie Tubi Flex".

namespace ModTubiFlex {

// Works on the active workbook of the running host, row by row: the bore from
// inches to millimetres, its area, the bore volume and its product, the row's
// category and flow from the series row four rows up, the mean velocity, and for
// a row marked "Tubo SCARSO" or "Tubo esuberante" how far that velocity lies
// from the limit of its category. The calculation mode is left as it is, so with
// automatic calculation the workbook's formulas follow every write. Every error
// is ignored statement by statement and nothing is shown: a step of a row that
// fails gives "Errore" to its quantity and to all that rests on it, and the run
// goes on. A bore B of 0 or less, a length D or a flow below 0 fail the steps
// that take them as a text does, so their row gets no velocity evaluation.
void CalcolaTubiFlex();

} // namespace ModTubiFlex
