/*
 * Turns what the commands computed into chart data, and chart data into tab-separated text.
 * ChartOfDistribution and PatternOf take their figures out of a ModelState. The table functions
 * build each row with Line and format most figures with Number, writing NA where a figure is
 * missing or undefined. CostTable chooses between the curve and the evaluations, and CostChoices
 * gives the choices those runs were made with.
 */
#include "app/ChartData.h"

#include <cmath>

#include "model/NumberText.h"
#include "model/Policies.h"

namespace {

// Enough decimals for any figure the window shows, without the noise of the last bits.
std::string Number(Real x)
{
    return FormatFixed(x, 0, 4);
}

// No value and NaN both become NA. A plain Real goes to the overload above, which makes no such
// test.
std::string Number(const std::optional<Real>& x)
{
    return x && !std::isnan(*x) ? Number(*x) : "NA";  // a fill rate without demand is NaN
}

std::string Line(const std::vector<std::string>& cells)
{
    std::string line;
    for (const std::string& cell : cells)
        line += (line.empty() ? "" : "\t") + cell;
    return line + '\n';
}

}  // namespace

DistributionChart ChartOfDistribution(const ModelState& m)
{
    DistributionChart chart;
    // Assigning through the base reference fills only the histogram part; the chart's own fields
    // are set below, except choices, which keeps its defaults here.
    static_cast<NetStockDistribution&>(chart) = DistributionOf(m);
    chart.safetyStock = m.SafetyStock;
    if (m.PolicyCode == kPolicySs)
        chart.reorderLevel = m.ReorderLevel;
    if (const Policy* policy = PolicyOfCode(m.PolicyCode))
        chart.policy = policy->listLabel;
    chart.spread = m.OrderSpread;
    chart.leadTime = m.LeadTime;
    chart.horizon = m.Horizon;
    chart.nonStockoutProbability = m.NonStockoutProb[m.PolicyCode];
    chart.fillRate = m.FillRate[m.PolicyCode];
    return chart;
}

// Weights each level by its count: levels -1, 0 and 2 with counts 1, 2 and 1, four periods
// recorded, give 1 / 4 = 0.25.
Real DistributionChart::MeanLevel() const
{
    Real sum = 0;
    for (std::size_t i = 0; i < levels.size(); ++i)
        sum += levels[i] * static_cast<Real>(counts[i]);
    return sum / static_cast<Real>(Recorded());
}

PatternChart PatternOf(const ModelState& m)
{
    PatternChart chart;
    // A length outside 0 to kMaxPatternLength counts as 0, which keeps the copy below inside
    // DemandPattern and gives an empty chart.
    const int n = m.PatternLength >= 0 && m.PatternLength <= kMaxPatternLength ? m.PatternLength : 0;
    chart.demand.assign(m.DemandPattern, m.DemandPattern + n);
    chart.forecastErrorSD = m.ForecastErrorSD;
    return chart;
}

std::string DistributionTable(const DistributionChart& chart)
{
    const auto recorded = static_cast<Real>(chart.Recorded());
    std::string text = Line({"level", "count", "share"});
    // Shares get eight decimals because long runs have rare levels: 1 period in 1,000,000 is
    // 0.000001, which Number's four decimals would lose.
    for (std::size_t i = 0; i < chart.levels.size(); ++i)
        text += Line({Number(chart.levels[i]), std::to_string(chart.counts[i]),
                      FormatFixed(static_cast<Real>(chart.counts[i]) / recorded, 0, 8)});
    return text;
}

std::string PatternTable(const PatternChart& chart)
{
    std::string text = Line({"period", "demand", "lower", "upper"});
    for (std::size_t i = 0; i < chart.demand.size(); ++i) {
        // The band is not cut off at zero: demand 3 with a deviation of 5 gives -2 and 8.
        const Real d = chart.demand[i];
        text += Line({std::to_string(i + 1), Number(d), Number(d - chart.forecastErrorSD),
                      Number(d + chart.forecastErrorSD)});
    }
    return text;
}

std::string PlanTable(const PlanChart& chart)
{
    std::string text = Line({"period", "requirement", "order", "start inventory", "end inventory"});
    // The requirements set the number of rows; the other three vectors are read at the same index,
    // so they must be at least as long.
    for (std::size_t i = 0; i < chart.requirements.size(); ++i)
        text += Line({std::to_string(i + 1), Number(chart.requirements[i]), Number(chart.orders[i]),
                      Number(chart.startStock[i]), Number(chart.endStock[i])});
    return text;
}

std::string EvaluationTable(const std::vector<Evaluation>& evaluations, EvaluationColumns columns)
{
    const bool fillRate = columns == EvaluationColumns::FillRate;
    std::vector<std::string> header = {"safety stock", "S-s", "total cost"};
    if (fillRate)
        header.emplace_back("fill rate");
    std::string text = Line(header);
    for (const Evaluation& e : evaluations) {
        std::vector<std::string> cells = {Number(e.safetyStock), Number(e.spread), Number(e.totalCost)};
        if (fillRate)
            // six decimals: enough to see a target crossed
            cells.push_back(std::isnan(e.fillRate) ? "NA" : FormatFixed(e.fillRate, 0, 6));
        text += Line(cells);
    }
    return text;
}

std::string CurveTable(const CostCurve& curve)
{
    std::string text = Line({"safety stock", "total cost", "total cost half-width", "holding cost", "penalty cost",
                             "P{X>=0}", "P{X>=0} half-width", "mark", "fill rate", "fill rate half-width"});
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
        const LongRunResult& r = curve.points[i].result;
        // An empty mark still gets its tab, since Line puts one before a cell whenever the line
        // already has text, so the fill rates stay in their columns.
        const std::string mark = i == curve.fractile && i == curve.lowest ? "fractile,lowest"
                                 : i == curve.fractile                    ? "fractile"
                                 : i == curve.lowest                      ? "lowest"
                                                                          : "";
        const RunPrecision p = r.precision.value_or(RunPrecision{});
        // The fill rate is wrapped in an optional to pick the Number that writes NaN as NA.
        text += Line({Number(curve.points[i].safetyStock), Number(r.averageTotalCost), Number(p.averageTotalCost.halfWidth),
                      Number(r.averageHoldingCost), Number(r.averagePenaltyCost), Number(r.nonStockoutProbability),
                      Number(p.nonStockoutProbability.halfWidth), mark, Number(std::optional<Real>{r.fillRate}),
                      Number(p.fillRate.halfWidth)});
    }
    return text;
}

ModelChoices CostChoices(const ChartData& data)
{
    ModelChoices choices;
    if (data.costScenario) {
        choices.demand = data.costScenario->demand;
        choices.unmet = data.costScenario->unmet;
    }
    choices.fillRateTarget = data.fillRateTarget;
    return choices;
}

std::string CostTable(const ChartData& data)
{
    // A curve wins even when there are evaluations too.
    if (data.curve)
        return CurveTable(*data.curve);
    if (data.evaluations.empty())
        return {};
    return EvaluationTable(data.evaluations,
                           data.fillRateTarget ? EvaluationColumns::FillRate : EvaluationColumns::Cost);
}
