// A run's reports to its progress object and its stop on request.
#include <gtest/gtest.h>

#include <thread>

#include "sim/SimulateLongRun.h"
#include "tests/support/WindowDefaults.h"

namespace {

// The figures a run leaves, to the bit.
void ExpectSameRun(const ModelState& a, const ModelState& b, int code)
{
    // EXPECT_EQ on the figures allows no tolerance: reporting may not change even the last bit of
    // a result.
    EXPECT_EQ(a.AvgHoldingCost[code], b.AvgHoldingCost[code]);
    EXPECT_EQ(a.AvgPenaltyCost[code], b.AvgPenaltyCost[code]);
    EXPECT_EQ(a.AvgOrderCost[code], b.AvgOrderCost[code]);
    EXPECT_EQ(a.AvgTotalCost[code], b.AvgTotalCost[code]);
    EXPECT_EQ(a.NonStockoutProb[code], b.NonStockoutProb[code]);
    EXPECT_EQ(a.NetStock[code], b.NetStock[code]);
    // Bins count from 1. ASSERT_EQ leaves this helper at the first bin that differs, so a shifted
    // histogram gives one failure instead of one per bin.
    for (int bin = 1; bin <= kBinsPerRun; ++bin)
        ASSERT_EQ(a.NetStockCounts[bin], b.NetStockCounts[bin]) << "bin " << bin;
}

TEST(RunProgress, ReportsPeriodsAndLeavesTheSameFigures)
{
    for (const int code : {kPolicyWagnerWhitin, kPolicySs}) {
        SCOPED_TRACE(code);
        // Not a multiple of the report interval: the last report is the last multiple.
        const int periods = 3 * kPeriodsPerReport + 100;
        auto quiet = WindowDefaults(code, periods);
        auto watched = WindowDefaults(code, periods);
        CommandProgress progress;
        int finished = 0;
        // The listener must be handed the very model being run, not a copy, so addresses are
        // compared.
        progress.SetRunListener([&](const ModelState& m) {
            ++finished;
            EXPECT_EQ(&m, watched.get());
        });
        SimulateLongRun(*quiet);
        SimulateLongRun(*watched, &progress);
        ExpectSameRun(*quiet, *watched, code);
        const CommandProgress::Counts counts = progress.Read();
        EXPECT_EQ(counts.periodsTotal, periods);
        // The last 100 periods fall short of a further report, so a completed run ends with
        // periodsDone below periodsTotal.
        EXPECT_EQ(counts.periodsDone, 3 * kPeriodsPerReport);
        EXPECT_EQ(counts.runsStarted, 1);
        EXPECT_EQ(finished, 1);
    }
}

TEST(RunProgress, AStopAskedForBeforeTheRunEndsItAtOnce)
{
    auto m = WindowDefaults(kPolicyWagnerWhitin);
    CommandProgress progress;
    // Requested before the run starts, the stop must be noticed before the first report, hence no
    // periods done.
    progress.RequestCancel();
    EXPECT_THROW(SimulateLongRun(*m, &progress), CommandCancelled);
    EXPECT_EQ(progress.Read().periodsDone, 0);
}

TEST(RunProgress, AStopFromAnotherThreadEndsTheRunAtItsNextReport)
{
    constexpr int kPeriods = 50'000'000;  // far longer than the test waits
    auto m = WindowDefaults(kPolicySs, kPeriods);
    CommandProgress progress;
    bool cancelled = false;
    // The exception has to be caught inside the thread function; one that left it would end the
    // whole test program through std::terminate.
    std::thread run([&] {
        try {
            SimulateLongRun(*m, &progress);
        } catch (const CommandCancelled&) {
            cancelled = true;
        }
    });
    // Waiting for the first report proves the run is under way, so the stop arrives in mid-run.
    while (progress.Read().periodsDone == 0)
        std::this_thread::yield();
    progress.RequestCancel();
    run.join();
    // The flag is a plain bool, so it is read only after join, which makes the thread's write
    // visible here.
    EXPECT_TRUE(cancelled);
    const auto done = progress.Read().periodsDone;
    EXPECT_EQ(done % kPeriodsPerReport, 0);
    EXPECT_LT(done, kPeriods);
}

}  // namespace
