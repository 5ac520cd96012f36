#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/ArithmeticError.h"
#include "model/Bounds.h"
#include "sim/SimulateLongRun.h"

namespace {

// One item, pattern of one period of 100, the window's costs.
std::unique_ptr<ModelState> FlatModel(int code)
{
    auto m = std::make_unique<ModelState>();
    m->OrderCost = 100;
    m->HoldingCost = 1;
    m->PenaltyCost = 19;
    m->PatternLength = 1;
    m->DemandPattern[0] = 100;
    m->MeanDemand = 100;
    m->ForecastErrorSD = 50;
    m->Horizon = 10;
    m->LeadTime = 3;
    m->RunLength = 2000;
    m->PolicyCode = static_cast<std::uint8_t>(code);
    m->SafetyStock = 200;
    m->ReorderLevel = 500;
    m->OrderUpToLevel = 641;
    m->NetStock[code] = m->SafetyStock;
    return m;
}

}  // namespace

// Six periods of (s,S) without noise: orders of 250 and 300, net stock 150, 50, -50, ...
TEST(SimulateLongRun, ReorderPointRunOfSixPeriods)
{
    auto m = FlatModel(kPolicySs);
    m->ForecastErrorSD = 0;
    m->LeadTime = 0;
    m->SafetyStock = 0;
    m->NetStock[3] = 0;
    m->ReorderLevel = 50;
    m->OrderUpToLevel = 250;
    m->RunLength = 6;
    SimulateLongRun(*m);

    EXPECT_NEAR(m->AvgHoldingCost[3], 400.0L / 6, 1e-15);
    EXPECT_NEAR(m->AvgPenaltyCost[3], 1900.0L / 6, 1e-15);
    EXPECT_NEAR(m->AvgOrderCost[3], 200.0L / 6, 1e-15);
    EXPECT_NEAR(m->AvgTotalCost[3], 2500.0L / 6, 1e-15);
    EXPECT_NEAR(m->NonStockoutProb[3], 4.0L / 6, 1e-15);
    EXPECT_EQ(m->MeanOrderQty[3], 275);
    EXPECT_EQ(m->NetStock[3], -50);

    EXPECT_EQ(m->BinCount, 1501);
    EXPECT_EQ(m->HistogramLower, -1200);
    EXPECT_EQ(m->HistogramUpper, 1200);
    EXPECT_NEAR(m->NetStockLevels[2] - m->NetStockLevels[1], 1.6L, 1e-15);
    EXPECT_EQ(m->NetStockLevels[1501], 1200);
    Real total = 0;
    for (int b = 1; b <= m->BinCount; ++b) {
        total += m->NetStockCounts[b];
        if (b == 720 || b == 783 || b == 845) {
            EXPECT_EQ(m->NetStockCounts[b], 2) << b;
        }
    }
    EXPECT_EQ(total, 6);
}

TEST(SimulateLongRun, NetRequirementsProtectTheSafetyStock)
{
    auto m = FlatModel(kPolicyWagnerWhitin);
    m->LeadTime = 2;
    m->Horizon = 5;
    m->PlanningPeriods = 5;
    m->SafetyStock = 50;
    m->NetStock[2] = 120;
    const Real forecast[6] = {0, 100, 100, 100, 100, 100};
    const Real pipeline[2] = {100, 0};
    ProjectNetRequirements(*m, forecast, pipeline);
    EXPECT_EQ(m->ProjectedStock[0], 120);
    EXPECT_EQ(m->ProjectedStock[1], 120);
    EXPECT_EQ(m->ProjectedStock[2], 20);
    EXPECT_EQ(m->NetRequirements[1], 130);
    EXPECT_EQ(m->NetRequirements[2], 100);
    EXPECT_EQ(m->NetRequirements[3], 100);
}

TEST(SimulateLongRun, WithoutNoiseNoNumberIsDrawn)
{
    auto m = FlatModel(kPolicySilverMeal);
    m->ForecastErrorSD = 0;
    m->RunLength = 50;
    SimulateLongRun(*m);
    EXPECT_EQ(m->RandomStreams[1], 41357879);
    EXPECT_EQ(m->PeriodDemand, 100);
}

