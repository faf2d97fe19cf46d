#pragma once
// The VISI text files: a point file of the computation cut into one section per
// motion segment. Each section starts with the number of its points, and each
// section after the first starts again with the point where the previous one
// ended. The writer knows nothing of cams: it copies lines and inserts counts at
// the boundaries its caller hands over.
#include <array>
#include <string>

#include "cam/NomeUscita.h"

namespace ModVISI {

// Writes FileVisi (an output under its rule) from the lines of FilePunti. Confini[k], from k = 1, is the line
// number of the last point of segment k (Confini[0] is 0); the first 0 from slot 1
// on ends the table (n segments: 0 when slot 1 is 0, 100 when no slot is 0).
// Output, lines ending CR LF: the count of section 1 (slot 1), input lines 1 to
// slot 1; for each section j = 2 to n the count slot j - slot (j - 1) + 1, input
// line slot (j - 1) again, and the lines up to slot j. Counts are written as plain
// numbers ("37"). Lines after slot n are not read.
//
// Any run-time error (the input missing, fewer input lines than slot n, an output
// that cannot be created) ends it at once, without a message, with both files
// closed; what was written stays. Returns whether the file was completed, so that
// the caller can tell the user about a file that stopped short. A file that
// another output of the run takes (runtime::UsciteConUnNome) is a refusal of the
// run, not a file stopped short: it is raised.
bool ScriviFileVISI(std::string& FilePunti, const ModPrincipale::NomeUscita& FileVisi,
                    std::array<double, 101>& Confini);

} // namespace ModVISI
