// Policies compared on the same demand: each policy's figures are those of its own Run, the
// best is the lowest of those, and the paired half-width of a difference is the interval of
// the batch-by-batch differences of the two runs, as runs of fewer periods give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "core/Compare.h"
#include "core/ComparisonTable.h"
#include "model/Bounds.h"
#include "model/Policies.h"
#include "stats/StudentT.h"

namespace {

std::vector<int> AllPolicies()
{
    std::vector<int> codes;
    for (const Policy& p : kPolicies)
        codes.push_back(p.code);
    return codes;
}

int LowestOf(const std::vector<Real>& costs)
{
    int best = 0;
    for (int i = 1; i < static_cast<int>(costs.size()); ++i)
        if (costs[i] < costs[best])
            best = i;
    return best;
}

// Paired against unpaired over every comparison of `c`: the largest ratio.
double LargestPairedOverUnpaired(const PolicyComparison& c)
{
    const Real bestWidth = *c.policies[c.best].result.precision->averageTotalCost.halfWidth;
    const int degrees = c.policies[c.best].result.precision->batches - 1;
    double largest = 0;
    for (int i = 0; i < static_cast<int>(c.policies.size()); ++i) {
        if (i == c.best)
            continue;
        const Real width = *c.policies[i].result.precision->averageTotalCost.halfWidth;
        // Two independent runs: the standard errors add in squares, at the same level.
        const Real unpaired = std::sqrt(width * width + bestWidth * bestWidth) *
                              StudentTSimultaneous95(degrees, c.comparisons) / StudentT975(degrees);
        largest = std::max(largest, static_cast<double>(*c.policies[i].differenceHalfWidth / unpaired));
    }
    return largest;
}

}  // namespace

class CompareOnTheDefaults : public ::testing::TestWithParam<CompareAt> {};

TEST_P(CompareOnTheDefaults, NamesTheBestOfTheSingleRunsAndPairingNarrowsTheIntervals)
{
    const Scenario s = DefaultScenario();
    const std::vector<int> policies = AllPolicies();
    const PolicyComparison c = ComparePolicies(s, policies, GetParam());
    ASSERT_EQ(c.policies.size(), policies.size());
    EXPECT_EQ(c.comparisons, 5);
    std::vector<Real> single;
    for (std::size_t i = 0; i < policies.size(); ++i) {
        Scenario one = s;
        one.policy = policies[i];
        const LongRunResult r = GetParam() == CompareAt::FractileSafetyStock ? Optimize(one).result : ::Run(one);
        EXPECT_EQ(c.policies[i].policy, policies[i]);
        EXPECT_EQ(c.policies[i].result.averageTotalCost, r.averageTotalCost) << policies[i];
        EXPECT_EQ(c.policies[i].result.nonStockoutProbability, r.nonStockoutProbability) << policies[i];
        single.push_back(r.averageTotalCost);
    }
    EXPECT_EQ(c.best, LowestOf(single));
    const double ratio = LargestPairedOverUnpaired(c);
    RecordProperty("largest_paired_over_unpaired", std::to_string(ratio));
    std::printf("largest paired / unpaired half-width: %.3f\n", ratio);
    EXPECT_LT(ratio, 1.0);
    for (const ComparedPolicy& p : c.policies) {
        if (&p != &c.policies[c.best]) {
            EXPECT_EQ(p.worse, p.difference > *p.differenceHalfWidth);
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Compare, CompareOnTheDefaults,
                         ::testing::Values(CompareAt::ScenarioSafetyStock, CompareAt::FractileSafetyStock));

// 181 periods of a pattern of 4: 22 batches of 8 periods. Each policy's batch costs are the
// differences of the totals of runs of 8 b periods; the paired half-width is the textbook
// interval of the 22 differences of the two policies' batch means (one comparison: t 0.975).
TEST(Compare, PairedHalfWidthIsThatOfTheBatchDifferences)
{
    Scenario s = DefaultScenario();
    s.pattern = {80, 120, 150, 90};
    s.runLength = 181;
    const std::vector<int> policies = {kPolicyWagnerWhitin, kPolicySilverMeal};
    const PolicyComparison c = ComparePolicies(s, policies, CompareAt::ScenarioSafetyStock);
    ASSERT_EQ(c.policies[0].result.precision->batches, 22);

    std::vector<Real> previous(2, 0), differences;
    for (int b = 1; b <= 22; ++b) {
        std::vector<Real> total;
        for (const int policy : policies) {
            Scenario shorter = s;
            shorter.policy = policy;
            shorter.runLength = 8 * b;
            total.push_back(::Run(shorter).averageTotalCost * (8 * b));
        }
        const int other = 1 - c.best;
        differences.push_back(((total[other] - previous[other]) - (total[c.best] - previous[c.best])) / 8);
        previous = total;
    }
    Real mean = 0, squares = 0;
    for (Real d : differences)
        mean += d / 22;
    for (Real d : differences)
        squares += (d - mean) * (d - mean);
    const Real expected = StudentT975(21) * std::sqrt(squares / 21 / 22);
    const ComparedPolicy& other = c.policies[1 - c.best];
    ASSERT_TRUE(other.differenceHalfWidth.has_value());
    EXPECT_NEAR(static_cast<double>(*other.differenceHalfWidth / expected), 1.0, 1e-9);
    EXPECT_EQ(other.difference, other.result.averageTotalCost - c.policies[c.best].result.averageTotalCost);
}

TEST(Compare, RefusesWhatCannotBeCompared)
{
    Scenario s = DefaultScenario();
    s.runLength = 100;
    EXPECT_THROW(ComparePolicies(s, {}, CompareAt::ScenarioSafetyStock), std::invalid_argument);
    EXPECT_THROW(ComparePolicies(s, {kPolicySs, kPolicyEOQ, kPolicySs}, CompareAt::ScenarioSafetyStock),
                 std::invalid_argument);
    EXPECT_THROW(ComparePolicies(s, {kPolicySs, 9}, CompareAt::ScenarioSafetyStock), RangeError);
    s.runLength = 0;
    EXPECT_THROW(ComparePolicies(s, {kPolicySs}, CompareAt::ScenarioSafetyStock), RangeError);
}

// The table: a header of the columns, a row per policy, "NA" where there is no value.
TEST(Compare, TableHasAHeaderAndARowPerPolicy)
{
    Scenario s = DefaultScenario();
    s.runLength = 4000;
    const PolicyComparison c = ComparePolicies(s, {kPolicySs, kPolicyWagnerWhitin}, CompareAt::ScenarioSafetyStock);
    const std::string tsv = ComparisonTsv(c);
    EXPECT_EQ(tsv.substr(0, tsv.find('\n')),
              "policy\tsafety_stock\ttotal_cost\ttotal_cost_half_width\tnonstockout_probability\t"
              "nonstockout_probability_half_width\tdifference\tdifference_half_width\tverdict\tbatches\tbatch_periods\t"
                   "fill_rate\tfill_rate_half_width\trun_safety_stock");
    EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 3);
    const std::string bestRow = c.best == 0 ? "\nss\t" : "\nww\t";
    const std::size_t row = tsv.find(bestRow);
    ASSERT_NE(row, std::string::npos);
    const std::string line = tsv.substr(row + 1, tsv.find('\n', row + 1) - row - 1);
    EXPECT_NE(line.find("\tNA\tbest\t"), std::string::npos) << line;

    const std::string text = ComparisonText(c);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_NE(text.find("best"), std::string::npos);
}
