// The first-order forms against the full rules: the same first order to the bit, nothing
// else written, and the same floating-point faults raised.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "LiteralRules.h"
#include "LotSizingTestSupport.h"
#include "RandomWindows.h"
#include "lotsizing/FaultFreeWindow.h"
#include "lotsizing/LotSizingRule.h"

namespace {

const int kRuleCodes[] = {kPolicyEOQ, kPolicySilverMeal, kPolicyWagnerWhitin,
                          kPolicyLeastUnitCost, kPolicyPartPeriod};

void ExpectSameBits(const Real& a, const Real& b, const char* what, int window)
{
    ASSERT_EQ(0, std::memcmp(&a, &b, 10)) << what << ", window " << window;
}

// The first order against the literal rule; with `thenFull`, the full rule called next on
// the same window in the same workspace too, which must not take anything left by the
// first-order call for a whole plan.
void ExpectFirstOrderAgrees(int code, RuleWorkspace& workspace, const RandomWindow& w,
                            int window, bool thenFull = true)
{
    const PlanResult first =
        RunRule(FirstOrderRuleOf(code), workspace, w.n, w.requirements, w.A, w.h);
    const PlanResult literal = RunLiteral(LiteralRuleOf(code), w.n, w.requirements, w.A, w.h);
    ASSERT_EQ(first.faults, literal.faults) << "window " << window;
    if (thenFull) {
        const PlanResult full = RunRule(RuleOf(code), workspace, w.n, w.requirements, w.A, w.h);
        ASSERT_EQ(full.faults, literal.faults) << "window " << window;
        for (int k = 1; k <= w.n; ++k)
            ExpectSameBits(full.orders[k], literal.orders[k], "full plan", window);
        ExpectSameBits(full.orderCost, literal.orderCost, "order cost", window);
        ExpectSameBits(full.holdingCost, literal.holdingCost, "holding cost", window);
        ExpectSameBits(full.totalCost, literal.totalCost, "total cost", window);
    }
    if (!FaultFreeWindow(w.n, &w.requirements[1], w.A, w.h)) {  // planned in full
        ExpectSameBits(first.totalCost, literal.totalCost, "total cost", window);
        return;
    }
    ExpectSameBits(first.orders[1], literal.orders[1], "first order", window);
    for (int k = 2; k <= w.n; ++k)
        ASSERT_EQ(first.orders[k], kUntouched) << "window " << window << ", period " << k;
    ASSERT_EQ(first.orderCost, kUntouched);
    ASSERT_EQ(first.holdingCost, kUntouched);
    ASSERT_EQ(first.totalCost, kUntouched);
}

}  // namespace

// Runs of windows sharing their tails, first orders mostly and the full rule now and
// then, as the engine calls them: what one form carries over must serve the other. One
// run changes the first requirement alone, as a run of the window's defaults mostly
// does; the other the first one to three.
TEST(FirstOrderRule, MatchesTheFullRuleOnRandomWindows)
{
    for (int code : kRuleCodes) {
        SCOPED_TRACE(code);
        RuleWorkspace workspace;
        RandomWindows windows(4242u + code);
        RandomWindow w = windows.Next();
        std::mt19937 rng(17u + code);
        for (int i = 0; i < 20000; ++i) {
            if (rng() % 40 == 0)
                w = windows.Next();
            else
                w.requirements[1] = rng() % 5 == 0 ? 0 : static_cast<Real>(rng() % 30000) / 128;
            ExpectFirstOrderAgrees(code, workspace, w, i, rng() % 8 == 0);
        }
        SharedTails tails(777u + code);
        for (int i = 0; i < 20000; ++i)
            ExpectFirstOrderAgrees(code, workspace, tails.Next(), i, rng() % 8 == 0);
    }
}

