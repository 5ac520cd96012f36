#include <gtest/gtest.h>

#include <memory>

#include "model/ModelState.h"

TEST(ModelState, OneBasedArraysStartAtOne)
{
    ModelState m{};
    m.NetRequirements[1] = 7;
    m.NetRequirements[kMaxHorizon] = 9;
    EXPECT_EQ(m.NetRequirements.storage[0], 7);
    EXPECT_EQ(m.NetRequirements.storage[kMaxHorizon - 1], 9);
}

TEST(ModelState, PatternMeanDividesEachTermBeforeAdding)
{
    ModelState m{};
    m.PatternLength = 2;
    m.DemandPattern[0] = 10;
    m.DemandPattern[1] = 20;
    EXPECT_EQ(PatternMean(m), 15);

    // {1, 2, 4}: the terms divided first end a unit in the last place away from the sum divided.
    m.PatternLength = 3;
    m.DemandPattern[0] = 1;
    m.DemandPattern[1] = 2;
    m.DemandPattern[2] = 4;
    const volatile long double three = 3;  // no folding into one constant at compile time
    EXPECT_EQ(PatternMean(m), 1 / three + 2 / three + 4 / three);
    EXPECT_NE(PatternMean(m), 7 / three);
}

TEST(ModelState, ClearPolicyResultsTouchesOnlyThatCode)
{
    ModelState m{};
    for (int c = 0; c < kPolicyCount; ++c)
        m.AvgTotalCost[c] = m.MeanOrderQty[c] = m.NonStockoutProb[c] = c + 1;
    ClearPolicyResults(m, 3);
    for (int c = 0; c < kPolicyCount; ++c) {
        EXPECT_EQ(m.AvgTotalCost[c], c == 3 ? 0 : c + 1);
        EXPECT_EQ(m.MeanOrderQty[c], c == 3 ? 0 : c + 1);
    }
}
