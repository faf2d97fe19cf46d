/*
 * Solves the module's square system A x = r in two calls that share the module arrays.
 * ForwardElimination copies A and r into AugmentedMatrix and reduces it to upper triangular form,
 * moving a lower row up when a pivot is zero. BackSubstitution then reads that matrix and writes
 * Solution from the last unknown up. The two calls are linked by SystemError and the hidden
 * elimination error code, so BackSubstitution must follow a ForwardElimination made with the same
 * SystemSize.
 */
#include "numeric/ModLinearSystem.h"

#include <exception>
#include <utility>

#include "platform/runtime/Aritmetica.h"
#include "services/ModWin32.h"

namespace ModLinearSystem {

int16_t SystemSize = 0;
Matrice<16, 16> SystemMatrix;
Vettore<16> RightHandSide;
Matrice<16, 17> AugmentedMatrix;
Vettore<16> Solution;
int16_t SystemError = 0;

namespace {
// The error that stopped the last elimination, raised again by the back substitution.
int erroreEliminazione = 0;
} // namespace

void ForwardElimination() {
    auto& W = AugmentedMatrix;
    const int n = SystemSize;
    SystemError = 0;
    erroreEliminazione = 0;
    int colonna = 1;
    try {
        // Only the leading 8 x 8 block is copied; column n + 1 then takes r, so rows 1 ... n of
        // AugmentedMatrix hold [A | r].
        for (int riga = 1; riga <= 8; ++riga)
            for (int c = 1; c <= 8; ++c) W(riga, c) = SystemMatrix(riga, c);
        for (int k = 1; k <= n; ++k) W(k, n + 1) = RightHandSide(k);

        // colonna is declared outside the loop so the catch can report the column reached. When
        // only the last pivot W(n, n) is zero, the loop has already ended with colonna = n. A
        // failure while copying leaves it at 1.
        for (colonna = 1; colonna <= n - 1; ++colonna) {
            const int i = colonna;
            if (W(i, i) == 0.0) {
                int q = i + 1;
                while (q <= n && W(q, i) == 0.0) ++q;
                // Every entry at and below the pivot is zero, so no row exchange helps. For
                // example, with n = 3, if W(2, 2) and W(3, 2) are both 0 after column 1, this
                // raises and SystemError becomes 2.
                if (q > n) runtime::Solleva(runtime::ErrDivisionePerZero);
                // The columns before i are spent in both rows.
                for (int c = i; c <= n + 1; ++c) std::swap(W(i, c), W(q, c));
            }
            for (int k = i + 1; k <= n; ++k) {
                if (W(k, i) == 0.0) continue;
                const double f = runtime::Quoziente(W(k, i), W(i, i));
                for (int c = i; c <= n + 1; ++c) W(k, c) = runtime::Differenza(W(k, c), runtime::Prodotto(f, W(i, c)));
            }
        }
        if (n >= 1 && W(n, n) == 0.0) runtime::Solleva(runtime::ErrDivisionePerZero);
    } catch (const std::exception& e) {
        const runtime::StatoErrore stato = runtime::StatoErrore::Da(e);
        SystemError = static_cast<int16_t>(colonna);
        erroreEliminazione = stato.Number;
        ModWin32::MostraErrore(stato);
    }
}

void BackSubstitution() {
    if (SystemError == -1) return;
    // After a failed elimination this rethrows the stored code to the caller rather than dividing
    // by the zero pivot.
    if (SystemError > 0) runtime::Solleva(erroreEliminazione);
    const auto& W = AugmentedMatrix;
    const int n = SystemSize;
    Solution(n) = runtime::Quoziente(W(n, n + 1), W(n, n));
    for (int j = 1; j <= n - 1; ++j) {
        const int k = n - j;
        double s = 0.0;
        // Sums W(k, c) x(c) over the columns right of the diagonal, from n down to k + 1: for n =
        // 3 and k = 1, c runs 3, 2.
        for (int l = 1; l <= j; ++l) {
            const int c = n + 1 - l;
            s = runtime::Somma(s, runtime::Prodotto(W(k, c), Solution(c)));
        }
        Solution(k) = runtime::Quoziente(runtime::Differenza(W(k, n + 1), s), W(k, k));
    }
}

void Azzera() {
    SystemSize = 0;
    SystemError = 0;
    erroreEliminazione = 0;
    SystemMatrix.Azzera();
    RightHandSide.Azzera();
    AugmentedMatrix.Azzera();
    Solution.Azzera();
}

} // namespace ModLinearSystem
