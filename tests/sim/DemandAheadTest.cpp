// Demand drawn ahead on a second thread is the demand drawn in the run, to the bit, and a
// run that takes it leaves the model as the run written out literally leaves it: whole,
// stopped, failing, and keeping what it takes for the runs after it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LiteralLongRun.h"
#include "model/ArithmeticError.h"
#include "model/Policies.h"
#include "sim/DemandAhead.h"
#include "sim/DemandSequence.h"
#include "sim/SimulateLongRun.h"
#include "stats/GammaVariate.h"
#include "stats/RandomStreams.h"
#include "tests/support/SameModel.h"
#include "tests/support/WindowDefaults.h"

namespace {

std::unique_ptr<ModelState> Scenario(int code, std::vector<Real> pattern, Real sigma, int runLength)
{
    auto m = WindowDefaults(code, runLength);
    m->PatternLength = static_cast<int>(pattern.size());
    for (int i = 0; i < m->PatternLength; ++i)
        m->DemandPattern[i] = pattern[i];
    m->MeanDemand = PatternMean(*m);
    m->ForecastErrorSD = sigma;
    return m;
}

std::unique_ptr<ModelState> Copy(const ModelState& m)
{
    auto copy = std::make_unique<ModelState>();
    std::memcpy(copy.get(), &m, sizeof(ModelState));
    return copy;
}

RunHooks Ahead(DemandSequence* demand = nullptr, CommandProgress* progress = nullptr)
{
    RunHooks hooks(progress);
    hooks.drawAhead = true;
    hooks.demand = demand;
    return hooks;
}

// Every period's demand and the stream after it, as the run's own draws give them, over more
// chunks than the ring holds and a last chunk cut short.
TEST(DemandAhead, TakesWhatDrawingGives)
{
    const int periods = (kAheadSlots + 3) * kAheadChunk + 17;
    auto m = Scenario(kPolicySs, {50, 0, 150, 100, 75}, 50, periods);
    InitStreams(m->RandomStreams, 2);
    DemandAhead ahead(*m);
    ASSERT_TRUE(ahead.Started());
    Real stream = m->RandomStreams[1];
    for (int t = 1; t <= periods; ++t) {
        const Real drawn = GammaVariate(stream, m->DemandPattern[t % 5], 50);
        const Real taken = ahead.Take(t);
        ASSERT_TRUE(SameBits(taken, drawn)) << "period " << t;
        if (t % 1000 == 0 || t == periods) {
            ASSERT_TRUE(SameBits(ahead.StreamAfter(t), stream)) << "period " << t;
        }
    }
}

TEST(DemandAhead, StartsNoThreadWhereItCannotGain)
{
    auto quiet = Scenario(kPolicySs, {100}, 0, 100000);
    auto brief = Scenario(kPolicySs, {100}, 50, 2 * kAheadChunk);
    for (ModelState* m : {quiet.get(), brief.get()}) {
        InitStreams(m->RandomStreams, 2);
        EXPECT_FALSE(DemandAhead(*m).Started());
    }
}

class RunDrawingAhead : public ::testing::TestWithParam<int> {};

// Whole runs, and a run that keeps what it takes in a sequence for the next run.
TEST_P(RunDrawingAhead, LeavesTheModelAsTheLiteralRunDoes)
{
    const int code = GetParam();
    for (const int periods : {2 * kAheadChunk, 2 * kAheadChunk + 1, 5000}) {
        SCOPED_TRACE(periods);
        auto m = Scenario(code, {90, 110, 100, 40}, 40, periods);
        auto literal = Copy(*m);
        DemandSequence demand;
        SimulateLongRun(*m, Ahead(&demand));
        LiteralLongRun(*literal);
        EXPECT_TRUE(SameModel(*m, *literal));
        EXPECT_EQ(demand.Periods(), periods);

        auto next = Scenario((code + 1) % kPolicyCount, {90, 110, 100, 40}, 40, periods);
        auto nextLiteral = Copy(*next);
        SimulateLongRun(*next, Ahead(&demand));
        LiteralLongRun(*nextLiteral);
        EXPECT_TRUE(SameModel(*next, *nextLiteral));
    }
}

// The generator's uniforms and the other models drawn ahead: each chunk starts where its
// draws would leave the generator (stream 1 is then left as seeded) or the stream.
TEST_P(RunDrawingAhead, WithOtherSourcesLeavesTheModelAsTheLiteralRunDoes)
{
    for (const DemandSource source : {DemandSource{UniformSource::Mrg32k3a, DemandModel::Chain},
                                      DemandSource{UniformSource::Mrg32k3a, DemandModel::Gamma},
                                      DemandSource{UniformSource::Stream, DemandModel::Normal}}) {
        auto m = Scenario(GetParam(), {90, 110, 100, 40}, 40, 3000);
        m->Demand = source;
        auto literal = Copy(*m);
        SimulateLongRun(*m, Ahead());
        LiteralLongRun(*literal);
        EXPECT_TRUE(SameModel(*m, *literal));
        if (source.uniforms == UniformSource::Mrg32k3a) {
            EXPECT_EQ(m->RandomStreams[1], 41357879);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DemandAhead, RunDrawingAhead, ::testing::Range(0, kPolicyCount),
                         [](const auto& info) { return std::string(PolicyOfCode(info.param)->name); });

// Draws that overflow on the helper thread fail the run with the fault the run's own draws
// raise.
TEST(DemandAhead, FaultsOfTheDrawsReachTheRun)
{
    auto fault = [](ModelState& m, const RunHooks& hooks) -> std::string {
        ClearFloatingPointFaults();
        try {
            SimulateLongRun(m, hooks);
        } catch (const ArithmeticError& e) {
            return e.what();
        }
        return "none";
    };
    auto with = Scenario(kPolicySs, {100, 1e3000L}, 50, 5000);
    auto without = Copy(*with);
    EXPECT_EQ(fault(*without, {}), "Floating point overflow");
    EXPECT_EQ(fault(*with, Ahead()), "Floating point overflow");
    EXPECT_TRUE(SameModel(*with, *without));
    ClearFloatingPointFaults();
}

// A stopped run leaves stream 1 and the period's demand as drawing would in the period
// it stopped in, and the helper thread goes with it.
TEST(DemandAhead, AStoppedRunLeavesTheStreamWhereDrawingWould)
{
    const int periods = 20'000'000;  // far longer than the test waits
    auto m = Scenario(kPolicyWagnerWhitin, {90, 110, 100}, 50, periods);
    CommandProgress progress;
    bool stopped = false;
    std::thread run([&] {
        try {
            SimulateLongRun(*m, Ahead(nullptr, &progress));
        } catch (const CommandCancelled&) {
            stopped = true;
        }
    });
    while (progress.Read().periodsDone == 0)
        std::this_thread::yield();
    progress.RequestCancel();
    run.join();
    ASSERT_TRUE(stopped);
    const auto done = progress.Read().periodsDone;

    StreamArray streams{};
    InitStreams(streams, 2);
    Real lastDemand = 0;
    for (int t = 1; t <= done; ++t)
        lastDemand = GammaVariate(streams[1], m->DemandPattern[t % 3], 50);
    EXPECT_TRUE(SameBits(m->RandomStreams[1], streams[1]));
    EXPECT_TRUE(SameBits(m->PeriodDemand, lastDemand));
}

}  // namespace
