#include "core/SweepTable.h"

#include <cmath>

#include "model/NumberText.h"
#include "model/Policies.h"

namespace {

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
    for (const char* figure : {"total_cost", "holding_cost", "penalty_cost", "order_cost", "nonstockout_probability",
                               "mean_order_quantity"})
        text += std::string("\t") + figure + "\t" + figure + "_half_width";
    text += "\treorder_level\torder_up_to_level\tbatches\tbatch_periods\tfill_rate\tfill_rate_half_width\n";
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
        const RunPrecision p = r.precision.value_or(RunPrecision{});
        text += std::string(PolicyOfCode(row.policy)->name);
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
