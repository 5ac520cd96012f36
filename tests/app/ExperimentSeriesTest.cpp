// What the experiments window shows of comparisons and sweeps: lines per policy and level
// of the second factor, bars, the comparison's rows, and the scenario the experiments run on.
#include <gtest/gtest.h>

#include <cmath>

#include "MainFormFixture.h"
#include "app/ExperimentInputs.h"
#include "app/ExperimentSeries.h"
#include "model/Policies.h"

namespace {

// Finds a figure by the caption the window shows. An unknown caption throws with its text, so a
// renamed figure fails the test by name.
const ExperimentFigure& FigureOf(const std::string& caption)
{
    for (const ExperimentFigure& f : ExperimentFigures())
        if (FigureCaption(f) == caption)
            return f;
    throw std::logic_error("no figure " + caption);
}

// A row whose Total Cost is `cost` ± `half` (no precision when `half` is negative).
SweepRow Row(std::vector<Real> levels, int policy, Real cost, Real half)
{
    // The fill rate is made NaN in every row, which gives the tests a figure without a usable
    // number.
    SweepRow row{std::move(levels), policy, 0, {}};
    row.result.averageTotalCost = cost;
    row.result.fillRate = std::nan("");
    // A half width of 0 still counts as a precision; only a negative one leaves it unset, and the
    // point made from such a row then has no half width.
    if (half >= 0) {
        row.result.precision = RunPrecision{};
        row.result.precision->averageTotalCost.halfWidth = half;
    }
    return row;
}

// With two factors the first gives the x values and the second splits each policy into lines, so 2
// levels of L times 2 policies make 4 lines of 2 points each.
TEST(ExperimentSeries, ALinePerPolicyAndLevelOfTheSecondFactorAlongTheFirst)
{
    SweepDesign design;
    design.factors = {{Input::ForecastErrorSD, {10, 20}}, {Input::LeadTime, {1, 2}}};
    design.policies = {kPolicyWagnerWhitin, kPolicySs};
    // The first factor varies slowest, the policies fastest.
    std::vector<SweepRow> rows;
    // Costs rise by 1 per row, so a cost tells its row: 100 + 4 * (index of sigma) + 2 * (index of
    // L) + (index of policy). For (s,S) at L = 2 that is 100 + 0 + 2 + 1 = 103 at sigma 10 and 100
    // + 4 + 2 + 1 = 107 at sigma 20.
    Real cost = 100;
    for (const Real sigma : {10, 20})
        for (const Real lead : {1, 2})
            for (const int policy : design.policies)
                rows.push_back(Row({sigma, lead}, policy, cost++, sigma == 20 && policy == kPolicySs ? -1 : 0.5L));
    // The lines come with the policies varying fastest within a level of the second factor, the
    // same order as in the rows.
    const std::vector<SweepSeries> lines = SweepSeriesOf(design, rows, FigureOf("Total Cost"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].name, "Wagner-Whitin, L = 1");
    EXPECT_EQ(lines[1].name, "(s,S), L = 1");
    EXPECT_EQ(lines[2].name, "Wagner-Whitin, L = 2");
    EXPECT_EQ(lines[3].name, "(s,S), L = 2");
    // (s,S) at L = 2: rows 3 and 7.
    ASSERT_EQ(lines[3].points.size(), 2u);
    EXPECT_EQ(lines[3].points[0].x, 10);
    EXPECT_EQ(lines[3].points[0].y, 103);
    EXPECT_EQ(lines[3].points[0].halfWidth, 0.5L);
    EXPECT_EQ(lines[3].points[1].x, 20);
    EXPECT_EQ(lines[3].points[1].y, 107);
    // The row for sigma 20 and (s,S) was made with half = -1, so this point has a value but no
    // half width.
    EXPECT_FALSE(lines[3].points[1].halfWidth);
    // A figure that is no number gives no point; the lines stay.
    const std::vector<SweepSeries> fill = SweepSeriesOf(design, rows, FigureOf("Fill rate"));
    ASSERT_EQ(fill.size(), 4u);
    for (const SweepSeries& line : fill)
        EXPECT_TRUE(line.points.empty()) << line.name;
}

// Without a second factor there is no level to add to a line's name, and without a first one there
// is no x axis to draw along, so the result is empty even though a row exists.
TEST(ExperimentSeries, OneFactorNamesThePolicyAloneAndNoneGivesNoLine)
{
    SweepDesign design;
    design.factors = {{Input::SafetyStock, {0, 50, 100}}};
    design.policies = {kPolicyEOQ};
    std::vector<SweepRow> rows;
    // Costs are 300, 250 and 200, so the last point must be (100, 200).
    for (const Real stock : {0, 50, 100})
        rows.push_back(Row({stock}, kPolicyEOQ, 300 - stock, 1));
    const std::vector<SweepSeries> lines = SweepSeriesOf(design, rows, FigureOf("Total Cost"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].name, "(st,ST)");
    ASSERT_EQ(lines[0].points.size(), 3u);
    EXPECT_EQ(lines[0].points[2].x, 100);
    EXPECT_EQ(lines[0].points[2].y, 200);
    design.factors.clear();
    EXPECT_TRUE(SweepSeriesOf(design, {Row({}, kPolicyEOQ, 1, 1)}, FigureOf("Total Cost")).empty());
}

// The comparison is filled in by hand with consistent numbers, so the formatting of the table and
// the bars is tested without running a simulation.
TEST(ExperimentSeries, TheComparisonsRowsAndBars)
{
    PolicyComparison c;
    for (const int policy : {kPolicySilverMeal, kPolicyWagnerWhitin, kPolicySs}) {
        ComparedPolicy p;
        p.policy = policy;
        p.safetyStock = 200;
        p.result.averageTotalCost = policy == kPolicySs ? 400 : policy == kPolicySilverMeal ? 331.25L : 330.5L;
        p.result.nonStockoutProbability = 0.97L;
        p.result.fillRate = 0.98L;
        p.result.precision = RunPrecision{};
        p.result.precision->batches = 24;
        p.result.precision->batchPeriods = 4096;
        p.result.precision->averageTotalCost.halfWidth = 1.5L;
        c.policies.push_back(p);
    }
    // Index into `policies`, which are in the order of the loop above: 1 is Wagner-Whitin with
    // 330.5. The differences below are taken from it: 331.25 - 330.5 = 0.75 and 400 - 330.5 =
    // 69.5.
    c.best = 1;
    c.comparisons = 2;
    c.policies[0].difference = 0.75L;
    c.policies[0].differenceHalfWidth = 1;
    c.policies[2].difference = 69.5L;
    c.policies[2].differenceHalfWidth = 2;
    c.policies[2].worse = true;
    const std::vector<std::vector<std::string>> rows = ComparisonRows(c);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(ComparisonHeadings().size(), rows[0].size());
    // Silver-Meal is neither best nor marked worse, so its verdict is empty. Only the total cost
    // was given a half width; the other two are left at their defaults and show as "NA". The last
    // cell joins the number of batches and the periods in each.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Silver-Meal", "200.000", "331.250", "1.5000", "0.9700", "NA",
                                                 "0.9800", "NA", "0.750", "1.0000", "", "24 x 4096"}));
    EXPECT_EQ(rows[1][0], "Wagner-Whitin");
    EXPECT_EQ(rows[1][8], "");  // the best has no difference
    EXPECT_EQ(rows[1][9], "");
    EXPECT_EQ(rows[1][10], "best");
    EXPECT_EQ(rows[2][10], "worse");

    const std::vector<ErrorBar> bars = TotalCostBars(c);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[2].label, "(s,S)");
    EXPECT_EQ(bars[2].value, 400);
    EXPECT_EQ(bars[2].halfWidth, 1.5L);
}

