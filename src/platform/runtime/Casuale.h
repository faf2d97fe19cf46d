#pragma once
// The runtime's pseudo-random numbers: a 24-bit linear congruential sequence in [0, 1).

namespace runtime {

// x > 0: the next number; x = 0: the number last generated; x < 0: a new sequence
// seeded by x alone, and its first number.
double Casuale(double x = 1.0);
// Back to the sequence a new process starts with.
void ReimpostaCasuale();

} // namespace runtime
