// Round axis ticks that include 0.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ChartTicks.h"

namespace {

// A step is 1, 2 or 5 times a power of ten (up to the rounding of a decimal fraction).
bool IsRound(Real step)
{
    while (step >= 10)
        step /= 10;
    while (step < 1 - 1e-12L)
        step *= 10;
    for (const Real round : {1, 2, 5, 10})
        if (std::fabs(step - round) < 1e-12L)
            return true;
    return false;
}

TEST(ChartTicks, RoundStepsFromMultipleToMultipleThroughZero)
{
    struct Case {
        Real low, high;
        int most;
        bool whole;
        Ticks expected;
    };
    const Case cases[] = {
        {0, 714, 6, false, {0, 800, 200}},       // counts whose quarters were 178.5, 357, 535.5
        {-374, 94, 6, false, {-400, 100, 100}},  // net stock on both sides of 0
        {250, 400, 5, false, {0, 400, 100}},     // 0 joins the range
        {-3.2, -0.4, 4, false, {-4, 0, 1}},
        {0, 0.37, 4, false, {0, 0.4, 0.1}},
        {1, 12, 10, true, {0, 12, 2}},
        {1, 3, 10, true, {0, 3, 1}},             // never below a whole period
        {0, 0, 5, false, {0, 1, 0.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
        const Ticks t = RoundTicks(c.low, c.high, c.most, c.whole);
        EXPECT_NEAR(t.step, c.expected.step, 1e-12L);
        EXPECT_NEAR(t.low, c.expected.low, 1e-12L);
        EXPECT_NEAR(t.high, c.expected.high, 1e-12L);
        EXPECT_TRUE(IsRound(t.step));
        EXPECT_LE(t.low, std::min<Real>(c.low, 0));
        EXPECT_GE(t.high, std::max<Real>(c.high, 0));
        EXPECT_LE((t.high - t.low) / t.step, c.most + 2.0L);
        // 0 is a tick: both ends are whole multiples of the step.
        EXPECT_NEAR(std::remainder(t.low, t.step), 0, 1e-9L);
    }
}

}  // namespace
