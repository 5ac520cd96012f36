// Expected values are the project's reference values for gamma demand draws,
// rounded to six decimal places.

#include <gtest/gtest.h>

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
