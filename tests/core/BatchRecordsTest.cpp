// Batch records given as values: each the Run of its record with S-s the economic spread, in
// record order whatever the threads did, the earliest failing record's error.
#include <gtest/gtest.h>

#include <string>

#include "core/BatchRecords.h"
#include "core/Deterministic.h"
#include "core/LongRun.h"
#include "model/Bounds.h"
#include "tests/core/SameResult.h"

namespace {

// Feeds five small records to RunBatchRecords and checks what comes back against the same work
// done one record at a time. Record builds the inputs and ByHand turns one of them into the
// Scenario that Run takes. Every call uses the same run length of 2000 periods, so results from
// different calls can be compared figure by figure. The failure test spoils two records in its own
// copy, which leaves the shared list intact for the other tests.
constexpr int kShortRun = 2000;

BatchRecord Record(int number, std::uint8_t policy, Real safetyStock, std::vector<Real> pattern, int leadTime = 2,
                   int horizon = 8)
{
    BatchRecord r;
    r.place = {"in.dat", number, number};
    r.policyCode = policy;
    r.safetyStock = safetyStock;
    r.orderCost = 120;
    r.holdingCost = 1.5L;
    r.penaltyCost = 19;
    r.leadTime = leadTime;
    r.horizon = horizon;
    r.forecastErrorSD = 30;
    r.demand = std::move(pattern);
    // Counted from r.demand because pattern has already been moved from; {80, 120} gives 2.
    r.patternLength = static_cast<int>(r.demand.size());
    return r;
}

// The record as Run takes it, written out from the batch record's rule: S-s the EOQ.
Scenario ByHand(const BatchRecord& r)
{
    Scenario s = r.ScenarioOf(r.demand, kShortRun, {}, kUnmetOption.Default());
    s.policy = r.policyCode;
    s.safetyStock = r.safetyStock;
    // Eoq reads the scenario built so far, so the spread is filled in last, and for every policy,
    // not just kPolicyEOQ.
    s.spread = Eoq(s).spread;
    return s;
}

const std::vector<BatchRecord> kRecords = {
    Record(1, kPolicyWagnerWhitin, 40, {60, 100, 140, 100}), Record(2, kPolicySs, 25.5L, {80, 120}),
    Record(3, kPolicyEOQ, 0, {100}), Record(4, kPolicySilverMeal, 10, {50, 150, 90}, 0, 4),
    Record(5, kPolicySs, 0, {70, 130, 100}, 1, 6),
};

TEST(BatchRecords, EachIsTheRunOfItsRecordAtTheEconomicSpread)
{
    const std::vector<BatchRecordRun> runs = RunBatchRecords(kRecords, kShortRun, {}, kUnmetOption.Default(), 1);
    ASSERT_EQ(runs.size(), kRecords.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        const Scenario s = ByHand(kRecords[i]);
        EXPECT_EQ(runs[i].spread, s.spread);
        ExpectSameFigures(runs[i].result, ::Run(s));
        EXPECT_TRUE(runs[i].result.precision.has_value());
        EXPECT_TRUE(runs[i].result.distribution.levels.empty());
    }
}

TEST(BatchRecords, ThreadsGiveTheRunsInRecordOrder)
{
    const std::vector<BatchRecordRun> alone = RunBatchRecords(kRecords, kShortRun, {}, kUnmetOption.Default(), 1);
    const std::vector<BatchRecordRun> together = RunBatchRecords(kRecords, kShortRun, {}, kUnmetOption.Default(), 3);
    ASSERT_EQ(alone.size(), together.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        ExpectSameFigures(alone[i].result, together[i].result);
        // Compared exactly, with no tolerance: the number of jobs must not change even the last
        // digit of the interval.
        EXPECT_EQ(alone[i].result.precision->averageTotalCost.halfWidth,
                  together[i].result.precision->averageTotalCost.halfWidth);
    }
}

TEST(BatchRecords, TheEarliestFailingRecordIsReported)
{
    // Index 1 holds record 2 and index 3 holds record 4. With 4 jobs, record 4 may fail first in
    // time, yet the error must still name record 2.
    std::vector<BatchRecord> records = kRecords;
    records[1].leadTime = records[1].horizon;  // T not above L
    records[3].leadTime = records[3].horizon;
    for (const int jobs : {1, 4}) {
        try {
            RunBatchRecords(records, kShortRun, {}, kUnmetOption.Default(), jobs);
            ADD_FAILURE() << "no error with " << jobs << " jobs";
        } catch (const RangeError& e) {
            EXPECT_NE(std::string(e.what()).find("record 2)"), std::string::npos) << e.what();
        }
    }
    // An empty list is a valid batch that gives no runs, while 0 jobs is refused even though the
    // records are good.
    EXPECT_TRUE(RunBatchRecords({}, kShortRun, {}, kUnmetOption.Default(), 2).empty());
    EXPECT_THROW(RunBatchRecords(kRecords, kShortRun, {}, kUnmetOption.Default(), 0), RangeError);
}

}  // namespace
