#include <gtest/gtest.h>

#include <memory>

#include "optim/SpreadSearch.h"

namespace {

std::unique_ptr<ModelState> SmallModel()
{
    auto m = std::make_unique<ModelState>();
    m->OrderCost = 100;
    m->HoldingCost = 1;
    m->PenaltyCost = 19;
    m->PatternLength = 4;
    const Real pattern[] = {150, 100, 50, 100};
    for (int i = 0; i < 4; ++i)
        m->DemandPattern[i] = pattern[i];
    m->MeanDemand = PatternMean(*m);
    m->ForecastErrorSD = 30;
    m->Horizon = 6;
    m->LeadTime = 1;
    m->RunLength = 400;
    return m;
}

}  // namespace

TEST(SpreadCost, IsTheSsPolicysTotalCostAtItsFractile)
{
    auto m = SmallModel();
    const Real cost = SpreadCost(*m, 120);
    EXPECT_EQ(m->PolicyCode, kPolicySs);
    EXPECT_EQ(m->OrderSpread, 120);
    EXPECT_EQ(m->OrderUpToLevel, m->ReorderLevel + 120);
    EXPECT_EQ(cost, m->AvgTotalCost[3]);
    EXPECT_EQ(SpreadCost(*m, 120), cost);
}

TEST(OptimizeSpread, DegenerateBracketEvaluatesItsPoint)
{
    auto m = SmallModel();
    Real chosen = -1;
    OptimizeSpread(*m, 0, 0, chosen);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(m->OrderSpread, 0);
}

TEST(OptimizeSpread, EndsInABracketOfAtMostOneUnitAndIsRepeatable)
{
    auto a = SmallModel();
    Real first = 0;
    OptimizeSpread(*a, 100, 160, first);
    EXPECT_EQ(a->OrderSpread, first);
    EXPECT_GT(first, 0);
    const Real cost = a->AvgTotalCost[3];

    auto b = SmallModel();
    Real second = 0;
    OptimizeSpread(*b, 100, 160, second);
    EXPECT_EQ(second, first);
    EXPECT_EQ(b->AvgTotalCost[3], cost);
    // The model holds the chosen spread's own evaluation.
    EXPECT_EQ(SpreadCost(*b, first), cost);
}
