#include <gtest/gtest.h>

#include <cmath>

#include "model/ArithmeticError.h"

namespace {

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

volatile long double zero = 0;
volatile long double one = 1;
volatile long double huge = 1e4000L;

}  // namespace

TEST(ArithmeticError, FlagsBecomeNamedErrors)
{
    ClearFloatingPointFaults();
    EXPECT_EQ(MessageOf([] { CheckFloatingPoint(one / zero); }), "Division by zero");
    EXPECT_EQ(MessageOf([] { CheckFloatingPoint(zero / zero); }), "Invalid floating point operation");
    EXPECT_EQ(MessageOf([] { CheckFloatingPoint(std::sqrt(-one)); }), "Invalid floating point operation");
    EXPECT_EQ(MessageOf([] { CheckFloatingPoint(huge * huge); }), "Floating point overflow");
    EXPECT_EQ(MessageOf([] { CheckFloatingPoint(std::log(zero)); }), "Division by zero");
}

TEST(ArithmeticError, UnderflowAndInexactPassSilently)
{
    ClearFloatingPointFaults();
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
