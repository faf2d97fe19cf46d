#pragma once
// Reverse engineering of a motion from a given cam.
namespace ModPortavy {

// Flat-faced follower (cam type 10), on the active workbook.
void RevEngPiattello();
// Roller follower (cam type 11), through the running SolidWorks and the active workbook.
void RevEngRullino();

} // namespace ModPortavy
