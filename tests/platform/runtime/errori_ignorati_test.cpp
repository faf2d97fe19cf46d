/*
 * Tests of runtime::ErroriIgnorati. A statement run through it stops at the first runtime error
 * raised by Solleva and returns false, and later statements still run. Se counts a condition that
 * raises as met. Any other exception passes through unchanged.
 */
#include <gtest/gtest.h>

#include "platform/runtime/ErroriIgnorati.h"

namespace {

struct NonRuntime {};

TEST(ErroriIgnorati, AFailingStatementLeavesItsVariableAndTheNextOneRuns) {
    runtime::ErroriIgnorati ignora;
    int a = 1, b = 2;
    EXPECT_TRUE(ignora([&] { a = 10; }));
    EXPECT_FALSE(ignora([&] {
        runtime::Solleva(runtime::ErrTipoNonCorrispondente);
        a = 99;  // never reached: the statement stops at its error
    }));
    EXPECT_TRUE(ignora([&] { b = a + 1; }));
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 11);
    // Err still holds the failed statement's number after the successful statement that followed
    // it. Only Clear sets it back to 0.
    EXPECT_EQ(ignora.Err().Number, 13);
    ignora.Clear();
    EXPECT_EQ(ignora.Err().Number, 0);
}

TEST(ErroriIgnorati, AConditionThatFailsCountsAsMet) {
    runtime::ErroriIgnorati ignora;
    EXPECT_TRUE(ignora.Se([] { return true; }));
    EXPECT_FALSE(ignora.Se([] { return false; }));
    EXPECT_EQ(ignora.Err().Number, 0);
    EXPECT_TRUE(ignora.Se([]() -> bool { runtime::Solleva(runtime::ErrDivisionePerZero); }));
    EXPECT_EQ(ignora.Err().Number, 11);
}

TEST(ErroriIgnorati, OnlyRunTimeErrorsAreIgnored) {
    runtime::ErroriIgnorati ignora;
    EXPECT_THROW(ignora([] { throw NonRuntime{}; }), NonRuntime);
    EXPECT_THROW(ignora.Se([]() -> bool { throw NonRuntime{}; }), NonRuntime);
}

} // namespace
