// Optimize for a fill-rate target: the safety stock found meets the target and one grid step
// (0.01 units) below it misses, checked by Run drawing its own demand at the numbers a user
// would type.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/LongRun.h"
#include "model/Bounds.h"
#include "model/NumberText.h"
#include "model/Policies.h"

namespace {

// A safety stock as a user types it from the two decimals shown.
Real Typed(Real safetyStock)
{
    Real typed = 0;
    ParseReal(FormatFixed(safetyStock, 0, 2), typed);
    return typed;
}

Real FillRateAt(Scenario s, Real safetyStock)
{
    s.safetyStock = safetyStock;
    return ::Run(s).fillRate;
}

// The found safety stock on the grid, its fill rate at the target and one step less below it.
void ExpectCrossing(const Scenario& s, Real target)
{
    const OptimizedRun found = OptimizeFillRate(s, target);
    EXPECT_EQ(found.safetyStock, Typed(found.safetyStock));
    const Real at = FillRateAt(s, found.safetyStock);
    EXPECT_GE(at, target);
    if (s.unmet == UnmetDemand::Lost && found.safetyStock == 0)
        EXPECT_GE(FillRateAt(s, 0), target);  // no safety stock below 0 is kept
    else
        EXPECT_LT(FillRateAt(s, Typed(found.safetyStock - 0.01L)), target);
    EXPECT_EQ(found.result.fillRate, at);  // the run reported is Run's at that safety stock
    ASSERT_FALSE(found.evaluations.empty());
    EXPECT_EQ(found.evaluations.back().safetyStock, found.safetyStock);
}

}  // namespace

// The check on the window's defaults: Wagner-Whitin, 100 000 periods, target 0.98.
TEST(FillRateTarget, OnTheDefaultsMeetsTheTargetAndOneStepLessDoesNot)
{
    const Scenario s = DefaultScenario();
    ExpectCrossing(s, 0.98L);
    // Above the cost-optimal (fractile) safety stock: its fill rate is lower than 0.98.
    const OptimizedRun cost = Optimize(s);
    EXPECT_LT(cost.result.fillRate, 0.98L);
    EXPECT_GT(OptimizeFillRate(s, 0.98L).safetyStock, cost.safetyStock);
}

// Every policy, under backorders and lost sales, at a low target (reached below safety stock
// 0, so the bracket steps down) and high ones (up), target 1 included.
TEST(FillRateTarget, EveryPolicyCrossesItsTarget)
{
    for (const Policy& policy : kPolicies)
        for (UnmetDemand unmet : {UnmetDemand::Backorder, UnmetDemand::Lost})
            for (Real target : {0.5L, 0.95L, 0.995L, 1.0L}) {
                SCOPED_TRACE(std::string(policy.name) + (unmet == UnmetDemand::Lost ? " lost " : " backorder ") +
                             FormatFixed(target, 0, 3));
                Scenario s = DefaultScenario();
                s.runLength = 3000;
                s.policy = policy.code;
                s.unmet = unmet;
                ExpectCrossing(s, target);
            }
}

// The search takes the smallest crossing because the fill rate rises with the safety stock on
// common demand. Ties in the rules' costs (the defaults' constant pattern: carrying 100 units a
// period costs exactly A) are decided by the rounding of the net stock, so on steps of 0.01 it
// ripples (Wagner-Whitin); on whole units it rises, for every policy and both kinds of unmet
// demand (lost sales from safety stock 0, the lowest the search tries for them).
TEST(FillRateTarget, FillRateRisesWithTheSafetyStockOnWholeUnits)
{
    for (const Policy& policy : kPolicies)
        for (UnmetDemand unmet : {UnmetDemand::Backorder, UnmetDemand::Lost}) {
            SCOPED_TRACE(std::string(policy.name) + (unmet == UnmetDemand::Lost ? " lost" : " backorder"));
            Scenario s = DefaultScenario();
            s.runLength = 5000;
            s.policy = policy.code;
            s.unmet = unmet;
            Real previous = 0;
            for (int safetyStock = unmet == UnmetDemand::Lost ? 0 : -100; safetyStock <= 400; safetyStock += 7) {
                const Real f = FillRateAt(s, safetyStock);
                EXPECT_GE(f, previous) << safetyStock;
                previous = f;
            }
        }
}

TEST(FillRateTarget, RefusesATargetOutsideZeroToOneBeforeAnyRun)
{
    for (Real target : {0.0L, -0.5L, 1.0000001L, 2.0L, std::numeric_limits<Real>::quiet_NaN()}) {
        std::vector<Evaluation> evaluations;
        ModelState m;
        EXPECT_THROW(OptimizeFillRateOn(m, DefaultScenario(), target, {}, evaluations), RangeError);
        EXPECT_TRUE(evaluations.empty());
    }
}

TEST(FillRateTarget, RunsWithoutDemandHaveNoFillRateToSeek)
{
    Scenario s = DefaultScenario();
    s.pattern = {0};
    s.forecastErrorSD = 0;
    s.runLength = 1000;
    EXPECT_THROW(OptimizeFillRate(s, 0.9L), std::runtime_error);
}

// Sharing one demand sequence changes nothing: each run draws its own and the search goes the
// same way to the same safety stock and figures.
TEST(FillRateTarget, SharedDemandGivesWhatEveryRunDrawingItsOwnGives)
{
    Scenario s = DefaultScenario();
    s.runLength = 4000;
    s.policy = kPolicySs;
    RunHooks own;
    own.drawEveryRun = true;
    const OptimizedRun shared = OptimizeFillRate(s, 0.97L);
    const OptimizedRun drawn = OptimizeFillRate(s, 0.97L, own);
    EXPECT_EQ(shared.safetyStock, drawn.safetyStock);
    EXPECT_EQ(shared.result.averageTotalCost, drawn.result.averageTotalCost);
    ASSERT_EQ(shared.evaluations.size(), drawn.evaluations.size());
    for (std::size_t i = 0; i < shared.evaluations.size(); ++i)
        EXPECT_EQ(shared.evaluations[i].fillRate, drawn.evaluations[i].fillRate);
}
