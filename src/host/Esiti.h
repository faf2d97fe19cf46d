#pragma once
// How a command of the host ends.
#include <stdexcept>

namespace host {

inline constexpr int EsitoRiuscito = 0;
inline constexpr int EsitoErrore = 1;  // the add-in reported an error that ends the command, or the user's script failed
inline constexpr int EsitoUso = 2;     // a usage error: nothing run, nothing saved
// The command ended and saved its work, but the add-in showed an error or a
// warning box on the way (Resoconto.h).
inline constexpr int EsitoSegnalato = 3;

// A usage error found before anything runs: its message, exit status 2.
class ErroreUso : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace host
