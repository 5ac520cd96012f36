/*
 * Checks the lot-sizing rules against plans worked out in advance and against properties that must
 * hold for any window. Each table row is split into one test per rule, which runs that rule in a
 * fresh workspace and compares orders, costs and floating-point faults exactly. A second suite
 * runs each listed rule on empty, partial and full windows, relying on the filler value that the
 * test support writes into the results beforehand. A last test pins the mapping from policy codes
 * to functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LotSizingTestSupport.h"

namespace {

struct RuleName {
    int code;
    const char* name;
};
// GoogleTest finds this overload by argument type, so a failure shows the rule's name instead of
// the raw bytes of the struct.
void PrintTo(const RuleName& r, std::ostream* out)
{
    *out << r.name;
}

// Code 3 must stay out: RuleOf returns nullptr for it, and the tests call whatever they get from
// this list.
constexpr RuleName kRules[] = {
    {kPolicyEOQ, "EOQ"},
    {kPolicySilverMeal, "SilverMeal"},
    {kPolicyWagnerWhitin, "WagnerWhitin"},
    {kPolicyLeastUnitCost, "LeastUnitCost"},
    {kPolicyPartPeriod, "PartPeriod"},
};

const char* NameOf(int code)
{
    for (const RuleName& r : kRules)
        if (r.code == code)
            return r.name;
    return "?";
}

// The orders are zero-based here: period k is at orders[k - 1], while the rules write it at index
// k.
struct Plan {
    std::vector<Real> orders;
    Real orderCost, holdingCost, totalCost;
};

struct Expected {
    int code;
    Plan plan;
};

// A case may list only some of the rules; those left out are not run on it. The name becomes part
// of a test name, so it needs to be unique and made of letters, digits or underscores.
struct Case {
    const char* name;
    std::vector<Real> requirements;
    Real A, h;
    std::vector<Expected> expected;
};

// Every rule gets the same plan.
std::vector<Expected> AllRules(const Plan& plan)
{
    std::vector<Expected> e;
    for (const RuleName& r : kRules)
        e.push_back({r.code, plan});
    return e;
}

const std::vector<Real> kRising = {50, 60, 70, 80, 90, 100, 110, 120, 130, 140};
const std::vector<Real> kSparse = {0, 0, 80, 0, 120, 30, 0, 0, 200, 10};

// The table is a function-local static because RuleCase keeps pointers into it, which must stay
// valid until the last test has run.
const std::vector<Case>& Cases()
{
    // Inputs and results are whole numbers, so exact comparison is fair. RisingDemand with EOQ:
    // the mean requirement is 95, so the EOQ is sqrt(2 * 300 * 95 / 1), about 238.7. The running
    // sums are 50, 110, 180, 260, and 260 is nearest, so the first lot covers four periods and
    // holds 60 + 2 * 70 + 3 * 80 = 440. In CriterionFallsAfterRise, Silver-Meal's values are 100,
    // 125, 96.7 and 132.5, so a scan stopping at the first rise would order 20 instead of 190.
    static const std::vector<Case> cases = {
        {"RisingDemand", kRising, 300, 1,
         {{kPolicyEOQ, {{260, 0, 0, 0, 190, 0, 230, 0, 270, 0}, 1200, 800, 2000}},
          {kPolicySilverMeal, {{180, 0, 0, 170, 0, 210, 0, 250, 0, 140}, 1500, 530, 2030}},
          {kPolicyLeastUnitCost, {{180, 0, 0, 270, 0, 0, 230, 0, 270, 0}, 1200, 750, 1950}},
          {kPolicyPartPeriod, {{180, 0, 0, 270, 0, 0, 360, 0, 0, 140}, 1200, 870, 2070}},
          {kPolicyWagnerWhitin, {{180, 0, 0, 270, 0, 0, 230, 0, 270, 0}, 1200, 750, 1950}}}},
        // Silver-Meal's criterion rises from k = 1 to 2 and falls again at k = 3.
        {"CriterionFallsAfterRise", {20, 150, 20, 80}, 100, 1,
         {{kPolicySilverMeal, {{190, 0, 0, 80}, 200, 190, 390}},
          {kPolicyWagnerWhitin, {{20, 170, 0, 80}, 300, 20, 320}}}},
        // EOQ places its second lot in a zero-requirement period.
        {"LeadingAndInnerZeros", kSparse, 150, 2,
         {{kPolicyEOQ, {{0, 0, 80, 120, 0, 30, 0, 0, 200, 10}, 750, 240, 990}},
          {kPolicySilverMeal, {{0, 0, 80, 0, 150, 0, 0, 0, 210, 0}, 450, 80, 530}},
          {kPolicyWagnerWhitin, {{0, 0, 80, 0, 150, 0, 0, 0, 210, 0}, 450, 80, 530}}}},
        // Empty lots order nothing and cost nothing.
        {"EmptyTrailingLots", {100, 0, 0}, 50, 1, AllRules({{100, 0, 0}, 50, 0, 50})},
        {"OnlyLastPeriod", {0, 0, 0, 40}, 100, 1, AllRules({{0, 0, 0, 40}, 100, 0, 100})},
        {"SinglePeriod", {50}, 100, 1, AllRules({{50}, 100, 0, 100})},
        {"AllZero", {0, 0, 0, 0, 0}, 100, 1, AllRules({{0, 0, 0, 0, 0}, 0, 0, 0})},
        {"FreeOrders", kRising, 0, 1, AllRules({kRising, 0, 0, 0})},
        // h = 0: EOQ is unbounded, so its rule takes the longest lot.
        {"FreeHolding", {100, 100, 100}, 100, 0,
         {{kPolicyEOQ, {{300, 0, 0}, 100, 0, 100}},
          {kPolicySilverMeal, {{300, 0, 0}, 100, 0, 100}},
          {kPolicyLeastUnitCost, {{300, 0, 0}, 100, 0, 100}},
          {kPolicyPartPeriod, {{100, 100, 100}, 300, 0, 300}},
          {kPolicyWagnerWhitin, {{300, 0, 0}, 100, 0, 100}}}},
        // The longest lot, not the largest one.
        {"UnboundedEOQTakesRest", {100, 100, -50}, 100, 0,
         {{kPolicyEOQ, {{150, 0, 0}, 100, 0, 100}}}},
        {"NothingCosts", {10, 20}, 0, 0,
         {{kPolicyEOQ, {{30, 0}, 0, 0, 0}},
          {kPolicySilverMeal, {{10, 20}, 0, 0, 0}},
          {kPolicyLeastUnitCost, {{10, 20}, 0, 0, 0}},
          {kPolicyPartPeriod, {{10, 20}, 0, 0, 0}},
          {kPolicyWagnerWhitin, {{10, 20}, 0, 0, 0}}}},
        // The lot starting in period 2 has quantity 0 for k = 1 and must lose to k = 2.
        {"LeastUnitCostEmptyCandidate", {100, 0, 50}, 100, 1,
         {{kPolicyLeastUnitCost, {{100, 50, 0}, 200, 50, 250}}}},
        // Both plans cost 200; the shorter first lot wins.
        {"TieKeepsShortestFirstLot", {100, 100}, 100, 1,
         {{kPolicyWagnerWhitin, {{100, 100}, 200, 0, 200}}}},
        // A negative requirement leaves stock to carry into the next period.
        {"NegativeRequirementInside", {50, -30, 40}, 100, 1,
         {{kPolicyWagnerWhitin, {{60, 0, 0}, 100, 50, 150}}}},
        {"NegativeRequirementFirst", {-30, 50, 40}, 100, 1,
         {{kPolicyWagnerWhitin, {{0, 60, 0}, 100, 70, 170}}}},
    };
    return cases;
}

struct RuleCase {
    const Case* c;
    Expected e;
};
void PrintTo(const RuleCase& r, std::ostream* out)
{
    *out << r.c->name << ", " << NameOf(r.e.code);
}

// Flattens the table to one entry per case and rule, so that a failure in one rule doesn't hide
// the others.
std::vector<RuleCase> RuleCases()
{
    std::vector<RuleCase> all;
    for (const Case& c : Cases())
        for (const Expected& e : c.expected)
            all.push_back({&c, e});
    return all;
}

class PlanTable : public testing::TestWithParam<RuleCase> {};

TEST_P(PlanTable, PlanAndCosts)
{
    const Case& c = *GetParam().c;
    const Expected& e = GetParam().e;
    const PlanResult r = RunRule(RuleOf(e.code), c.requirements, c.A, c.h);
    const int n = static_cast<int>(c.requirements.size());
    for (int k = 1; k <= n; ++k)
        EXPECT_EQ(r.orders[k], e.plan.orders[k - 1]) << "period " << k;
    EXPECT_EQ(r.orderCost, e.plan.orderCost);
    EXPECT_EQ(r.holdingCost, e.plan.holdingCost);
    EXPECT_EQ(r.totalCost, e.plan.totalCost);
    // Covers division by zero, invalid operations and overflow. The FreeHolding case, for
    // instance, would raise a fault if the EOQ were divided by h = 0.
    EXPECT_EQ(r.faults, 0) << "floating-point fault raised";
}

INSTANTIATE_TEST_SUITE_P(LotSizing, PlanTable, testing::ValuesIn(RuleCases()),
                         [](const testing::TestParamInfo<RuleCase>& info) {
                             return std::string(info.param.c->name) + "_" + NameOf(info.param.e.code);
                         });

class EveryRule : public testing::TestWithParam<RuleName> {};

TEST_P(EveryRule, EmptyWindowPlansNothing)
{
    const PlanArray requirements = RequirementsOf({10, 20, 30});
    // Negative lengths count as empty too. The costs start at the filler value, so reading 0
    // proves that the rule wrote them, while the orders must keep the filler.
    for (int n : {0, -1, -150}) {
        const PlanResult r = RunRule(RuleOf(GetParam().code), n, requirements, 100, 1);
        for (int k = 1; k <= kMaxHorizon; ++k)
            ASSERT_EQ(r.orders[k], kUntouched) << "n " << n << ", period " << k;
        EXPECT_EQ(r.orderCost, 0);
        EXPECT_EQ(r.holdingCost, 0);
        EXPECT_EQ(r.totalCost, 0);
        EXPECT_EQ(r.faults, 0);
    }
}

TEST_P(EveryRule, ReadsOnlyAndWritesOnlyTheWindow)
{
    PlanArray requirements;
    // Whole numbers from 40 to 118, with a zero every fourth period, keep the sums below free of
    // rounding.
    for (int i = 1; i <= kMaxHorizon; ++i)
        requirements[i] = (i % 4 == 0) ? 0 : 40 + 13 * (i % 7);
    const PlanArray before = requirements;
    for (int n : {1, 9, 37}) {
        const PlanResult r = RunRule(RuleOf(GetParam().code), n, requirements, 150, 1);
        for (int i = 1; i <= kMaxHorizon; ++i)
            ASSERT_EQ(requirements[i], before[i]) << "requirement " << i;
        Real ordered = 0, required = 0;
        for (int k = 1; k <= n; ++k) {
            // A period without an order must be written as 0, not skipped.
            EXPECT_NE(r.orders[k], kUntouched) << "n " << n << ", period " << k;
            ordered += r.orders[k];
            required += requirements[k];
        }
        for (int k = n + 1; k <= kMaxHorizon; ++k)
            ASSERT_EQ(r.orders[k], kUntouched) << "n " << n << ", period " << k;
        EXPECT_EQ(ordered, required);
        EXPECT_EQ(r.totalCost, r.orderCost + r.holdingCost);
        EXPECT_EQ(r.faults, 0);
    }
}

// With n at kMaxHorizon the last period sits at the end of the arrays, and the window still has to
// be covered completely.
TEST_P(EveryRule, FullWindow)
{
    PlanArray requirements;
    for (int i = 1; i <= kMaxHorizon; ++i)
        requirements[i] = (i % 5 == 0) ? 0 : 20 + 17 * (i % 11);
    const PlanResult r = RunRule(RuleOf(GetParam().code), kMaxHorizon, requirements, 500, 2);
    Real ordered = 0, required = 0;
    for (int k = 1; k <= kMaxHorizon; ++k) {
        ordered += r.orders[k];
        required += requirements[k];
    }
    EXPECT_EQ(ordered, required);
    EXPECT_GT(r.orderCost, 0);
    EXPECT_EQ(r.faults, 0);
}

INSTANTIATE_TEST_SUITE_P(LotSizing, EveryRule, testing::ValuesIn(kRules),
                         [](const testing::TestParamInfo<RuleName>& info) {
                             return std::string(info.param.name);
                         });

// Plain numbers are used on purpose: with the named constants, a renumbering would go unnoticed.
TEST(RuleOf, MapsPolicyCodes)
{
    EXPECT_EQ(RuleOf(0), &LotSizeEOQ);
    EXPECT_EQ(RuleOf(1), &LotSizeSilverMeal);
    EXPECT_EQ(RuleOf(2), &LotSizeWagnerWhitin);
    EXPECT_EQ(RuleOf(3), nullptr);
    EXPECT_EQ(RuleOf(4), &LotSizeLeastUnitCost);
    EXPECT_EQ(RuleOf(5), &LotSizePartPeriod);
}

}  // namespace
