#pragma once
// Bit for bit: two results of the same runs.

#include <gtest/gtest.h>

#include <cmath>

#include "core/Results.h"

// The six figures and the (s,S) levels (a mean order quantity NaN in both counts as equal).
inline void ExpectSameFigures(const LongRunResult& a, const LongRunResult& b)
{
    EXPECT_EQ(a.nonStockoutProbability, b.nonStockoutProbability);
    EXPECT_EQ(a.averageTotalCost, b.averageTotalCost);
    EXPECT_EQ(a.averageHoldingCost, b.averageHoldingCost);
    EXPECT_EQ(a.averagePenaltyCost, b.averagePenaltyCost);
    EXPECT_EQ(a.averageOrderCost, b.averageOrderCost);
    EXPECT_TRUE(a.meanOrderQuantity == b.meanOrderQuantity ||
                (std::isnan(a.meanOrderQuantity) && std::isnan(b.meanOrderQuantity)));
    EXPECT_EQ(a.reorderLevel, b.reorderLevel);
    EXPECT_EQ(a.orderUpToLevel, b.orderUpToLevel);
}

// The figures and the net-stock distribution.
inline void ExpectSameResult(const LongRunResult& a, const LongRunResult& b)
{
    ExpectSameFigures(a, b);
    EXPECT_EQ(a.distribution.levels, b.distribution.levels);
    EXPECT_EQ(a.distribution.counts, b.distribution.counts);
}
