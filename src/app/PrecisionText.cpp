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
    std::string text;
    for (const auto& [field, figure] : figures)
        text += PrecisionLine(ControlOf(field).caption, *figure, p);
    return text;
}

std::string PrecisionLine(std::string_view caption, const FigurePrecision& figure, const RunPrecision& p)
{
    const std::string batches =
        std::to_string(p.batches) + " batches of " + std::to_string(p.batchPeriods) + " periods";
    return std::string(caption) + " ±\t" + Text(figure.halfWidth, 4) + '\t' + batches + "\tlag-1 " +
           Text(figure.lag1Autocorrelation, 3) + '\t' + VonNeumannText(figure.vonNeumann) + '\n';
}
