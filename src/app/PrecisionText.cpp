#include "app/PrecisionText.h"

#include <utility>

#include "app/WindowLayout.h"
#include "model/NumberText.h"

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

}  // namespace

std::string PrecisionLines(const RunPrecision& p)
{
    const std::pair<Field, const FigurePrecision*> figures[] = {
        {Field::NonStockoutProbability, &p.nonStockoutProbability},
        {Field::AverageTotalCost, &p.averageTotalCost},
        {Field::AverageHoldingCost, &p.averageHoldingCost},
        {Field::AveragePenaltyCost, &p.averagePenaltyCost},
        {Field::AverageOrderCost, &p.averageOrderCost},
        {Field::MeanOrderQuantity, &p.meanOrderQuantity},
    };
    const std::string batches =
        p.replications > 0
            ? std::to_string(p.replications) + " replications of " + std::to_string(p.replicationPeriods) + " periods"
            : std::to_string(p.batches) + " batches of " + std::to_string(p.batchPeriods) + " periods";
    std::string text;
    for (const auto& [field, figure] : figures)
        text += std::string(ControlOf(field).caption) + " ±\t" + Text(figure->halfWidth, 4) + '\t' + batches +
                "\tlag-1 " + Text(figure->lag1Autocorrelation, 3) + '\t' + VonNeumannText(figure->vonNeumann) +
                '\n';
    return text;
}

std::string PrecisionTargetLine(const RepeatedRun& run, Real target)
{
    return "Precision target\t" + FormatFixed(100 * target, 0, 2) + " % of " +
           std::string(ControlOf(Field::AverageTotalCost).caption) + (run.targetMet.value_or(false) ? ": met at " : ": not met at ") +
           std::to_string(run.runLength) + " periods" +
           (run.targetMet.value_or(false) ? "" : ", the longest run allowed") + '\n';
}
