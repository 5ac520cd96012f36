/*
 * Writes sweep results as tab-separated text, the header and the rows apart so that a part file
 * can hold them separately. The column order is stated in the header's code and again in the rows'
 * code; the two must change together or values land under the wrong names.
 */
#include "core/SweepTable.h"

#include <cmath>

#include "core/Figures.h"
#include "model/NumberText.h"
#include "model/Policies.h"

namespace {

// A NaN is written as NA, as an empty optional is, so the two look alike in the table.
std::string Cell(Real x)
{
    return std::isnan(x) ? "NA" : FormatFixed(x, 0, 6);
}

std::string Cell(const std::optional<Real>& x)
{
    return x ? Cell(*x) : "NA";
}

}  // namespace

std::string SweepTable(const SweepDesign& design, const std::vector<SweepRow>& rows)
{
    return SweepTableHeader(design) + SweepTableRows(rows.begin(), rows.end());
}

std::string SweepTableHeader(const SweepDesign& design)
{
    std::string text;
    for (const SweepFactor& f : design.factors)
        text += std::string(ParameterOf(f.input).keyword) + '\t';
    text += "policy\tsafety_stock";
    const auto code = [](Figure f) { return std::string(NameOf(f).code); };
    // Each figure brings its half-width column along; the fill rate is appended after the batch
    // columns instead, and the rows follow the same order.
    for (const Figure f : {Figure::TotalCost, Figure::HoldingCost, Figure::PenaltyCost, Figure::OrderCost,
                           Figure::NonStockoutProbability, Figure::MeanOrderQuantity})
        text += "\t" + code(f) + "\t" + code(f) + "_half_width";
    text += "\t" + code(Figure::ReorderLevel) + "\t" + code(Figure::OrderUpToLevel) + "\tbatches\tbatch_periods\t" +
            code(Figure::FillRate) + "\t" + code(Figure::FillRate) + "_half_width\n";
    return text;
}

std::string SweepTableRows(std::vector<SweepRow>::const_iterator first, std::vector<SweepRow>::const_iterator end)
{
    std::string text;
    for (auto it = first; it != end; ++it) {
        const SweepRow& row = *it;
        for (const Real level : row.levels)
            text += Cell(level) + '\t';
        const LongRunResult& r = row.result;
        // A result without a precision borrows a default one, so the row still has a cell under
        // every header.
        const RunPrecision p = r.precision.value_or(RunPrecision{});
        text += std::string(PolicyOfCode(row.policy)->name);
        // safetyStock is the value reported; runSafetyStock, which can differ from it, does not
        // appear in the table.
        for (const std::string& cell :
             {Cell(row.safetyStock), Cell(r.averageTotalCost), Cell(p.averageTotalCost.halfWidth),
              Cell(r.averageHoldingCost), Cell(p.averageHoldingCost.halfWidth), Cell(r.averagePenaltyCost),
              Cell(p.averagePenaltyCost.halfWidth), Cell(r.averageOrderCost), Cell(p.averageOrderCost.halfWidth),
              Cell(r.nonStockoutProbability), Cell(p.nonStockoutProbability.halfWidth), Cell(r.meanOrderQuantity),
              Cell(p.meanOrderQuantity.halfWidth), Cell(r.reorderLevel), Cell(r.orderUpToLevel),
              std::to_string(p.batches), std::to_string(p.batchPeriods), Cell(r.fillRate),
              Cell(p.fillRate.halfWidth)})
            text += '\t' + cell;
        text += '\n';
    }
    return text;
}
