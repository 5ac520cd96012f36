// The typed core's long runs as a library caller uses them: scenario in, result out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "core/LongRun.h"
#include "model/Bounds.h"
#include "tests/core/SameResult.h"

namespace {

constexpr int kShortRun = 2000;

Scenario ShortDefault()
{
    Scenario s = DefaultScenario();
    s.runLength = kShortRun;
    return s;
}

// The defaults are the window's: a default Run of the window and of the core agree.
TEST(TypedCore, DefaultScenarioRunsAsTheWindowsDefaultRun)
{
    auto model = std::make_unique<ModelState>();
    MemoryControls ui;
    MainForm form(*model, ui);
    ui.SetText(Field::RunLength, std::to_string(kShortRun));
    form.Initiate();
    form.Run();

    const LongRunResult r = ::Run(ShortDefault());
    const int c = model->PolicyCode;
    EXPECT_EQ(c, DefaultScenario().policy);
    EXPECT_EQ(r.averageTotalCost, model->AvgTotalCost[c]);
    EXPECT_EQ(r.nonStockoutProbability, model->NonStockoutProb[c]);
    EXPECT_EQ(r.meanOrderQuantity, model->MeanOrderQty[c]);
    EXPECT_EQ(r.distribution.Recorded(), kShortRun);
}

// A value call keeps nothing: the same scenario gives the same result after another one.
TEST(TypedCore, AValueCallDependsOnlyOnItsScenario)
{
    const LongRunResult first = ::Run(ShortDefault());
    Scenario other = ShortDefault();
    other.policy = kPolicySs;
    other.leadTime = 1;
    other.pattern = {50, 150, 100};
    ::Run(other);
    ExpectSameResult(::Run(ShortDefault()), first);
}

// Optimize ends with a run at the fractile safety stock it reports (policies other than
// (s,S) report the fractile itself): a Run there gives the same figures.
TEST(TypedCore, OptimizeEndsWithARunAtTheSafetyStockItReports)
{
    for (const int policy : {kPolicyWagnerWhitin, kPolicySilverMeal, kPolicyEOQ}) {
        SCOPED_TRACE(policy);
        Scenario s = ShortDefault();
        s.policy = policy;
        s.safetyStock = 12345;  // not used
        const OptimizedRun optimized = Optimize(s);
        ASSERT_EQ(optimized.evaluations.size(), 2u);
        EXPECT_EQ(optimized.evaluations[0].safetyStock, 0);
        EXPECT_EQ(optimized.evaluations[1].safetyStock, optimized.safetyStock);
        EXPECT_EQ(optimized.evaluations[1].totalCost, optimized.result.averageTotalCost);
        s.safetyStock = optimized.safetyStock;
        ExpectSameResult(::Run(s), optimized.result);
    }
}

// For (s,S) the reported safety stock is the reorder level net of the lead-time demand and
// the expected undershoot (D^2 + sigma^2) / 2D.
TEST(TypedCore, OptimizeReportsTheSsSafetyStockNetOfTheUndershoot)
{
    Scenario s = ShortDefault();
    s.policy = kPolicySs;
    const OptimizedRun optimized = Optimize(s);
    ASSERT_TRUE(optimized.result.reorderLevel.has_value());
    const Real d = 100, sd = s.forecastErrorSD;  // the default pattern is constant at 100
    EXPECT_EQ(optimized.safetyStock, *optimized.result.reorderLevel - s.leadTime * d - (d * d + sd * sd) / 2 / d);
    EXPECT_EQ(*optimized.result.orderUpToLevel, *optimized.result.reorderLevel + s.spread);
}

// The spread search's result is the run of (s,S) at the spread and safety stock it found.
TEST(TypedCore, SpreadSearchEndsWithARunAtWhatItFound)
{
    Scenario s = ShortDefault();
    s.pattern = {60, 140};
    const SearchedSpread found = SearchSpread(s);
    const Real economic = std::sqrt(2 * s.orderCost * 100 / s.holdingCost);
    EXPECT_GT(found.spread, 0.5L * economic);
    EXPECT_LT(found.spread, 1.5L * economic);
    s.policy = kPolicySs;
    s.spread = found.spread;
    s.safetyStock = found.safetyStock;
    ExpectSameResult(::Run(s), found.result);
}

// Only (s,S) has levels to report.
TEST(TypedCore, LevelsAreGivenForTheSsPolicyOnly)
{
    Scenario s = ShortDefault();
    s.policy = kPolicyPartPeriod;
    const LongRunResult r = ::Run(s);
    EXPECT_FALSE(r.reorderLevel.has_value());
    EXPECT_FALSE(r.orderUpToLevel.has_value());
}

// At a spread of 0 Run places s one mean demand above L D + safety stock.
TEST(TypedCore, RunRaisesSOneMeanDemandAtAZeroSpread)
{
    Scenario s = ShortDefault();
    s.policy = kPolicySs;
    s.spread = 0;
    const LongRunResult r = ::Run(s);
    EXPECT_EQ(*r.reorderLevel, s.leadTime * 100.0L + s.safetyStock + 100);
    EXPECT_EQ(*r.orderUpToLevel, *r.reorderLevel);
}

TEST(TypedCore, AStopRequestEndsTheRun)
{
    CommandProgress progress;
    progress.RequestCancel();
    EXPECT_THROW(::Run(DefaultScenario(), &progress), CommandCancelled);
}

struct BoundCase {
    const char* name;
    void (*change)(Scenario&);
    const char* message;
};

class ScenarioBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(ScenarioBounds, AreRefusedBeforeAnyRun)
{
    Scenario s = ShortDefault();
    GetParam().change(s);
    for (auto command : {+[](const Scenario& x) { ::Run(x); }, +[](const Scenario& x) { Optimize(x); },
                         +[](const Scenario& x) { SearchSpread(x); }, +[](const Scenario& x) { Transient(x); }}) {
        try {
            command(s);
            ADD_FAILURE() << "no error";
        } catch (const RangeError& e) {
            EXPECT_EQ(std::string(e.what()), GetParam().message);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    TypedCore, ScenarioBounds,
    ::testing::Values(
        BoundCase{"EmptyPattern", [](Scenario& s) { s.pattern.clear(); },
                  "N = 0 is out of range: N must lie between 1 and 100"},
        BoundCase{"PatternTooLong", [](Scenario& s) { s.pattern.assign(101, 10); },
                  "N = 101 is out of range: N must lie between 1 and 100"},
        BoundCase{"HorizonZero", [](Scenario& s) { s.horizon = 0; },
                  "T = 0 is out of range: T must lie between 1 and 150"},
        BoundCase{"LeadTimeNegative", [](Scenario& s) { s.leadTime = -1; },
                  "L = -1 is out of range: L must lie between 0 and 149"},
        BoundCase{"HorizonNotAboveLeadTime", [](Scenario& s) { s.leadTime = s.horizon; },
                  "T = 10 is not above L = 10: the horizon T must exceed the lead time L"},
        BoundCase{"RunLengthZero", [](Scenario& s) { s.runLength = 0; },
                  "Run length = 0 is out of range: the run length must be at least 1"},
        BoundCase{"UnknownPolicy", [](Scenario& s) { s.policy = kPolicyCount; },
                  "Policy code 6 names no policy"}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

}  // namespace
