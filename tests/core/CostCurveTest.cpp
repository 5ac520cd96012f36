// The cost curve around the fractile safety stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/CostCurve.h"
#include "core/LongRun.h"
#include "model/Bounds.h"

namespace {

Scenario ShortScenario(int policy)
{
    Scenario s = DefaultScenario();
    s.runLength = 3000;
    s.policy = policy;
    return s;
}

class CostCurveOfPolicy : public ::testing::TestWithParam<int> {};

// The grid: 21 safety stocks a step sigma sqrt(L + 1) / 10 apart around Optimize's fractile
// value, whose point is Optimize's second run; the lowest point is the lowest cost.
TEST_P(CostCurveOfPolicy, IsAGridAroundOptimizesRun)
{
    const Scenario s = ShortScenario(GetParam());
    const CostCurve curve = CostCurveAround(s);
    const OptimizedRun optimized = Optimize(s);
    ASSERT_EQ(curve.points.size(), 21u);
    ASSERT_EQ(optimized.evaluations.size(), 2u);
    EXPECT_EQ(curve.fractileSafetyStock, optimized.evaluations[1].safetyStock);
    const CostCurvePoint& center = curve.points[curve.fractile];
    EXPECT_EQ(center.safetyStock, curve.fractileSafetyStock);
    EXPECT_EQ(center.result.averageTotalCost, optimized.evaluations[1].totalCost);
    const long double step = 50 * 2.0L / 10;  // sigma 50, L 3
    for (std::size_t i = 0; i < curve.points.size(); ++i)
        EXPECT_NEAR(static_cast<double>(curve.points[i].safetyStock - curve.fractileSafetyStock),
                    static_cast<double>((static_cast<long double>(i) - 10) * step), 1e-9);
    const auto lowest = std::min_element(curve.points.begin(), curve.points.end(), [](const auto& a, const auto& b) {
        return a.result.averageTotalCost < b.result.averageTotalCost;
    });
    EXPECT_EQ(curve.lowest, static_cast<std::size_t>(lowest - curve.points.begin()));
}

INSTANTIATE_TEST_SUITE_P(CostCurve, CostCurveOfPolicy, ::testing::Values(kPolicyWagnerWhitin, kPolicySs));

// On the same demand the curve is U-shaped around its lowest point: holding cost rises with
// the safety stock, penalty cost falls, and the share without stockout never drops.
TEST(CostCurve, HoldingRisesAndPenaltyFallsAlongTheCurve)
{
    const CostCurve curve = CostCurveAround(ShortScenario(kPolicySilverMeal));
    for (std::size_t i = 1; i < curve.points.size(); ++i) {
        const LongRunResult &a = curve.points[i - 1].result, &b = curve.points[i].result;
        EXPECT_GT(b.averageHoldingCost, a.averageHoldingCost) << i;
        EXPECT_LE(b.averagePenaltyCost, a.averagePenaltyCost) << i;
        EXPECT_GE(b.nonStockoutProbability, a.nonStockoutProbability) << i;
    }
    EXPECT_GT(curve.points.front().result.averageTotalCost, curve.points[curve.lowest].result.averageTotalCost);
    EXPECT_GT(curve.points.back().result.averageTotalCost, curve.points[curve.lowest].result.averageTotalCost);
}

TEST(CostCurve, RefusesAScenarioOutOfBounds)
{
    Scenario s = ShortScenario(kPolicyWagnerWhitin);
    s.leadTime = s.horizon;
    EXPECT_THROW(CostCurveAround(s), RangeError);
}

}  // namespace
