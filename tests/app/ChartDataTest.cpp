// What the charts show and the tables written for them, from what the commands left.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/ChartData.h"
#include "app/WindowCommands.h"
#include "core/CostCurve.h"
#include "model/NumberText.h"
#include "tests/app/MainFormFixture.h"

namespace {

std::vector<std::vector<std::string>> Rows(const std::string& table)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, '\t');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

using Charts = MainFormTest;

TEST_F(Charts, NamesThePolicyAndOnlyAnSsRunHasAReorderLevel)
{
    const char* labels[] = {"Wagner-Whitin",   "Silver-Meal",           "(s,S)",
                            "Least Unit Cost", "Part-Period Balancing", "(st,ST)"};
    for (int item = 0; item < 6; ++item) {
        ui.SetItemIndex(PolicyList::LongRun, item);
        form.Run();
        ASSERT_TRUE(form.charts().distribution);
        const DistributionChart& d = *form.charts().distribution;
        EXPECT_EQ(d.policy, labels[item]);
        EXPECT_EQ(d.nonStockoutProbability, model->NonStockoutProb[model->PolicyCode]);
        EXPECT_EQ(d.leadTime, 3);
        EXPECT_EQ(d.horizon, 10);
        // The mean over the model's own histogram.
        Real sum = 0, periods = 0;
        for (int b = 1; b <= model->BinCount; ++b) {
            sum += model->NetStockLevels[b] * model->NetStockCounts[b];
            periods += model->NetStockCounts[b];
        }
        EXPECT_NEAR(d.MeanLevel(), sum / periods, 1e-9L * (1 + std::fabs(sum / periods)));
        const bool ss = model->PolicyCode == kPolicySs;
        EXPECT_EQ(form.charts().distribution->reorderLevel.has_value(), ss) << item;
        if (ss) {
            EXPECT_EQ(*form.charts().distribution->reorderLevel, model->ReorderLevel);
        }
    }
}

TEST_F(Charts, RunKeepsTheHistogramFromItsLowestToItsHighestLevelInUse)
{
    form.Run();
    ASSERT_TRUE(form.charts().distribution);
    const DistributionChart& d = *form.charts().distribution;
    Real total = 0;
    int first = 0, last = 0;
    for (int b = 1; b <= model->BinCount; ++b) {
        total += model->NetStockCounts[b];
        if (model->NetStockCounts[b] > 0) {
            first = first ? first : b;
            last = b;
        }
    }
    EXPECT_EQ(static_cast<Real>(d.Recorded()), total);
    ASSERT_EQ(d.levels.size(), static_cast<std::size_t>(last - first + 1));
    EXPECT_EQ(d.levels.front(), model->NetStockLevels[first]);
    EXPECT_EQ(d.levels.back(), model->NetStockLevels[last]);
    EXPECT_GT(d.counts.front(), 0);
    EXPECT_GT(d.counts.back(), 0);
    EXPECT_EQ(d.safetyStock, 200);
    EXPECT_FALSE(d.reorderLevel);  // Wagner-Whitin orders by its plans

    const auto rows = Rows(DistributionTable(d));
    ASSERT_EQ(rows.size(), d.levels.size() + 1);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"level", "count", "share"}));
    long long counted = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 3u);
        EXPECT_NEAR(std::stold(rows[i][0]), d.levels[i - 1], 5e-5L);
        EXPECT_EQ(std::stoll(rows[i][1]), d.counts[i - 1]);
        EXPECT_NEAR(std::stold(rows[i][2]), static_cast<Real>(d.counts[i - 1]) / total, 5e-9L);
        counted += std::stoll(rows[i][1]);
    }
    EXPECT_EQ(counted, d.Recorded());
}

