#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string_view>

#include "optim/SpreadSearch.h"
#include "sim/DemandSequence.h"
#include "tests/support/SameModel.h"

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

// Against costs whose least point is known: the search ends within one unit of it, inside
// the bracket or beyond an end it had to widen past, and counts its evaluations as its rules
// allow.
TEST(SearchBracket, EndsWithinOneUnitOfAKnownMinimum)
{
    struct Case {
        Real a, b, minimum;
        const char* shape;
    };
    const Case cases[] = {
        {100, 160, 130.25L, "parabola"}, {100, 160, 101.5L, "parabola"}, {100, 160, 157.75L, "vee"},
        {100, 160, 240, "parabola"},  // beyond b: the bracket widens upwards
        {100, 160, 60, "vee"},        // below a: widens downwards
        {0.5L, 3, 1.25L, "parabola"}, {141, 141.9L, 141.3L, "vee"},
    };
    for (const Case& c : cases) {
        int evaluations = 0;
        const auto cost = [&](Real x) {
            ++evaluations;
            const Real d = x - c.minimum;
            return std::string_view(c.shape) == "vee" ? (d < 0 ? -d : d) : d * d;
        };
        const Real found = SearchBracket(c.a, c.b, cost);
        EXPECT_LE(found > c.minimum ? found - c.minimum : c.minimum - found, 1) << c.shape << " " << c.minimum;
        EXPECT_LE(evaluations, 3 + 2 * kMaxWideningSteps + 2 * 64) << c.minimum;
    }
}

// A cost that keeps falling towards an end widens that end at most kMaxWideningSteps times.
TEST(SearchBracket, WideningStopsAfterItsSteps)
{
    int evaluations = 0;
    const Real found = SearchBracket(100, 160, [&](Real x) {
        ++evaluations;
        return -x;  // no least point: ever lower upwards
    });
    const Real widest = 160 * std::pow(1.05L, kMaxWideningSteps);
    EXPECT_LE(found, widest);
    EXPECT_GT(found, 160);
    EXPECT_GE(evaluations, 3 + kMaxWideningSteps);
}

TEST(OptimizeSpread, EndsWhereTheNumbersAreSpacedWiderThanOneUnit)
{
    // Around 1e100 neighbouring extended numbers lie about 1e81 apart: halving stops
    // changing the bracket long before it is one unit wide.
    auto m = SmallModel();
    for (int i = 0; i < 4; ++i)
        m->DemandPattern[i] = 1e200L;
    m->MeanDemand = PatternMean(*m);
    m->RunLength = 20;
    const Real economic = std::sqrt(2 * m->OrderCost * m->MeanDemand / m->HoldingCost);
    Real chosen = -1;
    OptimizeSpread(*m, 0.75L * economic, 1.25L * economic, chosen);
    EXPECT_GT(chosen, 0.75L * economic * 0.5L);
    EXPECT_LT(chosen, 1.25L * economic * 200);
    EXPECT_EQ(m->OrderSpread, chosen);
}

// The search's evaluations share one demand sequence (its own, or one handed to it, or
// none when the run is too long for it) and end as drawing every run does.
TEST(OptimizeSpread, SharedDemandLeavesTheModelAsDrawingEveryRun)
{
    RunHooks everyRun;
    everyRun.drawEveryRun = true;
    auto drawn = SmallModel();
    Real expected = -1;
    OptimizeSpread(*drawn, 100, 160, expected, everyRun);

    DemandSequence given, small(399 * kDemandBytesPerPeriod);
    for (DemandSequence* demand : {static_cast<DemandSequence*>(nullptr), &given, &small}) {
        SCOPED_TRACE(demand == nullptr ? "own" : demand == &given ? "given" : "beyond the cap");
        auto shared = SmallModel();
        RunHooks hooks;
        hooks.demand = demand;
        Real chosen = -1;
        OptimizeSpread(*shared, 100, 160, chosen, hooks);
        EXPECT_EQ(chosen, expected);
        EXPECT_TRUE(SameModel(*shared, *drawn));
    }
    EXPECT_EQ(given.Periods(), 400);
    EXPECT_EQ(small.Periods(), 0);
}
