/*
 * Turns floating point faults and integer divisions by zero into ArithmeticError and compares the
 * messages. Each faulty expression is an argument of CheckFloatingPoint, so it is evaluated, and
 * raises its flags, before the check's body runs. The flags outlive the statement that raised
 * them, so tests that depend on them clear them first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/ArithmeticError.h"

namespace {

// An empty result means f threw no ArithmeticError; any other exception passes through and fails
// the test.
template <typename F>
std::string MessageOf(F&& f)
{
    try {
        f();
    } catch (const ArithmeticError& e) {
        return e.what();
    }
    return "";
}

// Volatile operands are read at run time, so the compiler cannot fold the faulting operations away
// and their flags are really raised.
volatile long double zero = 0;
volatile long double one = 1;
volatile long double huge = 1e4000L;

}  // namespace

TEST(ArithmeticError, FlagsBecomeNamedErrors)
{
    ClearFloatingPointFaults();
    EXPECT_EQ(MessageOf([] { CheckFloatingPoint(one / zero); }), "Division by zero");
    // Nothing clears the flags after the division above, and division by zero outranks invalid, so
    // this message appears only if the throwing check dropped the flag it reported.
    EXPECT_EQ(MessageOf([] { CheckFloatingPoint(zero / zero); }), "Invalid floating point operation");
    EXPECT_EQ(MessageOf([] { CheckFloatingPoint(std::sqrt(-one)); }), "Invalid floating point operation");
    EXPECT_EQ(MessageOf([] { CheckFloatingPoint(huge * huge); }), "Floating point overflow");
    EXPECT_EQ(MessageOf([] { CheckFloatingPoint(std::log(zero)); }), "Division by zero");
}

TEST(ArithmeticError, SeveralFaultsNameTheCauseFirst)
{
    // An invalid operation usually follows from an overflow or a division by zero
    // (inf - inf, 0 * inf): the cause is named, whichever flag was raised first.
    struct Case {
        const char* what;
        long double (*faults)();
        const char* message;
    };
    const Case cases[] = {
        {"overflow, then inf - inf",
         [] { const long double inf = huge * huge; return inf - inf; }, "Floating point overflow"},
        {"invalid, then overflow",
         [] { const long double nan = zero / zero; return nan + huge * huge; }, "Floating point overflow"},
        {"division by zero, then overflow and invalid",
         [] { const long double inf = one / zero; return huge * huge + (inf - inf); }, "Division by zero"},
        {"overflow, then division by zero",
         [] { const long double big = huge * huge; return big + one / zero; }, "Division by zero"},
    };
    for (const auto& c : cases) {
        ClearFloatingPointFaults();
        EXPECT_EQ(MessageOf([&] { CheckFloatingPoint(c.faults()); }), c.message) << c.what;
    }
}

TEST(ArithmeticError, UnderflowAndInexactPassSilently)
{
    ClearFloatingPointFaults();
    // The square, about 1e-8000, lies below the extended range and underflows; one / 3 is merely
    // inexact.
    volatile long double tiny = 1e-4000L;
    EXPECT_EQ(MessageOf([&] { CheckFloatingPoint(tiny * tiny, one / 3); }), "");
}

TEST(ArithmeticError, ClearForgetsEarlierFaults)
{
    volatile long double r = one / zero;
    (void)r;
    ClearFloatingPointFaults();
    EXPECT_NO_THROW(CheckFloatingPoint());
}

TEST(ArithmeticError, IntegerDivisionByZero)
{
    EXPECT_EQ(CheckedIntMod(7, 3), 1);
    EXPECT_EQ(CheckedIntDiv(7, 3), 2);
    EXPECT_EQ(MessageOf([] { CheckedIntMod(7, 0); }), "Division by zero");
    EXPECT_EQ(MessageOf([] { CheckedIntDiv(7, 0); }), "Division by zero");
}
