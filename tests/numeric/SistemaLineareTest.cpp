/*
 * Exercises ModLinearSystem, whose matrices, right-hand side, solution, SystemSize and SystemError
 * are namespace-level state shared by every call. Each test loads a system with Carica and then
 * calls ForwardElimination before BackSubstitution. Elimination builds AugmentedMatrix with the
 * right-hand side in column n + 1, and back substitution writes Solution from it unless
 * SystemError is set. Singular or oversized systems leave Solution untouched, show one message to
 * the test user and end as a runtime error number. Because the state is global, SetUp and each
 * table loop reset it with Azzera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "numeric/ModLinearSystem.h"
#include "support/NumeroErrore.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/ui/Utente.h"
#include "services/ModWin32.h"

namespace {

namespace S = ModLinearSystem;
using Righe = std::vector<std::vector<double>>;

class SistemaLineare : public ::testing::Test {
protected:
    void SetUp() override {
        S::Azzera();
        // UltimoErrore is global too, so it is cleared along with the solver to give every test
        // the same starting state.
        ModWin32::UltimoErrore = 0;
    }

    // Arrays are 1-based, so a[i][j] lands in SystemMatrix(i + 1, j + 1). `a` must be square and
    // `r` must be as long as `a`. Only the n×n block is written, so cells left by a larger earlier
    // system survive unless Azzera runs first.
    static void Carica(const Righe& a, const std::vector<double>& r) {
        S::SystemSize = static_cast<int16_t>(a.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (std::size_t j = 0; j < a.size(); ++j) S::SystemMatrix(int(i) + 1, int(j) + 1) = a[i][j];
            S::RightHandSide(int(i) + 1) = r[i];
        }
    }

    // Only BackSubstitution sits in the try. An error that elimination detects is recorded and
    // raised later from BackSubstitution, as the 17-unknown test shows. The function returns 0
    // when nothing is raised.
    static int Risolvi() {
        S::ForwardElimination();
        try {
            S::BackSubstitution();
        } catch (const runtime::ErroreRuntime& e) {
            return e.Number();
        }
        return 0;
    }

    // Messages the solver shows are collected in utente->messaggi, each with a titolo and a testo,
    // which the tests inspect.
    ui::UtenteDiProva utente;
};

struct Sistema {
    const char* nome;
    Righe a;
    std::vector<double> r;
    // `x` is left empty for systems that are expected to fail.
    std::vector<double> x;
};

// Worked case "zero first pivot": row 1 gives x2 = 1 and row 2 gives x1 + x2 = 2, so x1 = 1. That
// is reached only after exchanging rows, since the first pivot is 0.
TEST_F(SistemaLineare, SoluzioniNote) {
    const Sistema casi[] = {
        {"one unknown", {{4}}, {2}, {0.5}},
        {"zero first pivot", {{0, 1}, {1, 1}}, {1, 2}, {1, 1}},
        // Intermediate point at the middle with half the rise: 10x^3 - 15x^4 + 6x^5.
        {"intermediate point",
         {{1, 1, 1, 1}, {3, 4, 5, 6}, {6, 12, 20, 30}, {0.125, 0.0625, 0.03125, 0.015625}},
         {1, 0, 0, 0.5},
         {10, -15, 6, 0}},
        // Zero pivot in the second column only after the first elimination step.
        {"exchange in a later column", {{1, 2, 3}, {2, 4, 7}, {1, 3, 4}}, {6, 13, 8}, {1, 1, 1}},
        // Rest to rest with zero velocity, acceleration and jerk at both ends:
        // 35x^4 - 84x^5 + 70x^6 - 20x^7.
        {"seventh degree",
         {{1, 0, 0, 0, 0, 0, 0, 0},
          {1, 1, 1, 1, 1, 1, 1, 1},
          {0, 1, 0, 0, 0, 0, 0, 0},
          {0, 0, 2, 0, 0, 0, 0, 0},
          {0, 0, 0, 6, 0, 0, 0, 0},
          {0, 1, 2, 3, 4, 5, 6, 7},
          {0, 0, 2, 6, 12, 20, 30, 42},
          {0, 0, 0, 6, 24, 60, 120, 210}},
         {0, 1, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 35, -84, 70, -20}},
    };
    for (const auto& c : casi) {
        S::Azzera();
        Carica(c.a, c.r);
        EXPECT_EQ(Risolvi(), 0) << c.nome;
        EXPECT_EQ(S::SystemError, 0) << c.nome;
        for (std::size_t i = 0; i < c.x.size(); ++i)
            EXPECT_NEAR(S::Solution(int(i) + 1), c.x[i], 1e-9) << c.nome << " x" << i + 1;
    }
    EXPECT_TRUE(utente->messaggi.empty());
}

// After the swap, row 1 is [1, 1 | 2] and row 2 is [0, 1 | 1]. The elimination factor for row 2 is
// 0/1, so that row stays as it was swapped in.
TEST_F(SistemaLineare, LoScambioPortaConSeIlTerminoNotoDallaColonnaDelPivot) {
    Carica({{0, 1}, {1, 1}}, {1, 2});
    S::ForwardElimination();
    EXPECT_EQ(S::AugmentedMatrix(1, 1), 1);
    EXPECT_EQ(S::AugmentedMatrix(1, 2), 1);
    EXPECT_EQ(S::AugmentedMatrix(1, 3), 2);
    EXPECT_EQ(S::AugmentedMatrix(2, 1), 0);
    EXPECT_EQ(S::AugmentedMatrix(2, 2), 1);
    EXPECT_EQ(S::AugmentedMatrix(2, 3), 1);
}

// For 2x1 + x2 = 3 and x1 + 3x2 = 5 the determinant is 5, so x1 = (9 - 5)/5 = 0.8 and x2 = (10 -
// 3)/5 = 1.4. BackSubstitution recomputes every unknown from AugmentedMatrix, so a second call
// overwrites the zeroed Solution(1) with identical values.
TEST_F(SistemaLineare, LaSostituzioneRipetutaDaLaStessaSoluzione) {
    Carica({{2, 1}, {1, 3}}, {3, 5});
    EXPECT_EQ(Risolvi(), 0);
    const double x1 = S::Solution(1), x2 = S::Solution(2);
    EXPECT_NEAR(x1, 0.8, 1e-15);
    EXPECT_NEAR(x2, 1.4, 1e-15);
    S::Solution(1) = 0;
    S::BackSubstitution();
    EXPECT_EQ(S::Solution(1), x1);
    EXPECT_EQ(S::Solution(2), x2);
}

TEST_F(SistemaLineare, SistemaSingolareSegnalatoENonRisolto) {
    // Only the start jerk given: a free condition zeroes the coefficient that the
    // jerk row needs. Then a first column of zeros, and a last pivot of zero.
    const Sistema casi[] = {
        {"start jerk only",
         {{1, 0, 0, 0, 0, 0, 0, 0},
          {1, 1, 1, 1, 1, 1, 1, 1},
          {0, 0, 0, 6, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 0, 1},
          {0, 0, 0, 0, 0, 0, 1, 0},
          {0, 0, 0, 0, 0, 1, 0, 0},
          {0, 0, 0, 0, 1, 0, 0, 0},
          {0, 0, 0, 1, 0, 0, 0, 0}},
         {0, 1, 2, 0, 0, 0, 0, 0},
         {}},
        {"zero column", {{0, 1}, {0, 2}}, {1, 2}, {}},
        {"equal rows", {{1, 1}, {1, 1}}, {1, 2}, {}},
        {"intermediate point at the start",
         {{1, 1, 1, 1}, {3, 4, 5, 6}, {6, 12, 20, 30}, {0, 0, 0, 0}},
         {1, 0, 0, 0},
         {}},
    };
    for (const auto& c : casi) {
        S::Azzera();
        ModWin32::UltimoErrore = 0;
        utente->messaggi.clear();
        Carica(c.a, c.r);
        // All 16 solution slots are filled with 42 so that a write by a failed solve shows up
        // anywhere in the array.
        for (int i = 1; i <= 16; ++i) S::Solution(i) = 42;
        // Each of these systems must end as error 11 with a positive SystemError and exactly one
        // message titled "Errore!".
        EXPECT_EQ(Risolvi(), 11) << c.nome;
        EXPECT_GT(S::SystemError, 0) << c.nome;
        for (int i = 1; i <= 16; ++i) EXPECT_EQ(S::Solution(i), 42) << c.nome;
        ASSERT_EQ(utente->messaggi.size(), 1u) << c.nome;
        EXPECT_EQ(utente->messaggi[0].titolo, "Errore!");
        EXPECT_NE(utente->messaggi[0].testo.find("Error #:11"), std::string::npos);
    }
}

TEST_F(SistemaLineare, UnErroreIntercettatoNellEliminazioneArrivaAllaSostituzione) {
    // 17 unknowns do not fit the arrays: the elimination reports 9 and stops.
    S::SystemSize = 17;
    S::Solution(1) = 42;
    EXPECT_EQ(Risolvi(), 9);
    // The error caught during elimination is kept as SystemError 1 and still blocks any write to
    // Solution.
    EXPECT_EQ(S::SystemError, 1);
    EXPECT_EQ(S::Solution(1), 42);
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_NE(utente->messaggi[0].testo.find("Error #:9"), std::string::npos);
}

TEST_F(SistemaLineare, ErroreMenoUnoFermaLaSostituzione) {
    Carica({{2}}, {4});
    S::ForwardElimination();
    // With SystemError at -1, BackSubstitution returns without writing Solution and without
    // raising, since the call here sits outside any try.
    S::SystemError = -1;
    S::Solution(1) = 7;
    S::BackSubstitution();
    EXPECT_EQ(S::Solution(1), 7);
}

// Valid indices run from 1 to 16, plus column 17 of AugmentedMatrix for the right-hand side. Index
// 0 and anything past these bounds raise 9, and NumeroErrore returns 0 for a call that does not
// fail.
TEST_F(SistemaLineare, IndiciFuoriDagliArraySollevanoNove) {
    using prova::NumeroErrore;
    EXPECT_EQ(NumeroErrore([] { S::SystemMatrix(0, 1) = 1; }), 9);
    EXPECT_EQ(NumeroErrore([] { S::SystemMatrix(1, 17) = 1; }), 9);
    EXPECT_EQ(NumeroErrore([] { S::AugmentedMatrix(16, 18) = 1; }), 9);
    EXPECT_EQ(NumeroErrore([] { S::Solution(17) = 1; }), 9);
    EXPECT_EQ(NumeroErrore([] { S::RightHandSide(0) = 1; }), 9);
    EXPECT_EQ(NumeroErrore([] { S::AugmentedMatrix(16, 17) = 1; }), 0);
}

} // namespace
