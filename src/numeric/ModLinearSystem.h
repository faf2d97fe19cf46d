#pragma once
// One square linear system A x = r, solved by Gaussian elimination with a row
// exchange on a zero pivot, then back substitution. The system lives in
// module-wide arrays indexed from 1 that the callers fill and read:
//
//   SystemSize = n (at most 8); fill SystemMatrix(1..n, 1..n) and RightHandSide(1..n);
//   ForwardElimination(); BackSubstitution(); read Solution(1..n).
//
// A system with no usable pivot in some column is singular: the elimination stops
// there, sets SystemError to that column and reports division by zero (11) through
// the common error report; the back substitution then raises that error to its
// caller instead of dividing by a zero pivot, and Solution is left untouched.
#include <array>
#include <cstdint>

#include "platform/runtime/ErroreRuntime.h"

namespace ModLinearSystem {

// A matrix of doubles with rows and columns counted from 1; any other index raises 9.
template <int Righe, int Colonne>
class Matrice {
public:
    double& operator()(int riga, int colonna) { return valori_[Posto(riga, colonna)]; }
    double operator()(int riga, int colonna) const { return valori_[Posto(riga, colonna)]; }
    void Azzera() { valori_.fill(0.0); }

private:
    static std::size_t Posto(int riga, int colonna) {
        if (riga < 1 || riga > Righe || colonna < 1 || colonna > Colonne)
            runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
        return static_cast<std::size_t>(riga - 1) * Colonne + (colonna - 1);
    }
    std::array<double, static_cast<std::size_t>(Righe) * Colonne> valori_{};
};

// A vector of doubles counted from 1; any other index raises 9.
template <int Elementi>
class Vettore {
public:
    double& operator()(int i) { return valori_[Posto(i)]; }
    double operator()(int i) const { return valori_[Posto(i)]; }
    void Azzera() { valori_.fill(0.0); }

private:
    static std::size_t Posto(int i) {
        if (i < 1 || i > Elementi) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
        return static_cast<std::size_t>(i - 1);
    }
    std::array<double, Elementi> valori_{};
};

// The number of unknowns n. Only the leading 8 x 8 block of SystemMatrix is used.
extern int16_t SystemSize;
extern Matrice<16, 16> SystemMatrix;     // A(row, column)
extern Vettore<16> RightHandSide;        // r
extern Matrice<16, 17> AugmentedMatrix;  // working copy: A in columns 1..n, r in column n + 1
extern Vettore<16> Solution;             // x, written by BackSubstitution
// 0 after a complete elimination; the pivot column where the elimination stopped
// when it failed (a singular system or a trapped error); -1 makes BackSubstitution
// do nothing.
extern int16_t SystemError;

// Reduces AugmentedMatrix to upper triangular form. Every error is trapped and
// handed to the common error report.
void ForwardElimination();
// Solves the reduced system into Solution(1..n). Traps nothing.
void BackSubstitution();

// Every array to zero and SystemSize, SystemError to 0 (tests).
void Azzera();

} // namespace ModLinearSystem