using ExperimentInputs = MainFormTest;

// Whether the base carries the generator's parameters decides if a sweep can draw the pattern
// anew. Typing into the grid must drop them, since typed demands do not follow from a length, mean
// and amplitude.
TEST_F(ExperimentInputs, AGeneratedPatternCanBeSweptAndATypedOneCannot)
{
    ui.SetText(Field::PatternLength, "4");
    // Initiate is called again because the fixture has already run it with the earlier pattern
    // length.
    form.Initiate();
    const ExperimentBase generated = ExperimentBaseOf(form);
    EXPECT_EQ(generated.scenario.pattern, form.LongRunScenario().pattern);
    ASSERT_TRUE(generated.generated);
    EXPECT_EQ(generated.generated->length, 4);
    EXPECT_EQ(generated.generated->mean, 100);
    EXPECT_EQ(generated.generated->amplitude, 50);
    // The grid as generated is what a sweep of N, mu or the amplitude draws again.
    SweepDesign design{generated.scenario, generated.generated, {{Input::MeanLevel, {100}}}, {kPolicySs}, false};
    EXPECT_EQ(DesignPoint(design, {100}).pattern.size(), 4u);

    TypePattern({"10", "20", "30", "40"});
    const ExperimentBase typed = ExperimentBaseOf(form);
    EXPECT_FALSE(typed.generated);
    EXPECT_EQ(typed.scenario.pattern, (std::vector<Real>{10, 20, 30, 40}));
    // A field that cannot be read makes the whole base fail; no base with an older or default
    // holding cost is returned.
    ui.SetText(Field::HoldingCost, "x");
    EXPECT_THROW(ExperimentBaseOf(form), std::exception);
}

}  // namespace
