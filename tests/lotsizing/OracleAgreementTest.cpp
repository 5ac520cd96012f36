// The production rules against their literal forms: identical plans and costs, to the
// last bit, on many random windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "LiteralHeuristics.h"
#include "LotSizingTestSupport.h"
#include "lotsizing/WagnerWhitinEnumeration.h"
#include "RandomWindows.h"

namespace {

void ExpectSamePlan(const PlanResult& fast, const PlanResult& literal, int n, int window)
{
    for (int k = 1; k <= n; ++k)
        ASSERT_EQ(fast.orders[k], literal.orders[k]) << "window " << window << ", period " << k;
    ASSERT_EQ(fast.orderCost, literal.orderCost) << "window " << window;
    ASSERT_EQ(fast.holdingCost, literal.holdingCost) << "window " << window;
    ASSERT_EQ(fast.totalCost, literal.totalCost) << "window " << window;
}

struct RulePair {
    const char* name;
    LotSizingRule fast;
    LotSizingRule literal;
};

const RulePair kHeuristics[] = {
    {"EOQ", LotSizeEOQ, oracle::EOQ},
    {"SilverMeal", LotSizeSilverMeal, oracle::SilverMeal},
    {"LeastUnitCost", LotSizeLeastUnitCost, oracle::LeastUnitCost},
    {"PartPeriod", LotSizePartPeriod, oracle::PartPeriod},
};

}  // namespace

TEST(OracleAgreement, HeuristicsMatchTheirLiteralForms)
{
    RandomWindows windows(1234567u);
    for (int i = 0; i < 100000; ++i) {
        const RandomWindow w = windows.Next();
        for (const auto& rule : kHeuristics) {
            SCOPED_TRACE(rule.name);
            ExpectSamePlan(RunRule(rule.fast, w.n, w.requirements, w.A, w.h),
                           RunRule(rule.literal, w.n, w.requirements, w.A, w.h), w.n, i);
        }
    }
}

TEST(OracleAgreement, WagnerWhitinMatchesTheEnumeration)
{
    RandomWindows windows(7654321u);
    for (int i = 0; i < 100000; ++i) {
        const RandomWindow w = windows.Next();
        ExpectSamePlan(RunRule(LotSizeWagnerWhitin, w.n, w.requirements, w.A, w.h),
                       RunRule(LotSizeWagnerWhitinByEnumeration, w.n, w.requirements, w.A, w.h), w.n, i);
    }
}

TEST(OracleAgreement, WagnerWhitinAcrossWindowsWithSharedTails)
{
    SharedTails tails(99991u);
    for (int i = 0; i < 10000; ++i) {
        const RandomWindow& w = tails.Next();
        ExpectSamePlan(RunRule(LotSizeWagnerWhitin, w.n, w.requirements, w.A, w.h),
                       RunRule(LotSizeWagnerWhitinByEnumeration, w.n, w.requirements, w.A, w.h), w.n, i);
    }
}

TEST(OracleAgreement, HeuristicsAcrossWindowsWithSharedTails)
{
    SharedTails tails(5150u);
    for (int i = 0; i < 20000; ++i) {
        const RandomWindow& w = tails.Next();
        for (const auto& rule : kHeuristics) {
            SCOPED_TRACE(rule.name);
            ExpectSamePlan(RunRule(rule.fast, w.n, w.requirements, w.A, w.h),
                           RunRule(rule.literal, w.n, w.requirements, w.A, w.h), w.n, i);
        }
    }
}

// Windows with values beyond the fault-free range are planned by the enumeration itself:
// the same plan, bits and faults included.
TEST(OracleAgreement, WagnerWhitinOnWindowsThatCouldFault)
{
    const Real huge = 0x1p16000L, tiny = 0x1p-16000L;
    const std::vector<Real> windows[] = {
        {huge, 100, 100}, {100, huge, huge, 100}, {tiny, tiny, 100}, {100, 0x1p-4100L, 100, 50},
    };
    const Real costs[][2] = {{100, 1}, {huge, 1}, {100, huge}, {1, tiny}};
    for (const auto& window : windows) {
        for (const auto& cost : costs) {
            const PlanResult fast = RunRule(LotSizeWagnerWhitin, window, cost[0], cost[1]);
            const PlanResult literal =
                RunRule(LotSizeWagnerWhitinByEnumeration, window, cost[0], cost[1]);
            EXPECT_EQ(fast.faults, literal.faults);
            EXPECT_EQ(0, std::memcmp(&fast.totalCost, &literal.totalCost, 10));
            for (int k = 1; k <= static_cast<int>(window.size()); ++k)
                EXPECT_EQ(0, std::memcmp(&fast.orders[k], &literal.orders[k], 10)) << k;
        }
    }
}
