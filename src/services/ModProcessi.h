#pragma once
// The guard against several running host processes, and a count of processes by
// executable name.
#include <cstdint>
#include <string>

namespace ModProcessi {

// The executable of the host program the add-in runs in.
inline constexpr const char* NomeEseguibileHost = "rotavia";

// How many running processes have an executable name that begins with
// NomeProcesso, letter case ignored ("" counts every process); 0 when the
// process list cannot be read.
int16_t ContaProcessi(const std::string& NomeProcesso);

// Warns when more than two host processes of this user run; when two or more run
// and no SolidWorks process does, ends the other host processes started as
// embedded automation servers and asks the user to close the rest one by one.
// Only this process and the host processes automation can reach count: a run of
// the host from the command line (no embedding switch) is neither counted nor
// named in a box. The host process that runs the add-in is never touched.
void ControllaProcessiExcel();

} // namespace ModProcessi
