// Expected values are the project's reference values for gamma demand draws,
// rounded to six decimal places.

#include <gtest/gtest.h>

#include <cmath>

#include "PrintedValue.h"
#include "stats/GammaVariate.h"
#include "stats/RandomStreams.h"

TEST(GammaVariate, FirstFiveDraws)
{
    struct Case {
        Real mean;
        Real sd;
        const char* expected[5];
    };
    const Case cases[] = {
        {100, 50, {"124.073771", "71.111710", "70.780383", "43.719323", "99.273578"}},
        {100, -50, {"124.073771", "71.111710", "70.780383", "43.719323", "99.273578"}},
        {100, 10, {"105.901788", "95.018295", "94.938049", "87.451815", "101.203935"}},
        {50, 50, {"65.199136", "18.974645", "18.759212", "5.228971", "40.939422"}},
        {-100, 50, {"-124.073771", "-71.111710", "-70.780383", "-43.719323", "-99.273578"}},
    };
    for (const Case& c : cases) {
        StreamArray streams{};
        InitStreams(streams, 2);
        for (const char* expected : c.expected)
            EXPECT_TRUE(MatchesPrinted(GammaVariate(streams[1], c.mean, c.sd), expected))
                << "mean " << static_cast<double>(c.mean) << ", sd " << static_cast<double>(c.sd);
    }
}

TEST(GammaVariate, ZeroSdReturnsMeanAndDrawsNothing)
{
    StreamArray streams{};
    InitStreams(streams, 2);
    const Real before = streams[1];
    EXPECT_EQ(GammaVariate(streams[1], 100, 0), 100.0L);
    EXPECT_EQ(GammaVariate(streams[1], 123.456L, -0.0L), 123.456L);
    EXPECT_EQ(streams[1], before);
    EXPECT_TRUE(MatchesPrinted(GammaVariate(streams[1], 100, 50), "124.073771"));
}

TEST(GammaVariate, ZeroMeanDrawsOnceAndReturnsZero)
{
    StreamArray streams{};
    InitStreams(streams, 2);
    EXPECT_EQ(GammaVariate(streams[1], 0, 50), 0.0L);
    EXPECT_EQ(streams[1], 18131965.0L);  // the state after one draw
    EXPECT_TRUE(MatchesPrinted(GammaVariate(streams[1], 100, 50), "71.111710"));
}

namespace {

// The mean of the chain's draws relative to the mean asked for, at sigma = ratio * mean: the
// integral of ChainDemandAt over u in (0, 1) by the midpoint rule, on an even grid above
// 10^-3 and a grid even in ln u from 10^-14 to 10^-3, where the large demands of the upper
// tail lie (what lies below 10^-14 is negligible at these shapes). Relative to the mean, the
// chain's draws depend on the shape (1 / ratio)^2 alone.
Real ChainMeanError(Real ratio)
{
    const Real mean = 100, sd = ratio * mean, split = 1e-3L;
    Real sum = 0;
    const int even = 100000;
    for (int i = 0; i < even; ++i)
        sum += ChainDemandAt(split + (1 - split) * (i + 0.5L) / even, mean, sd) * ((1 - split) / even);
    const int logarithmic = 20000;
    const Real low = std::log(1e-14L), high = std::log(split);
    for (int i = 0; i < logarithmic; ++i) {
        const Real a = std::exp(low + (high - low) * i / logarithmic);
        const Real b = std::exp(low + (high - low) * (i + 1) / logarithmic);
        sum += ChainDemandAt(std::sqrt(a * b), mean, sd) * (b - a);
    }
    return sum / mean - 1;
}

}  // namespace

// The ratio up to which the demand notes leave the chain alone: its mean is within 1 % there
// and beyond 1 % from the next hundredth on.
TEST(GammaVariate, ChainMeanErrorCrossesOnePercentWhereTheNotesBegin)
{
    for (const Real ratio : {0.1L, 0.5L, 1.0L, 1.1L, kChainMeanWithinOnePercentUpTo})
        EXPECT_LE(std::fabs(ChainMeanError(ratio)), 0.01L) << static_cast<double>(ratio);
    for (const Real ratio : {kChainMeanWithinOnePercentUpTo + 0.01L, 1.5L, 2.0L, 4.0L})
        EXPECT_GT(std::fabs(ChainMeanError(ratio)), 0.01L) << static_cast<double>(ratio);
    // At sigma = 2 mean the draws' mean is 8.4 % low.
    EXPECT_NEAR(ChainMeanError(2), -0.084L, 0.001L);
}
