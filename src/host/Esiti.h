#pragma once
// How a command of the host ends.
#include <stdexcept>

namespace host {

inline constexpr int EsitoRiuscito = 0;
// The add-in reported an error that ends the command, the user's script failed, or
// no add-in is there to do the work (none registered, or its library cannot be
// loaded or connected).
inline constexpr int EsitoErrore = 1;
inline constexpr int EsitoUso = 2;     // a usage error: nothing run, nothing saved
// The command ended and saved its work, but the add-in showed an error or a
// warning box on the way (Resoconto.h).
inline constexpr int EsitoSegnalato = 3;

// A usage error found before anything runs: its message, exit status 2.
class ErroreUso : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No add-in to do a command's work: none is registered, or the library registered
// cannot be loaded, does not serve the class asked for, or fails to connect. The
// command line was right (the same line works once the add-in is there): exit
// status 1, nothing run.
class ErroreAddIn : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace host
