// The production rules against their literal forms: identical plans and costs, to the
// last bit, on many random windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "LiteralRules.h"
#include "LiteralWagnerWhitin.h"
#include "LotSizingTestSupport.h"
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
    LiteralRule literal;
};

const RulePair kHeuristics[] = {
    {"EOQ", LotSizeEOQ, oracle::EOQ},
    {"SilverMeal", LotSizeSilverMeal, oracle::SilverMeal},
    {"LeastUnitCost", LotSizeLeastUnitCost, oracle::LeastUnitCost},
    {"PartPeriod", LotSizePartPeriod, oracle::PartPeriod},
};

const int kRuleCodes[] = {kPolicyEOQ, kPolicySilverMeal, kPolicyWagnerWhitin,
                          kPolicyLeastUnitCost, kPolicyPartPeriod};

// `count` windows from `windows`, each planned by every heuristic in its own workspace, which
// keeps what the rule left from the windows before.
template <class Windows>
void ExpectHeuristicsAgree(Windows& windows, int count)
{
    RuleWorkspace workspaces[std::size(kHeuristics)];
    for (int i = 0; i < count; ++i) {
        const RandomWindow& w = windows.Next();
        for (std::size_t r = 0; r < std::size(kHeuristics); ++r) {
            const RulePair& rule = kHeuristics[r];
            SCOPED_TRACE(rule.name);
            ExpectSamePlan(RunRule(rule.fast, workspaces[r], w.n, w.requirements, w.A, w.h),
                           RunLiteral(rule.literal, w.n, w.requirements, w.A, w.h), w.n, i);
        }
    }
}

// The same for Wagner-Whitin against the enumeration.
template <class Windows>
void ExpectWagnerWhitinAgrees(Windows& windows, int count)
{
    RuleWorkspace workspace;
    for (int i = 0; i < count; ++i) {
        const RandomWindow& w = windows.Next();
        ExpectSamePlan(RunRule(LotSizeWagnerWhitin, workspace, w.n, w.requirements, w.A, w.h),
                       RunLiteral(LotSizeWagnerWhitinByEnumeration, w.n, w.requirements, w.A, w.h),
                       w.n, i);
    }
}

// Unrelated windows, returned by reference like SharedTails' windows.
class NewWindows {
public:
    explicit NewWindows(unsigned seed) : windows_(seed) {}
    const RandomWindow& Next() { return window_ = windows_.Next(); }

private:
    RandomWindows windows_;
    RandomWindow window_;
};

}  // namespace

TEST(OracleAgreement, HeuristicsMatchTheirLiteralForms)
{
    NewWindows windows(1234567u);
    ExpectHeuristicsAgree(windows, 100000);
}

TEST(OracleAgreement, WagnerWhitinMatchesTheEnumeration)
{
    NewWindows windows(7654321u);
    ExpectWagnerWhitinAgrees(windows, 100000);
}

TEST(OracleAgreement, WagnerWhitinAcrossWindowsWithSharedTails)
{
    SharedTails tails(99991u);
    ExpectWagnerWhitinAgrees(tails, 10000);
}

TEST(OracleAgreement, HeuristicsAcrossWindowsWithSharedTails)
{
    SharedTails tails(5150u);
    ExpectHeuristicsAgree(tails, 20000);
}

// One workspace passed to every rule in turn, full and first-order forms mixed: what one
// rule left there must not reach another's plan.
TEST(OracleAgreement, RulesSharingOneWorkspace)
{
    SharedTails tails(31337u);
    RuleWorkspace workspace;
    std::mt19937 rng(4711u);
    for (int i = 0; i < 20000; ++i) {
        const RandomWindow& w = tails.Next();
        const int code = kRuleCodes[rng() % std::size(kRuleCodes)];
        SCOPED_TRACE(code);
        const PlanResult literal = RunLiteral(LiteralRuleOf(code), w.n, w.requirements, w.A, w.h);
        if (rng() % 2 == 0) {
            ExpectSamePlan(RunRule(RuleOf(code), workspace, w.n, w.requirements, w.A, w.h),
                           literal, w.n, i);
        } else {
            const PlanResult first =
                RunRule(FirstOrderRuleOf(code), workspace, w.n, w.requirements, w.A, w.h);
            ASSERT_EQ(0, std::memcmp(&first.orders[1], &literal.orders[1], 10)) << "window " << i;
        }
    }
}

// The enumeration, which the quadratic rule is checked against, is the rule as written:
// the same plans, costs and faults as the recursion of its text, on the engine's kind of
// windows and on windows with negative requirements (from the Run instance grid).
TEST(OracleAgreement, TheEnumerationIsTheRuleAsWritten)
{
    NewWindows windows(2468013u);
    for (int i = 0; i < 2000; ++i) {
        const RandomWindow& w = windows.Next();
        ExpectSamePlan(RunLiteral(LotSizeWagnerWhitinByEnumeration, w.n, w.requirements, w.A, w.h),
                       RunLiteral(oracle::WagnerWhitin, w.n, w.requirements, w.A, w.h), w.n, i);
    }
    std::mt19937 rng(97531u);
    for (int i = 0; i < 2000; ++i) {
        const int n = 1 + static_cast<int>(rng() % 8);
        std::vector<Real> r(n);
        for (Real& x : r)
            x = static_cast<Real>(static_cast<int>(rng() % 250) - 50);
        const Real A = static_cast<Real>(rng() % 300), h = 1 + static_cast<Real>(rng() % 3);
        const PlanResult enumerated = RunLiteral(LotSizeWagnerWhitinByEnumeration, r, A, h);
        const PlanResult literal = RunLiteral(oracle::WagnerWhitin, r, A, h);
        ExpectSamePlan(enumerated, literal, n, i);
        ASSERT_EQ(enumerated.faults, literal.faults) << "window " << i;
    }
}

// Windows with values beyond the fault-free range: the rule (which leaves them to the
// enumeration) gives the plan, the bits and the faults of the rule as written.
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
            const PlanResult literal = RunLiteral(oracle::WagnerWhitin, window, cost[0], cost[1]);
            EXPECT_EQ(fast.faults, literal.faults);
            EXPECT_EQ(0, std::memcmp(&fast.totalCost, &literal.totalCost, 10));
            for (int k = 1; k <= static_cast<int>(window.size()); ++k)
                EXPECT_EQ(0, std::memcmp(&fast.orders[k], &literal.orders[k], 10)) << k;
        }
    }
}
