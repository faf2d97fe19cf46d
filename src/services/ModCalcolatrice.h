#pragma once
// The desktop's calculator, started by the calculator buttons of the dialogs.
#include <string>
#include <vector>

namespace ModCalcolatrice {

// The calculator programs of the desktops, in the order they are tried: the
// first that starts is the one the user gets.
const std::vector<std::string>& ProgrammiCalcolatrice();

// Starts the first calculator program that can be started, each with no
// argument and the home folder as working folder; no shell is involved. The
// calculator runs on its own: the caller neither waits for it nor hears of a
// failure (no calculator at all shows nothing).
void ApriCalcolatrice();

} // namespace ModCalcolatrice