// Windows of a cyclic pattern, as a run plans them: the window of each period is the
// pattern from that period's place on, its first one to three requirements changed, and
// the workspace keeps one memory per place. What a place keeps comes from the window one
// cycle back, with other places' windows planned in between, now and then by the full rule
// or by another rule sharing the workspace.
TEST(FirstOrderRule, MatchesTheFullRuleOnWindowsThatRecurWithACycle)
{
    for (int cycle : {1, 2, 5, 12}) {
        for (int code : kRuleCodes) {
            SCOPED_TRACE(testing::Message() << "cycle " << cycle << ", rule " << code);
            RandomWindows windows(99u * cycle + code);
            const RandomWindow base = windows.Next();
            std::mt19937 rng(5u + code);
            RuleWorkspace workspace;
            workspace.SetCycle(cycle);
            for (int t = 0; t < 6000; ++t) {
                RandomWindow w = base;
                for (int k = 1; k <= w.n; ++k)
                    w.requirements[k] = base.requirements[1 + (k - 1 + t) % std::min(cycle, base.n)];
                const int changed = 1 + static_cast<int>(rng() % std::min(w.n, 3));
                for (int k = 1; k <= changed; ++k)
                    w.requirements[k] = rng() % 4 == 0 ? 0 : static_cast<Real>(rng() % 20000) / 64;
                workspace.SetPlace(t % cycle);
                const int rule = rng() % 50 == 0 ? kRuleCodes[rng() % std::size(kRuleCodes)] : code;
                ExpectFirstOrderAgrees(rule, workspace, w, t, rng() % 8 == 0);
            }
        }
    }
}

// Windows whose skipped lots or costs would overflow or be invalid: planned in full, so
// the faults are those of the full rule.
TEST(FirstOrderRule, PlansInFullWhereTheSkippedPartCouldFault)
{
    const Real huge = std::numeric_limits<Real>::max() / 4;
    const Real inf = std::numeric_limits<Real>::infinity();
    struct Case {
        Real A, h, r1, r2;
    } cases[] = {
        {huge, 1, 100, 100},   // two orders of A overflow
        {1, huge, 100, huge},  // holding overflows
        {100, 1, 100, inf},    // infinite requirement
        {inf, 1, 100, 100},
        {100, 1, 0x1p-16000L, 0x1p-16000L},  // tiny quantities: A / C overflows
    };
    for (int code : kRuleCodes) {
        for (const Case& c : cases) {
            RandomWindow w;
            w.n = 3;
            w.A = c.A;
            w.h = c.h;
            w.requirements[1] = c.r1;
            w.requirements[2] = c.r2;
            w.requirements[3] = c.r2;
            ASSERT_FALSE(FaultFreeWindow(w.n, &w.requirements[1], w.A, w.h));
            SCOPED_TRACE(code);
            RuleWorkspace workspace;
            ExpectFirstOrderAgrees(code, workspace, w, 0);
        }
    }
}

TEST(FaultFreeWindow, BoundsEveryValueAndTellsItsSign)
{
    struct Case {
        Real requirement;
        bool fine;
    } cases[] = {
        {0, true},
        {-0.0L, true},
        {1, true},
        {-250.5L, true},
        {0x1p4000L, true},
        {0x1p4001L, false},
        {0x1p-4000L, true},
        {0x1p-4001L, false},
        {-0x1p4000L, true},
        {-0x1p-4000L, true},
        {-0x1p-4001L, false},
        {std::numeric_limits<Real>::denorm_min(), false},
        {-std::numeric_limits<Real>::infinity(), false},
        {std::numeric_limits<Real>::infinity(), false},
        {std::numeric_limits<Real>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        const Real window[2] = {100, c.requirement};
        EXPECT_EQ(FaultFreeWindow(2, window, 100, 1), c.fine) << static_cast<double>(c.requirement);
        // The same pass tells a fault-free window's signs, as comparing with 0 does.
        const RequirementsCheck check = CheckRequirements(2, window);
        EXPECT_EQ(check.faultFree, c.fine);
        if (c.fine) {
            EXPECT_EQ(check.nonNegative, c.requirement >= 0) << static_cast<double>(c.requirement);
        }
        // A and h: any magnitude up to 2^4000, tiny and zero included.
        if (c.requirement != 0) {
            EXPECT_EQ(FaultFreeWindow(1, window, c.requirement, 1),
                      std::fabs(c.requirement) <= 0x1p4000L)
                << static_cast<double>(c.requirement);
        }
    }
}
