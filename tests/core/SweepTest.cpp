// Sweeps: each row is the Run (or Optimize) of its design point, whatever the threads did.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "core/LongRun.h"
#include "core/Sweep.h"
#include "model/ArithmeticError.h"
#include "model/Bounds.h"
#include "tests/core/SameResult.h"

namespace {

// Runs small sweeps and holds every row against a plain Run or Optimize of a scenario written out
// by hand, so Sweep is judged by the single-run code and not by itself. ShortDesign builds the
// designs, PointByHand the matching scenarios, and ExpectSameFigures compares their figures
// without a tolerance. The other tests cover what happens around the runs: designs refused before
// a run starts, errors and cancellation reaching the caller, the cap on points, and the split of
// points into parts.
constexpr int kShortRun = 2000;

// The generated shape is N = 1, mu = 100 and amplitude 50. A design that sweeps one of these
// regenerates its pattern from the other two, so the hand-written pattern in a test has to use the
// same numbers.
SweepDesign ShortDesign(std::vector<SweepFactor> factors, std::vector<int> policies)
{
    SweepDesign d;
    d.base = DefaultScenario();
    d.base.runLength = kShortRun;
    d.generated = PatternShape{1, 100, 50};
    d.factors = std::move(factors);
    d.policies = std::move(policies);
    return d;
}

// The design point (sigma, L) written out by hand, for one policy.
Scenario PointByHand(Real sigma, int leadTime, int policy)
{
    Scenario s = DefaultScenario();
    s.runLength = kShortRun;
    s.forecastErrorSD = sigma;
    s.leadTime = leadTime;
    s.policy = policy;
    return s;
}

// Two sigmas, two lead times and two policies make 8 rows. The first factor changes slowest and
// the policy fastest: sigma = 50, L = 1 under the first policy is row 4. Three jobs do not divide
// 8 rows evenly, which would show rows stored in order of completion.
TEST(Sweep, RowsAreTheRunsOfTheirPointsInDesignOrder)
{
    const std::vector<Real> sigmas = {30, 50}, leads = {1, 3};
    const std::vector<int> policies = {kPolicySs, kPolicyWagnerWhitin};
    const SweepDesign design =
        ShortDesign({{Input::ForecastErrorSD, sigmas}, {Input::LeadTime, leads}}, policies);
    for (const int jobs : {1, 2, 3}) {
        SCOPED_TRACE(jobs);
        const std::vector<SweepRow> rows = Sweep(design, jobs);
        ASSERT_EQ(rows.size(), 8u);
        std::size_t i = 0;
        for (const Real sigma : sigmas)
            for (const Real lead : leads)
                for (const int policy : policies) {
                    const Scenario s = PointByHand(sigma, static_cast<int>(lead), policy);
                    EXPECT_EQ(rows[i].levels, (std::vector<Real>{sigma, lead}));
                    EXPECT_EQ(rows[i].policy, policy);
                    EXPECT_EQ(rows[i].safetyStock, s.safetyStock);
                    ExpectSameFigures(rows[i].result, ::Run(s));
                    ++i;
                }
    }
}

// Each row has to carry both safety stocks: the one Optimize settles on and the one its last
// evaluation ran with. The figures belong to that last run, so the two are compared separately.
TEST(Sweep, OptimizedRowsAreOptimizeResults)
{
    const SweepDesign design = [] {
        SweepDesign d = ShortDesign({{Input::PenaltyCost, {9, 19}}}, {kPolicySs, kPolicySilverMeal});
        d.optimize = true;
        return d;
    }();
    const std::vector<SweepRow> rows = Sweep(design, 2);
    ASSERT_EQ(rows.size(), 4u);
    for (const SweepRow& row : rows) {
        // Sigma and L are not swept here, so 50 and 3 have to agree with the base scenario; only
        // the penalty cost is taken from the row.
        Scenario s = PointByHand(50, 3, row.policy);
        s.penaltyCost = row.levels[0];
        const OptimizedRun o = Optimize(s);
        EXPECT_EQ(row.safetyStock, o.safetyStock);
        EXPECT_EQ(row.runSafetyStock, o.evaluations.back().safetyStock);  // Optimize's run is its last
        ExpectSameFigures(row.result, o.result);
    }
}

// N, mu and amplitude shape the generated pattern: a point has the window's pattern of them.
TEST(Sweep, PatternInputsRegenerateThePattern)
{
    // The levels of a row stand in the order of the factors: levels[0] is N and levels[1] the
    // amplitude. Mu is not swept and stays at the 100 of the generated shape.
    const SweepDesign design = ShortDesign({{Input::PatternLength, {1, 4}}, {Input::Amplitude, {0, 50}}},
                                           {kPolicyWagnerWhitin});
    for (const SweepRow& row : Sweep(design, 2)) {
        Scenario s = PointByHand(50, 3, kPolicyWagnerWhitin);
        s.pattern = WindowPattern(static_cast<int>(row.levels[0]), 100, row.levels[1]);
        EXPECT_EQ(DesignPoint(design, row.levels).pattern, s.pattern);
        ExpectSameFigures(row.result, ::Run(s));
    }
}

// One edit that spoils a valid design, with the exact message expected. The change is a plain
// function pointer, so the lambdas given for it cannot capture anything.
struct RefusedDesign {
    const char* name;
    void (*change)(SweepDesign&);
    const char* message;
};

class RefusedDesigns : public ::testing::TestWithParam<RefusedDesign> {};

// The progress is passed in so that it can be read after the throw: a count of 0 runs started
// shows that the whole design was checked first, even when an early point was runnable.
TEST_P(RefusedDesigns, BeforeAnyRun)
{
    SweepDesign d = ShortDesign({{Input::ForecastErrorSD, {30, 50}}}, {kPolicyWagnerWhitin});
    GetParam().change(d);
    CommandProgress progress;
    try {
        Sweep(d, 2, &progress);
        // A non-fatal failure, so the count of started runs below is still checked when nothing is
        // thrown.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    EXPECT_EQ(progress.Read().runsStarted, 0);
}

// The out-of-bounds case has one good lead time, 3, before the bad one, 10, so its message names
// the first point that fails in design order: sigma = 30, L = 10. The unknown policy is
// kPolicyCount itself, one past the last valid code.
INSTANTIATE_TEST_SUITE_P(
    Sweep, RefusedDesigns,
    ::testing::Values(
        RefusedDesign{"NoPolicy", [](SweepDesign& d) { d.policies.clear(); }, "No policy to sweep"},
        RefusedDesign{"SweptTwice", [](SweepDesign& d) { d.factors.push_back({Input::ForecastErrorSD, {1}}); },
                      "\u03c3 is swept twice"},
        RefusedDesign{"FileInput", [](SweepDesign& d) { d.factors.push_back({Input::InputFile, {1}}); },
                      "Input file cannot be swept"},
        RefusedDesign{"NoLevels", [](SweepDesign& d) { d.factors.push_back({Input::HoldingCost, {}}); },
                      "h: no levels to sweep"},
        RefusedDesign{"FractionalLeadTime", [](SweepDesign& d) { d.factors.push_back({Input::LeadTime, {1, 1.5}}); },
                      "L: 1.5 is not a whole number"},
        RefusedDesign{"TypedPattern",
                      [](SweepDesign& d) {
                          // Without a generated shape there is nothing to regenerate from a swept
                          // mu, so the factor has to be refused.
                          d.generated.reset();
                          d.factors.push_back({Input::MeanLevel, {100}});
                      },
                      "\u03bc cannot be swept: the pattern is typed"},
        RefusedDesign{"APointOutOfBounds", [](SweepDesign& d) { d.factors.push_back({Input::LeadTime, {3, 10}}); },
                      "\u03c3 = 30, L = 10: T = 10 is not above L = 10: the horizon T must exceed the lead time L"},
        RefusedDesign{"ABasePolicyUnknown", [](SweepDesign& d) { d.policies.push_back(kPolicyCount); },
                      "Policy code 6 names no policy"}),
    [](const ::testing::TestParamInfo<RefusedDesign>& info) { return std::string(info.param.name); });

// h = 0 divides by zero inside the run: the sweep fails with the run's message.
TEST(Sweep, AFailingPointFailsTheSweep)
{
    // Two of the four points fail, so with two jobs both workers may throw; one ArithmeticError
    // still has to reach the caller with its type and message intact. The repeated levels are
    // accepted, as only a repeated input is refused.
    const SweepDesign design = ShortDesign({{Input::HoldingCost, {1, 0, 1, 0}}}, {kPolicyWagnerWhitin});
    for (const int jobs : {1, 2}) {
        try {
            Sweep(design, jobs);
            ADD_FAILURE() << "no error";
        } catch (const ArithmeticError& e) {
            EXPECT_EQ(std::string(e.what()), "Division by zero");
        }
    }
}

// Three levels times two policies give 6 records, done and total alike.
TEST(Sweep, ReportsARecordPerRowAndStopsWhenAsked)
{
    const SweepDesign design = ShortDesign({{Input::HoldingCost, {1, 2, 3}}}, {kPolicyWagnerWhitin, kPolicySs});
    CommandProgress progress;
    Sweep(design, 2, &progress);
    EXPECT_EQ(progress.Read().recordsDone, 6);
    EXPECT_EQ(progress.Read().recordsTotal, 6);

    // The stop is asked for before the sweep begins, so the outcome does not depend on timing.
    CommandProgress stopped;
    stopped.RequestCancel();
    EXPECT_THROW(Sweep(design, 2, &stopped), CommandCancelled);
}

// The levels 1, 2, ..., count. Starting at 1 keeps h away from 0, where a run divides by zero.
std::vector<Real> Levels(int count)
{
    std::vector<Real> levels;
    for (int i = 1; i <= count; ++i)
        levels.push_back(i);
    return levels;
}

// A design is refused by its number of points before any point is checked or any row made;
// at the cap it runs.
TEST(Sweep, ADesignAboveItsCapIsRefusedWithItsCount)
{
    // 3 levels times 4 levels under one policy are 12 points. A cap of 11 refuses them and a cap
    // of 12 lets them run, so the cap itself is allowed.
    SweepDesign design = ShortDesign({{Input::HoldingCost, Levels(3)}, {Input::OrderCost, Levels(4)}}, {kPolicySs});
    design.maxPoints = 11;
    try {
        Sweep(design, 1);
        ADD_FAILURE() << "12 points above a cap of 11 ran";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The design has 12 points, more than the 11 a sweep runs: split it into smaller sweeps");
    }
    design.maxPoints = 12;
    EXPECT_EQ(Sweep(design, 1).size(), 12u);
    EXPECT_EQ(SweepDesign{}.maxPoints, 1'000'000u);
}

// 10^8 points, far more than can be checked before the stop is looked for: the check of every
// point's bounds stops, before a row is made.
TEST(Sweep, TheCheckOfEveryPointAnswersAStop)
{
    SweepDesign design =
        ShortDesign({{Input::HoldingCost, Levels(10'000)}, {Input::OrderCost, Levels(10'000)}}, {kPolicySs});
    // The cap is raised to exactly 10,000 x 10,000, or the design would be refused by its count
    // and the check of the bounds never reached.
    design.maxPoints = 100'000'000;
    CommandProgress stopped;
    stopped.RequestCancel();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(Sweep(design, 1, &stopped), CommandCancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace

namespace {

// The parts of a split are consecutive blocks that together hold every point once, the later
// blocks the larger by one when the points do not divide evenly.
TEST(SweepParts, BlocksCoverEveryPointOnce)
{
    // The starts have one entry more than there are parts, so part k runs from starts[k - 1] up to
    // but not including starts[k]. Ten points in 3 parts give blocks of 3, 3 and 4. Two points in
    // 5 parts leave parts 1, 2 and 4 empty, with first equal to end.
    const struct {
        std::size_t points;
        int parts;
        std::vector<std::size_t> starts;  // of each part, then the end
    } cases[] = {{10, 1, {0, 10}}, {10, 3, {0, 3, 6, 10}}, {2, 5, {0, 0, 0, 1, 1, 2}}, {7, 7, {0, 1, 2, 3, 4, 5, 6, 7}}};
    for (const auto& c : cases)
        for (int k = 1; k <= c.parts; ++k) {
            const PointRange r = PointsOfPart(c.points, PartOfSplit{k, c.parts});
            EXPECT_EQ(r.first, c.starts[k - 1]) << c.points << " points, part " << k << "/" << c.parts;
            EXPECT_EQ(r.end, c.starts[k]) << c.points << " points, part " << k << "/" << c.parts;
        }
}

}  // namespace
