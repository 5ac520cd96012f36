/*
 * Turns a comparison, a sweep or a run's precision into table cells, bars, lines and text. Policy
 * codes become list labels on the way, and the plotted figures come from one table of member
 * pointers, so the same code plots whichever figure it is given. The functions keep no state and
 * work only on their arguments.
 */
#include "app/ExperimentSeries.h"

#include <algorithm>
#include <cmath>

#include "app/ExtendedText.h"
#include "app/PrecisionText.h"
#include "app/WindowLayout.h"
#include "core/ComparisonTable.h"
#include "model/Policies.h"

namespace {

// Both pointers of a row must name the same figure, since SweepSeriesOf takes the value through
// the first and the half-width through the second.
constexpr ExperimentFigure kPlottedFigures[] = {
    {Field::AverageTotalCost, &LongRunResult::averageTotalCost, &RunPrecision::averageTotalCost},
    {Field::AverageHoldingCost, &LongRunResult::averageHoldingCost, &RunPrecision::averageHoldingCost},
    {Field::AveragePenaltyCost, &LongRunResult::averagePenaltyCost, &RunPrecision::averagePenaltyCost},
    {Field::AverageOrderCost, &LongRunResult::averageOrderCost, &RunPrecision::averageOrderCost},
    {Field::NonStockoutProbability, &LongRunResult::nonStockoutProbability, &RunPrecision::nonStockoutProbability},
    {std::nullopt, &LongRunResult::fillRate, &RunPrecision::fillRate},
    {Field::MeanOrderQuantity, &LongRunResult::meanOrderQuantity, &RunPrecision::meanOrderQuantity},
};

std::string Caption(Field f)
{
    return std::string(ControlOf(f).caption);
}

std::string Label(int policy)
{
    return std::string(PolicyOfCode(policy)->listLabel);
}

}  // namespace

std::span<const ExperimentFigure> ExperimentFigures()
{
    return kPlottedFigures;
}

std::string FigureCaption(const ExperimentFigure& figure)
{
    return figure.field ? Caption(*figure.field) : std::string(kFillRateCaption);
}

std::vector<std::string> ComparisonHeadings()
{
    return {"Policy", "Safety stock", Caption(Field::AverageTotalCost), "±", Caption(Field::NonStockoutProbability),
            "±", std::string(kFillRateCaption), "±", "vs best", "±", "Verdict", "Batches"};
}

std::vector<std::vector<std::string>> ComparisonRows(const PolicyComparison& c)
{
    // The cells in ComparisonTsv's columns: policy, safety stock, cost, half-width, P,
    // half-width, difference, half-width, verdict, batches, periods, fill rate, half-width.
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::vector<std::string>> cells = ComparisonCells(c, 3, 4);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::vector<std::string>& v = cells[i];
        // The best policy has no difference to itself, so its two cells stay empty.
        const bool best = static_cast<int>(i) == c.best;
        // The fill rate sits at columns 11 and 12 of the cells but is shown before the difference,
        // hence the jump in the indices. Batches and periods join into one text: 24 and 4096 give
        // "24 x 4096".
        rows.push_back({Label(c.policies[i].policy), v[1], v[2], v[3], v[4], v[5], v[11], v[12], best ? "" : v[6],
                        best ? "" : v[7], v[8], v[9] + " x " + v[10]});
    }
    return rows;
}

std::vector<ErrorBar> TotalCostBars(const PolicyComparison& c)
{
    std::vector<ErrorBar> bars;
    for (const ComparedPolicy& p : c.policies)
        bars.push_back({Label(p.policy), p.result.averageTotalCost,
                        p.result.precision ? p.result.precision->averageTotalCost.halfWidth : std::nullopt});
    return bars;
}

std::vector<SweepSeries> SweepSeriesOf(const SweepDesign& design, const std::vector<SweepRow>& rows,
                                       const ExperimentFigure& figure)
{
    std::vector<SweepSeries> lines;
    if (design.factors.empty())
        return lines;
    for (const SweepRow& row : rows) {
        // The name is the key of a line: the policy and the level of every factor but the first,
        // whose levels are the x values. Rows that differ in the first factor alone thus meet on
        // one line.
        std::string name = Label(row.policy);
        for (std::size_t k = 1; k < design.factors.size(); ++k)
            name += ", " + std::string(ParameterOf(design.factors[k].input).caption) + " = " +
                    LevelText(row.levels[k]);
        auto line = std::find_if(lines.begin(), lines.end(), [&](const SweepSeries& s) { return s.name == name; });
        if (line == lines.end())
            line = lines.insert(lines.end(), SweepSeries{name, {}});
        const Real y = row.result.*figure.value;
        // The line has already been added by now, so one whose figures are all not a number still
        // appears, without points.
        if (std::isnan(y))
            continue;
        const std::optional<RunPrecision>& p = row.result.precision;
        line->points.push_back({row.levels[0], y, p ? ((*p).*figure.precision).halfWidth : std::nullopt});
    }
    return lines;
}

std::string RunPrecisionText(const RunPrecision& p)
{
    return PrecisionLines(p) + PrecisionLine(kFillRateCaption, p.fillRate, p);
}