TEST_F(Charts, OptimizeKeepsBothRunsItEvaluated)
{
    form.Optimize();
    const auto& e = form.charts().evaluations;
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].safetyStock, 0);
    EXPECT_EQ(e[1].safetyStock, model->SafetyStock);  // Wagner-Whitin: shown as evaluated
    EXPECT_EQ(e[1].totalCost, model->AvgTotalCost[kPolicyWagnerWhitin]);
    EXPECT_EQ(e[1].spread, 141);
    const auto rows = Rows(EvaluationTable(e));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"safety stock", "S-s", "total cost"}));
    EXPECT_EQ(rows[1][0], "0.0000");
    ASSERT_TRUE(form.charts().distribution);
    EXPECT_EQ(form.charts().distribution->safetyStock, model->SafetyStock);
}

// Optimize for a fill-rate target: the Safety stock field shows the one found (the run's
// own: (s,S) is not reported net of the undershoot), and the evaluations carry a fill-rate
// column; an Optimize for the cost after it drops the column again.
TEST_F(Charts, OptimizeForAFillRateTargetAddsItsColumn)
{
    ui.SetItemIndex(PolicyList::LongRun, 2);  // (s,S)
    form.SetFillRateTarget(0.95L);
    form.Optimize();
    ASSERT_EQ(form.charts().fillRateTarget, 0.95L);
    const auto& e = form.charts().evaluations;
    ASSERT_GT(e.size(), 2u);
    EXPECT_EQ(e.back().safetyStock, model->SafetyStock);
    EXPECT_EQ(ui.Text(Field::SafetyStock), FormatFixed(model->SafetyStock, 8, 2));
    EXPECT_GE(e.back().fillRate, 0.95L);
    const auto rows = Rows(EvaluationTable(e, EvaluationColumns::FillRate));
    ASSERT_EQ(rows.size(), e.size() + 1);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"safety stock", "S-s", "total cost", "fill rate"}));
    EXPECT_EQ(rows.back()[3], FormatFixed(e.back().fillRate, 0, 6));
    EXPECT_EQ(Rows(EvaluationTable({{0, 1, 2, std::nanl("")}}, EvaluationColumns::FillRate))[1][3], "NA");

    form.SetFillRateTarget(std::nullopt);
    form.Optimize();
    EXPECT_FALSE(form.charts().fillRateTarget);
    EXPECT_EQ(form.charts().evaluations.size(), 2u);
}

// The cost curve into the charts alone: the core's curve for the scenario Run would read
// (its safety stock aside), and its table as torix-cli's --curve writes it.
TEST_F(Charts, TheCostCurveIsTheCoresForTheFieldsScenario)
{
    ui.SetItemIndex(PolicyList::LongRun, 2);  // (s,S)
    ModelChoices gamma;
    gamma.demand.model = DemandModel::Gamma;
    form.SetChoices(gamma);
    ui.ForgetWrites();
    CommandProgress progress;
    form.SetProgress(&progress);
    form.CalculateCostCurve();
    EXPECT_TRUE(ui.Writes().empty());
    EXPECT_EQ(progress.Read().runsStarted, CostCurveCommand().runs);  // what its progress counts to
    ASSERT_TRUE(form.charts().curve);
    const CostCurve core = CostCurveAround(form.LongRunScenario());
    const CostCurve& shown = *form.charts().curve;
    ASSERT_EQ(shown.points.size(), core.points.size());
    for (std::size_t i = 0; i < core.points.size(); ++i) {
        EXPECT_EQ(shown.points[i].safetyStock, core.points[i].safetyStock) << i;
        EXPECT_EQ(shown.points[i].result.averageTotalCost, core.points[i].result.averageTotalCost) << i;
    }
    EXPECT_EQ(shown.fractile, core.fractile);
    EXPECT_EQ(shown.lowest, core.lowest);
    EXPECT_EQ(CostTable(form.charts()), CurveTable(core));
    EXPECT_EQ(ChoicesNote(CostChoices(form.charts())), "Model: demand gamma");
}

