/*
 * Formats the precision of a run's figures for three uses: tab-separated lines for a whole run, a
 * tooltip for one result field, and a table that grows by a row per policy group of a file
 * command. The lines and the tooltip share the wording of the sample's size, and the lines take
 * their order from the list that pairs fields with figures. The table keeps its own column order
 * and its own mark for a missing value.
 */
#include "app/PrecisionText.h"

#include <utility>

#include "app/WindowLayout.h"
#include "model/NumberText.h"
#include "model/Policies.h"

namespace {

std::string Text(const std::optional<Real>& x, int decimals)
{
    return x ? FormatFixed(*x, 0, decimals) : "N/A";
}

std::string VonNeumannText(const std::optional<VonNeumannResult>& test)
{
    if (!test)
        return "von Neumann N/A";
    return "von Neumann " + FormatFixed(test->ratio, 0, 3) + " (5 % critical " +
           FormatFixed(test->criticalRatio, 0, 3) + ")" + (test->independenceRejected ? " correlated" : "");
}

// "K batches of B periods" or "R replications of P periods".
std::string SampleText(const RunPrecision& p)
{
    // A positive replication count decides the wording; otherwise the sample is described by its
    // batches.
    return p.replications > 0
               ? std::to_string(p.replications) + " replications of " + std::to_string(p.replicationPeriods) + " periods"
               : std::to_string(p.batches) + " batches of " + std::to_string(p.batchPeriods) + " periods";
}

}  // namespace

std::vector<std::pair<Field, const FigurePrecision*>> PrecisionFields(const RunPrecision& p)
{
    // The pointers lead into `p`, so the list must not outlive it. Its order is the order of the
    // lines in PrecisionLines.
    return {
        {Field::NonStockoutProbability, &p.nonStockoutProbability},
        {Field::AverageTotalCost, &p.averageTotalCost},
        {Field::AverageHoldingCost, &p.averageHoldingCost},
        {Field::AveragePenaltyCost, &p.averagePenaltyCost},
        {Field::AverageOrderCost, &p.averageOrderCost},
        {Field::MeanOrderQuantity, &p.meanOrderQuantity},
    };
}

std::string PrecisionLines(const RunPrecision& p)
{
    std::string text;
    for (const auto& [field, figure] : PrecisionFields(p))
        text += PrecisionLine(ControlOf(field).caption, *figure, p);
    return text;
}

std::string PrecisionLine(std::string_view caption, const FigurePrecision& figure, const RunPrecision& p)
{
    return std::string(caption) + " ±\t" + Text(figure.halfWidth, 4) + '\t' + SampleText(p) + "\tlag-1 " +
           Text(figure.lag1Autocorrelation, 3) + '\t' + VonNeumannText(figure.vonNeumann) + '\n';
}

std::string PrecisionTip(const std::string& shown, const FigurePrecision& figure, const RunPrecision& p)
{
    if (!figure.halfWidth)
        return {};
    std::string tip = shown + " ± " + FormatFixed(*figure.halfWidth, 0, 3) + ", 95 %, " + SampleText(p);
    // The test is mentioned only when it rejects independence; a missing test adds nothing to the
    // tip.
    if (figure.vonNeumann && figure.vonNeumann->independenceRejected)
        tip += " (the batches are correlated: run longer)";
    return tip;
}

std::string PrecisionTargetLine(const RepeatedRun& run, Real target)
{
    // The target is a share, so 0.01 is written as 1 %. An unset targetMet reads as not met.
    return "Precision target\t" + FormatFixed(100 * target, 0, 2) + " % of " +
           std::string(ControlOf(Field::AverageTotalCost).caption) + (run.targetMet.value_or(false) ? ": met at " : ": not met at ") +
           std::to_string(run.runLength) + " periods" +
           (run.targetMet.value_or(false) ? "" : ", the longest run allowed") + '\n';
}

void FilePrecisionTable::Add(int record, int policyCode, const RunPrecision& p)
{
    // Groups are numbered by comparing with the previous call only: records 1, 1, 2 give groups 1,
    // 2, 1. The rows of a record must therefore be added one after another, since returning to an
    // earlier record restarts at 1.
    group_ = record == record_ ? group_ + 1 : 1;
    record_ = record;
    // The policy code must be one that PolicyOfCode finds, as its result is dereferenced at once.
    rows_ += std::to_string(record) + '\t' + std::to_string(group_) + '\t' + std::string(PolicyOfCode(policyCode)->name);
    // This order must match the header in Text(), and differs from that of PrecisionFields; fill
    // rate appears only here.
    for (const FigurePrecision* f : {&p.averageTotalCost, &p.averageHoldingCost, &p.averagePenaltyCost,
                                     &p.averageOrderCost, &p.nonStockoutProbability, &p.meanOrderQuantity, &p.fillRate})
        rows_ += '\t' + (f->halfWidth ? FormatFixed(*f->halfWidth, 0, 6) : std::string("NA"));
    rows_ += '\t' + std::to_string(p.batches) + '\t' + std::to_string(p.batchPeriods) + '\n';
}

std::string FilePrecisionTable::Text() const
{
    // The header is joined on at each call, so a table without rows still gives its header line.
    return "record\tgroup\tpolicy\ttotal_cost_half_width\tholding_cost_half_width\tpenalty_cost_half_width\t"
           "order_cost_half_width\tnonstockout_probability_half_width\tmean_order_quantity_half_width\t"
           "fill_rate_half_width\tbatches\tbatch_periods\n" +
           rows_;
}
