// The journal between a thread that computes runs and one that replays them: replayed
// runs leave the model as simulating does, and the journal never holds more than its
// capacity.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "sim/RunJournal.h"
#include "sim/SimulateLongRun.h"
#include "tests/support/SameModel.h"
#include "tests/support/WindowDefaults.h"

namespace {

// Runs of every policy, one after another, as a record of a file command makes them.
void Runs(ModelState& m, int count, const RunHooks& hooks)
{
    for (int i = 0; i < count; ++i) {
        m.PolicyCode = static_cast<std::uint8_t>(i % kPolicyCount);
        m.NetStock[m.PolicyCode] = m.SafetyStock;
        ClearPolicyResults(m, m.PolicyCode);
        SimulateLongRun(m, hooks);
    }
}

}  // namespace

TEST(RunJournal, ReplayedRunsLeaveTheModelAsSimulatingDoes)
{
    auto simulated = WindowDefaults(0, 300);
    Runs(*simulated, 8, {});

    RunJournal journal(3);
    auto computed = WindowDefaults(0, 300);
    std::thread computing([&] {
        Runs(*computed, 8, RunHooks(nullptr, journal, JournalRole::Keep));
        journal.Finish();
    });
    // Replayed on a state that earlier work filled: what the runs write replaces it.
    auto replayed = WindowDefaults(0, 300);
    replayed->NetStockCounts[7] = 5;
    replayed->Pipeline[2][0] = 9;
    Runs(*replayed, 8, RunHooks(nullptr, journal, JournalRole::Replay));
    computing.join();
    EXPECT_TRUE(SameModel(*replayed, *simulated));
}

TEST(RunJournal, AFullJournalHoldsTheComputationBack)
{
    RunJournal journal(2);
    std::atomic<int> kept = 0;
    std::thread computing([&] {
        auto m = WindowDefaults(2, 50);
        for (int i = 0; i < 4; ++i) {
            journal.Keep(*m);
            ++kept;
        }
        journal.Finish();
    });
    while (kept < 2)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(kept, 2);  // the third waits for room

    auto m = WindowDefaults(2, 50);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(journal.ReplayNext(*m)) << i;
    computing.join();
    EXPECT_EQ(kept, 4);
    // Finished without a fifth: the replaying side simulates it itself.
    EXPECT_FALSE(journal.ReplayNext(*m));
}

TEST(RunJournal, AbandoningEndsTheComputationAtItsNextRun)
{
    RunJournal journal(1);
    bool ended = false;
    std::thread computing([&] {
        auto m = WindowDefaults(1, 50);
        try {
            for (;;)
                journal.Keep(*m);
        } catch (const RunJournalAbandoned&) {
            ended = true;
        }
    });
    journal.Abandon();
    computing.join();
    EXPECT_TRUE(ended);
}
