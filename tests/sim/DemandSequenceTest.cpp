// Runs that share a demand sequence leave the model, to the bit, as the run written out
// literally leaves it: the run that draws and keeps, the runs that take, a run too long
// for the sequence, a run of another scenario, and runs that fail or are stopped.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "LiteralLongRun.h"
#include "model/ArithmeticError.h"
#include "model/Policies.h"
#include "sim/DemandSequence.h"
#include "sim/SimulateLongRun.h"
#include "stats/GammaVariate.h"
#include "stats/RandomStreams.h"
#include "tests/support/SameModel.h"
#include "tests/support/WindowDefaults.h"

namespace {

struct Scenario {
    const char* name;
    std::vector<Real> pattern;
    Real sigma;
    int runLength;
};
const Scenario kScenarios[] = {
    {"Defaults", {100}, 50, 3000},
    {"Seasonal", {50, 0, 150, 100}, 50, 3000},
    {"NegativeForecast", {100, -40, 100}, 30, 3000},
    {"NoNoise", {80, 120}, 0, 500},
};
void PrintTo(const Scenario& s, std::ostream* out)
{
    *out << s.name;
}

// A run of `code` on the scenario, with a plan (T, L, safety stock) of its own.
std::unique_ptr<ModelState> RunOf(const Scenario& s, int code, int T = 10, int L = 3, Real safetyStock = 200)
{
    auto m = WindowDefaults(code, s.runLength);
    m->PatternLength = static_cast<int>(s.pattern.size());
    for (int i = 0; i < m->PatternLength; ++i)
        m->DemandPattern[i] = s.pattern[i];
    m->MeanDemand = PatternMean(*m);
    m->ForecastErrorSD = s.sigma;
    m->Horizon = T;
    m->LeadTime = L;
    m->SafetyStock = safetyStock;
    m->NetStock[code] = safetyStock;
    return m;
}

std::unique_ptr<ModelState> Copy(const ModelState& m)
{
    auto copy = std::make_unique<ModelState>();
    std::memcpy(copy.get(), &m, sizeof(ModelState));
    return copy;
}

// The engine's run of `m` handed `demand`, beside the literal run of a copy.
::testing::AssertionResult SameAsLiteral(ModelState& m, DemandSequence* demand)
{
    auto literal = Copy(m);
    RunHooks hooks;
    hooks.demand = demand;
    SimulateLongRun(m, hooks);
    LiteralLongRun(*literal);
    return SameModel(m, *literal);
}

class SharedDemand : public ::testing::TestWithParam<std::tuple<Scenario, int>> {};

// The sequence is kept by a run of another policy with another plan; the run of `code`
// takes it.
TEST_P(SharedDemand, KeptAndTakenAsDrawn)
{
    const auto& [s, code] = GetParam();
    DemandSequence demand;
    auto keeper = RunOf(s, (code + 3) % kPolicyCount, 20, 0, 0);
    EXPECT_TRUE(SameAsLiteral(*keeper, &demand));
    EXPECT_EQ(demand.Periods(), s.runLength);

    auto taker = RunOf(s, code);
    EXPECT_TRUE(SameAsLiteral(*taker, &demand));
    EXPECT_EQ(demand.Periods(), s.runLength);
}

INSTANTIATE_TEST_SUITE_P(DemandSequence, SharedDemand,
                         ::testing::Combine(::testing::ValuesIn(kScenarios), ::testing::Range(0, kPolicyCount)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::string(PolicyOfCode(std::get<1>(info.param))->name);
                         });

TEST(DemandSequence, ARunLongerThanTheCapDrawsAsWithoutOne)
{
    const Scenario& s = kScenarios[1];
    DemandSequence small(100 * kDemandBytesPerPeriod);  // 100 periods
    for (const int code : {kPolicyWagnerWhitin, kPolicySs}) {
        auto m = RunOf(s, code);
        EXPECT_TRUE(SameAsLiteral(*m, &small));
        EXPECT_EQ(small.Periods(), 0);
    }
    auto fits = RunOf({"Fits", {100}, 50, 100}, kPolicySs);
    EXPECT_TRUE(SameAsLiteral(*fits, &small));
    EXPECT_EQ(small.Periods(), 100);
}

// Whatever the demand depends on, changed after the sequence was kept: the run draws its
// own and keeps it in place of the old.
TEST(DemandSequence, AnotherScenarioReplacesWhatIsHeld)
{
    const Scenario base{"Base", {50, 0, 150, 100}, 50, 3000};
    const Scenario changed[] = {
        {"Sigma", {50, 0, 150, 100}, 40, 3000},
        {"PatternValue", {50, 0, 151, 100}, 50, 3000},
        {"PatternLength", {50, 0, 150}, 50, 3000},
        {"RunLength", {50, 0, 150, 100}, 50, 2999},
    };
    for (const Scenario& c : changed) {
        SCOPED_TRACE(c.name);
        DemandSequence demand;
        auto first = RunOf(base, kPolicySs);
        ASSERT_TRUE(SameAsLiteral(*first, &demand));
        for (int round = 0; round < 2; ++round) {  // kept, then taken
            auto next = RunOf(c, kPolicySilverMeal);
            EXPECT_TRUE(SameAsLiteral(*next, &demand));
            EXPECT_EQ(demand.Periods(), c.runLength);
        }
    }
}

// The demand depends on its source too: a sequence kept with one source is
// not taken by a run with another, and runs with the generator or another model keep and
// take their own (with the generator, stream 1 is left as seeded).
TEST(DemandSequence, AnotherDemandSourceReplacesWhatIsHeld)
{
    const Scenario s{"Base", {50, 0, 150, 100}, 50, 3000};
    const DemandSource sources[] = {
        {}, {UniformSource::Mrg32k3a, DemandModel::Chain}, {UniformSource::Mrg32k3a, DemandModel::Chain},
        {UniformSource::Mrg32k3a, DemandModel::Gamma}, {UniformSource::Stream, DemandModel::Gamma},
        {UniformSource::Stream, DemandModel::Normal}, {UniformSource::Stream, DemandModel::Normal}, {}};
    DemandSequence demand;
    for (const DemandSource& source : sources) {
        auto m = RunOf(s, kPolicySs);
        m->Demand = source;
        EXPECT_TRUE(SameAsLiteral(*m, &demand));
        EXPECT_EQ(demand.Periods(), s.runLength);
    }
}

// Draws that overflow: the run fails at its end, as without a sequence, and the sequence
// is left empty, so no later run takes what a failed run drew.
TEST(DemandSequence, AFailedRunHoldsNothing)
{
    const Scenario huge{"Huge", {100, 1e3000L}, 50, 500};
    DemandSequence demand;
    auto good = RunOf(kScenarios[0], kPolicySs);
    ASSERT_TRUE(SameAsLiteral(*good, &demand));
    // The fault a run raises, or none.
    auto faultOf = [](ModelState& m, const RunHooks& hooks) -> std::string {
        ClearFloatingPointFaults();
        try {
            SimulateLongRun(m, hooks);
        } catch (const ArithmeticError& e) {
            return e.what();
        }
        return "none";
    };
    for (int round = 0; round < 2; ++round) {
        auto with = RunOf(huge, kPolicySs), without = RunOf(huge, kPolicySs);
        RunHooks hooks;
        hooks.demand = &demand;
        EXPECT_EQ(faultOf(*without, {}), "Floating point overflow");
        EXPECT_EQ(faultOf(*with, hooks), "Floating point overflow");
        EXPECT_TRUE(SameModel(*with, *without));
        EXPECT_EQ(demand.Periods(), 0);
    }
    ClearFloatingPointFaults();
}

// A run that takes and is stopped leaves stream 1 and the period's demand as drawing
// would have left them in the period it stopped in.
TEST(DemandSequence, AStoppedRunLeavesTheStreamWhereDrawingWould)
{
    const Scenario s{"Long", {90, 110, 100}, 50, 400'000};
    DemandSequence demand;
    auto keeper = RunOf(s, kPolicySs);
    SimulateLongRun(*keeper, [&] {
        RunHooks h;
        h.demand = &demand;
        return h;
    }());
    ASSERT_EQ(demand.Periods(), s.runLength);

    auto m = RunOf(s, kPolicyWagnerWhitin);
    CommandProgress progress;
    RunHooks hooks(&progress);
    hooks.demand = &demand;
    bool stopped = false;
    std::thread run([&] {
        try {
            SimulateLongRun(*m, hooks);
        } catch (const CommandCancelled&) {
            stopped = true;
        }
    });
    while (progress.Read().periodsDone == 0)
        std::this_thread::yield();
    progress.RequestCancel();
    run.join();
    ASSERT_TRUE(stopped) << "the run ended before the stop";
    const auto periods = progress.Read().periodsDone;

    // Each period draws one number from stream 1, seeded as every run seeds it.
    StreamArray streams{};
    InitStreams(streams, 2);
    Real lastDemand = 0;
    for (int t = 1; t <= periods; ++t)
        lastDemand = GammaVariate(streams[1], s.pattern[t % 3], s.sigma);
    EXPECT_TRUE(SameBits(m->RandomStreams[1], streams[1]));
    EXPECT_TRUE(SameBits(m->RandomStreams[2], streams[2]));
    EXPECT_TRUE(SameBits(m->PeriodDemand, lastDemand));
}

}  // namespace
