#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "model/ArithmeticError.h"
#include "optim/Fractile.h"
#include "sim/DemandSequence.h"
#include "tests/support/SameModel.h"
#include "tests/support/WindowDefaults.h"

namespace {

struct Histogram {
    int n;
    HistogramArray level{};
    HistogramArray count{};
    Histogram(std::initializer_list<Real> levels, std::initializer_list<Real> counts)
        : n(static_cast<int>(levels.size()))
    {
        int i = 1;
        for (Real x : levels)
            level[i++] = x;
        i = 1;
        for (Real c : counts)
            count[i++] = c;
    }
    Real Fractile(Real ratio) const
    {
        Real result = 12345;
        FractileSafetyStock(n, level, count, ratio, result);
        return result;
    }
};

}  // namespace

TEST(FractileSafetyStock, InterpolatesBetweenBracketingPoints)
{
    // All periods in bin 3: the share jumps from 0 to 1 between levels 10 and 20.
    const Histogram one({0, 10, 20, 30}, {0, 0, 5, 0});
    EXPECT_EQ(one.Fractile(0.95L), -(10 + (1 - 0.95L) * 10));

    // The target 0.25 equals the cumulative share of bin 1: the level itself.
    const Histogram exact({-5, 0, 5, 10}, {0, 1, 1, 2});
    EXPECT_EQ(exact.Fractile(0.75L), 0);
    EXPECT_EQ(exact.Fractile(0.5L), -5);
}

TEST(FractileSafetyStock, ShiftOfLevelsShiftsTheResult)
{
    const Histogram base({0, 10, 20, 30, 40}, {1, 3, 5, 2, 1});
    const Histogram shifted({100, 110, 120, 130, 140}, {1, 3, 5, 2, 1});
    for (Real ratio : {0.5L, 0.8L, 0.95L})
        EXPECT_NEAR(shifted.Fractile(ratio), base.Fractile(ratio) - 100, 1e-12) << (double)ratio;
}

TEST(FractileSafetyStock, HigherPenaltyNeverGivesLess)
{
    const Histogram h({-20, -10, 0, 10, 20, 30}, {2, 4, 7, 3, 1, 1});
    Real previous = h.Fractile(0.05L);
    for (Real p = 1; p <= 60; ++p) {
        const Real current = h.Fractile(p / (p + 1));
        EXPECT_GE(current, previous) << (double)p;
        previous = current;
    }
}

TEST(FractileSafetyStock, EndsOfTheHistogram)
{
    const Histogram h({-10, 0, 10}, {2, 1, 1});
    EXPECT_EQ(h.Fractile(1), 10);      // target 0: stops at level 1
    EXPECT_EQ(h.Fractile(0.6L), 10);   // target at or below the first share
    EXPECT_EQ(h.Fractile(-1), -10);    // target 2 is never reached: the last level
}

TEST(FractileSafetyStock, EmptyHistogramIsAFaultAndKeepsTheResult)
{
    const Histogram empty({0, 1, 2}, {0, 0, 0});
    ClearFloatingPointFaults();
    Real result = 7;
    EXPECT_THROW(FractileSafetyStock(empty.n, empty.level, empty.count, 0.95L, result), ArithmeticError);
    EXPECT_EQ(result, 7);
}

TEST(FractileEvaluation, RunsTwiceAndIsRepeatable)
{
    auto m = WindowDefaults(kPolicySilverMeal, 3000);
    m->OrderSpread = 0;
    m->SafetyStock = 999;  // ignored: the first run is at 0
    FractileEvaluation(*m);
    const Real safety = m->SafetyStock;
    const Real cost = m->AvgTotalCost[1];
    EXPECT_GT(safety, 0);
    EXPECT_EQ(m->ReorderLevel, 3 * 100 + safety);  // no extra mean demand at spread 0
    EXPECT_NEAR(m->NonStockoutProb[1], 0.95L, 0.02L);
    FractileEvaluation(*m);
    EXPECT_EQ(m->SafetyStock, safety);
    EXPECT_EQ(m->AvgTotalCost[1], cost);
}

TEST(FractileEvaluation, ReportsBothRunsWithTheirSafetyStocks)
{
    auto m = WindowDefaults(kPolicySilverMeal, 3000);
    CommandProgress progress;
    std::vector<std::pair<Real, Real>> runs;  // safety stock, total cost
    progress.SetRunListener(
        [&](const ModelState& run) { runs.emplace_back(run.SafetyStock, run.AvgTotalCost[1]); });
    FractileEvaluation(*m, &progress);
    EXPECT_EQ(progress.Read().runsStarted, 2);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, 0);
    EXPECT_EQ(runs[1], std::make_pair(m->SafetyStock, m->AvgTotalCost[1]));
    EXPECT_GT(runs[0].second, runs[1].second);  // at 0 the penalties dominate
}

TEST(FractileEvaluation, NoCostAtAllIsAFault)
{
    auto m = WindowDefaults(kPolicyEOQ, 100);
    m->HoldingCost = 1e-30L;
    m->PenaltyCost = -1e-30L;
    ClearFloatingPointFaults();
    EXPECT_THROW(FractileEvaluation(*m), ArithmeticError);
    EXPECT_EQ(m->SafetyStock, 0);
}

// The two runs share their demand (the second draws nothing), and evaluations handed one
// sequence share it across policies; a sequence too small for the run is left aside.
// Every way leaves the model as drawing every run does.
TEST(FractileEvaluation, SharedDemandLeavesTheModelAsDrawingEveryRun)
{
    DemandSequence across, small(1000 * kDemandBytesPerPeriod);
    struct Way {
        const char* name;
        DemandSequence* demand;
        int runLength;
    };
    const Way ways[] = {{"own", nullptr, 3000}, {"across policies", &across, 3000},
                        {"beyond the cap", &small, 3000}, {"within the cap", &small, 1000}};
    for (const Way& way : ways) {
        for (int code = 0; code < kPolicyCount; ++code) {
            SCOPED_TRACE(std::string(way.name) + ", policy " + std::to_string(code));
            auto drawn = WindowDefaults(code, way.runLength), shared = WindowDefaults(code, way.runLength);
            RunHooks everyRun;
            everyRun.drawEveryRun = true;
            FractileEvaluation(*drawn, everyRun);
            RunHooks hooks;
            hooks.demand = way.demand;
            FractileEvaluation(*shared, hooks);
            EXPECT_TRUE(SameModel(*shared, *drawn));
        }
    }
    EXPECT_EQ(across.Periods(), 3000);
    EXPECT_EQ(small.Periods(), 1000);
}
