#pragma once
// The variable-pitch feed screw.
namespace ModCoclee {

// Computes the screw of the active workbook (cam type 13) and writes its file.
void CalcolaCoclea();

} // namespace ModCoclee