// The cost chart shows the evaluations and the curve together only when both were made on the
// same inputs; its table is the curve's when there is one, else the evaluations'.
TEST_F(Charts, TheCostChartKeepsOnlyRunsOnTheSameInputs)
{
    form.SetFillRateTarget(0.9L);
    form.Optimize();
    const std::vector<Evaluation> evaluations = form.charts().evaluations;
    EXPECT_EQ(CostTable(form.charts()), EvaluationTable(evaluations, EvaluationColumns::FillRate));
    form.CalculateCostCurve();  // the same inputs: both shown
    EXPECT_EQ(form.charts().evaluations.size(), evaluations.size());
    EXPECT_EQ(form.charts().fillRateTarget, 0.9L);
    EXPECT_EQ(CostTable(form.charts()), CurveTable(*form.charts().curve));

    form.SetFillRateTarget(std::nullopt);
    form.Optimize();  // the same inputs, another goal: the curve stays
    EXPECT_TRUE(form.charts().curve);
    EXPECT_EQ(form.charts().evaluations.size(), 2u);

    ui.SetText(Field::ForecastErrorSD, "40");
    form.CalculateCostCurve();  // other inputs: the evaluations go
    EXPECT_TRUE(form.charts().evaluations.empty());
    EXPECT_FALSE(form.charts().fillRateTarget);
    ASSERT_TRUE(form.charts().curve);
    ModelChoices gamma;
    gamma.demand.model = DemandModel::Gamma;
    form.SetChoices(gamma);
    form.Optimize();  // other choices are other inputs too: the curve goes
    EXPECT_FALSE(form.charts().curve);
    EXPECT_EQ(form.charts().evaluations.size(), 2u);
}

// The distribution names the choices its run was made with: a target only after Optimize.
TEST_F(Charts, TheDistributionKeepsTheChoicesOfItsRun)
{
    ModelChoices chosen;
    chosen.demand = {UniformSource::Mrg32k3a, DemandModel::Gamma};
    chosen.fillRateTarget = 0.9L;
    form.SetChoices(chosen);
    form.Run();
    ModelChoices ran = chosen;
    ran.fillRateTarget.reset();
    EXPECT_EQ(form.charts().distribution->choices, ran);
    EXPECT_EQ(form.charts().distribution->fillRate, model->FillRate[kPolicyWagnerWhitin]);
    form.Optimize();
    EXPECT_EQ(form.charts().distribution->choices, chosen);
}

TEST_F(Charts, RunInstanceKeepsThePlanTheGridShows)
{
    ui.SetText(Field::OrderCost, "300");
    for (int t = 1; t <= 10; ++t)
        ui.SetCell(Grid::Instance, t, 1, std::to_string(40 + 10 * t));
    form.RunInstance();
    ASSERT_TRUE(form.charts().plan);
    const PlanChart& plan = *form.charts().plan;
    EXPECT_EQ(plan.totalCost, 1950);
    EXPECT_EQ(plan.holdingCost, 750);
    EXPECT_EQ(plan.orderCost, 1200);
    const auto rows = Rows(PlanTable(plan));
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"period", "requirement", "order", "start inventory", "end inventory"}));
    for (int t = 1; t <= 10; ++t)
        for (int col = 1; col <= 4; ++col)
            EXPECT_EQ(std::stold(rows[t][col]), std::stold(ui.Cell(Grid::Instance, t, col))) << t << "," << col;
    // A later Run overwrites the engine's plan arrays, not the kept plan.
    form.Run();
    EXPECT_EQ(PlanTable(*form.charts().plan), PlanTable(plan));
}

TEST_F(Charts, ThePatternWithOneStandardDeviationEitherSide)
{
    ui.SetText(Field::PatternLength, "4");
    form.Initiate();
    form.SignalNoise();
    const auto rows = Rows(PatternTable(*form.charts().pattern));
    const std::vector<std::vector<std::string>> expected = {
        {"period", "demand", "lower", "upper"},
        {"1", "150.0000", "100.0000", "200.0000"},
        {"2", "100.0000", "50.0000", "150.0000"},
        {"3", "50.0000", "0.0000", "100.0000"},
        {"4", "100.0000", "50.0000", "150.0000"},
    };
    EXPECT_EQ(rows, expected);
}

}  // namespace
