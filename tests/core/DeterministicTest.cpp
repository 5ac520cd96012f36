// EOQ and Run instance through the typed core, against figures worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Deterministic.h"
#include "model/ArithmeticError.h"
#include "model/Bounds.h"

namespace {

using Reals = std::vector<Real>;

TEST(Eoq, SpreadOfTheMeanDemandAndItsLengthInPeriods)
{
    Scenario s;
    s.orderCost = 50;
    s.holdingCost = 2;
    s.pattern = {100, 300};  // D = 200: sqrt(2 50 200 / 2) = 100
    const EconomicSpreads e = Eoq(s);
    EXPECT_EQ(e.spread, 100);
    // The spread of 100 covers half of the mean demand of 200 per period, hence 0.5 periods.
    EXPECT_EQ(e.timeSpread, 0.5L);
}

TEST(Eoq, ANullHoldingCostIsAnArithmeticFault)
{
    Scenario s;
    s.orderCost = 50;
    s.pattern = {100};
    EXPECT_THROW(Eoq(s), ArithmeticError);
    // The holding cost is still null here, so expecting RangeError also fixes the order of the
    // checks: the empty pattern must be refused before the division can fail.
    s.pattern.clear();
    EXPECT_THROW(Eoq(s), RangeError);
}

TEST(RunInstance, WagnerWhitinJoinsTwoSmallRequirements)
{
    Instance instance{{10, 10}, 100, 1, kPolicyWagnerWhitin, 0};
    const InstancePlan plan = RunInstance(instance);
    EXPECT_EQ(plan.requirements, (Reals{10, 10}));
    // Carrying the second 10 for one period costs 10, against 100 for another order, so period 1
    // orders both.
    EXPECT_EQ(plan.orders, (Reals{20, 0}));
    EXPECT_EQ(plan.startStock, (Reals{0, 10}));
    EXPECT_EQ(plan.endStock, (Reals{10, 0}));
    EXPECT_EQ(plan.orderCost, 100);
    EXPECT_EQ(plan.holdingCost, 10);
    EXPECT_EQ(plan.totalCost, 110);
    // The 1.0L factor makes the root long double, which the exact comparison needs; the cost per
    // period is taken over 2 periods.
    EXPECT_EQ(plan.eoqCost, std::sqrt(2 * 100 * 10 * 1.0L) * 2);
}

// (s,S) with s = 0: order up to S whenever the stock after the requirement is at or below 0.
TEST(RunInstance, ReorderPointPlanForTheSsPolicy)
{
    Instance instance{{10, 20, 30}, 5, 1, kPolicySs, 25};
    const InstancePlan plan = RunInstance(instance);
    // 0 - 10 = -10 orders 35, 25 - 20 = 5 orders nothing, 5 - 30 = -25 orders 50.
    EXPECT_EQ(plan.orders, (Reals{35, 0, 50}));
    EXPECT_EQ(plan.startStock, (Reals{0, 25, 5}));
    EXPECT_EQ(plan.endStock, (Reals{25, 5, 25}));
    EXPECT_EQ(plan.orderCost, 10);
    EXPECT_EQ(plan.holdingCost, 55);
    EXPECT_EQ(plan.totalCost, 65);
}

TEST(RunInstance, TheHorizonIsBounded)
{
    EXPECT_THROW(RunInstance(Instance{}), RangeError);
    // Parentheses give 151 requirements of 1; braces would give just two values.
    EXPECT_THROW(RunInstance(Instance{Reals(151, 1), 1, 1, kPolicySilverMeal, 0}), RangeError);
}

}  // namespace