TEST(SimulateLongRun, RepeatedRunsAreIdenticalAndTouchOnlyTheirCode)
{
    auto m = FlatModel(kPolicySs);
    for (int c = 0; c < kPolicyCount; ++c)
        m->AvgTotalCost[c] = m->MeanOrderQty[c] = 7;
    ClearPolicyResults(*m, 3);
    SimulateLongRun(*m);
    const Real first[] = {m->AvgHoldingCost[3], m->AvgPenaltyCost[3], m->AvgOrderCost[3],
                          m->AvgTotalCost[3], m->NonStockoutProb[3], m->MeanOrderQty[3]};
    m->NetStock[3] = m->SafetyStock;
    ClearPolicyResults(*m, 3);
    SimulateLongRun(*m);
    const Real second[] = {m->AvgHoldingCost[3], m->AvgPenaltyCost[3], m->AvgOrderCost[3],
                           m->AvgTotalCost[3], m->NonStockoutProb[3], m->MeanOrderQty[3]};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(first[i], second[i]) << i;
    for (int c = 0; c < kPolicyCount; ++c)
        if (c != 3) {
            EXPECT_EQ(m->AvgTotalCost[c], 7) << c;
        }
}

TEST(SimulateLongRun, EveryRuleRunsAndChargesConsistently)
{
    for (int code : {0, 1, 2, 4, 5}) {
        auto m = FlatModel(code);
        SimulateLongRun(*m);
        EXPECT_EQ(m->AvgTotalCost[code],
                  (m->AvgHoldingCost[code] + m->AvgOrderCost[code]) + m->AvgPenaltyCost[code]);
        EXPECT_GT(m->NonStockoutProb[code], 0.5L) << code;
        EXPECT_LE(m->NonStockoutProb[code], 1) << code;
        EXPECT_GT(m->MeanOrderQty[code], 0) << code;
    }
}

// A run that never orders is complete; only its mean order quantity is undefined.
TEST(SimulateLongRun, NoOrderLeavesTheMeanOrderQuantityUndefined)
{
    auto m = FlatModel(kPolicyEOQ);
    m->SafetyStock = -1e9L;
    m->NetStock[0] = 0;
    SimulateLongRun(*m);
    EXPECT_TRUE(std::isnan(m->MeanOrderQty[0]));
    EXPECT_EQ(m->AvgOrderCost[0], 0);
    EXPECT_EQ(m->NonStockoutProb[0], 0);
}

TEST(SimulateLongRun, OutOfRangeSizesAreRefusedBeforeAnythingRuns)
{
    struct Case { int N, T, L, length; const char* names; };
    const Case cases[] = {
        {0, 10, 3, 100, "N = 0"}, {101, 10, 3, 100, "N = 101"}, {1, 0, 0, 100, "T = 0"},
        {1, 151, 3, 100, "T = 151"}, {1, 10, -1, 100, "L = -1"}, {1, 200, 150, 100, "T = 200"},
        {1, 3, 3, 100, "T = 3 is not above L = 3"}, {1, 10, 3, 0, "Run length = 0"},
    };
    for (const auto& c : cases) {
        auto m = FlatModel(kPolicyWagnerWhitin);
        m->PatternLength = c.N;
        m->Horizon = c.T;
        m->LeadTime = c.L;
        m->RunLength = c.length;
        try {
            SimulateLongRun(*m);
            ADD_FAILURE() << c.names;
        } catch (const RangeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
        EXPECT_EQ(m->BinCount, 0) << c.names;
    }
}

TEST(SimulateLongRun, ZeroHoldingCostIsADivisionByZero)
{
    auto m = FlatModel(kPolicyWagnerWhitin);
    m->HoldingCost = 0;
    ClearFloatingPointFaults();
    try {
        SimulateLongRun(*m);
        ADD_FAILURE();
    } catch (const ArithmeticError& e) {
        EXPECT_STREQ(e.what(), "Division by zero");
    }
}

TEST(SimulateLongRun, NarrowSpanHalvesTheHistogram)
{
    auto m = FlatModel(kPolicySs);
    m->RunLength = 10;
    SimulateLongRun(*m, kNarrowSpan);
    EXPECT_EQ(m->HistogramUpper, 200 + 6 * 100);
    EXPECT_EQ(m->HistogramLower, 200 - 6 * 100);
}
