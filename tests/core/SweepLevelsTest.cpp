// The levels of a sweep as typed: ranges with and without a step, lists, and texts that are none.
#include <gtest/gtest.h>

#include "core/SweepLevels.h"

namespace {

TEST(SweepLevels, RangesAndLists)
{
    struct Case {
        const char* text;
        std::vector<Real> levels;
    };
    const Case cases[] = {
        {"10:50:10", {10, 20, 30, 40, 50}},
        {"10:45:10", {10, 20, 30, 40}},  // HIGH need not be a level
        {"1:3", {1, 2, 3}},
        {"2:2", {2}},
        {"5,1,3", {5, 1, 3}},
        {"7", {7}},
        {"-1:1", {-1, 0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SweepLevelsOf(c.text), c.levels) << c.text;
    // Within a millionth of the step, the end counts: 0, 0.1, ..., 1 is eleven levels.
    const std::optional<std::vector<Real>> tenths = SweepLevelsOf("0:1:0.1");
    ASSERT_TRUE(tenths);
    EXPECT_EQ(tenths->size(), 11u);
}

TEST(SweepLevels, TextsThatAreNoLevels)
{
    for (const char* text : {"", "1:", ":1", "3:1", "1:2:0", "1:2:-1", "1:2:3:4", "a,b", "1,", "1,,2", "0:2000000:1"})
        EXPECT_FALSE(SweepLevelsOf(text)) << text;
}

TEST(SweepLevels, EveryInputButTheFilesByKeywordOrOption)
{
    EXPECT_EQ(SweepInputNamed("sigma")->input, Input::ForecastErrorSD);
    EXPECT_EQ(SweepInputNamed("S-s")->input, Input::Spread);
    EXPECT_EQ(SweepInputNamed("spread")->input, Input::Spread);
    EXPECT_EQ(SweepInputNamed("safety-stock")->input, Input::SafetyStock);
    EXPECT_EQ(SweepInputNamed("input"), nullptr);
    EXPECT_EQ(SweepInputNamed("lead"), nullptr);
}

}  // namespace
