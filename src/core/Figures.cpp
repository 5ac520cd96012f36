/*
 * Looks up a figure in a run's result or in its precision and turns it into display text. The text
 * comes from the value lookup, so a figure the policy does not have and one that came out as NaN
 * both end as "N/A".
 */
#include "core/Figures.h"

#include <cmath>

#include "model/NumberText.h"

std::optional<Real> ValueOf(const LongRunResult& r, Figure figure)
{
    switch (figure) {
    case Figure::NonStockoutProbability:
        return r.nonStockoutProbability;
    case Figure::TotalCost:
        return r.averageTotalCost;
    case Figure::HoldingCost:
        return r.averageHoldingCost;
    case Figure::PenaltyCost:
        return r.averagePenaltyCost;
    case Figure::OrderCost:
        return r.averageOrderCost;
    case Figure::MeanOrderQuantity:
        return r.meanOrderQuantity;
    case Figure::FillRate:
        return r.fillRate;
    case Figure::ReorderLevel:
        return r.reorderLevel;
    case Figure::OrderUpToLevel:
        return r.orderUpToLevel;
    }
    // Reached only by a value that is none of the enumerators, since each of them returns above.
    return std::nullopt;
}

// The pointer refers into p and is valid only as long as p is.
const FigurePrecision* PrecisionOf(const RunPrecision& p, Figure figure)
{
    switch (figure) {
    case Figure::NonStockoutProbability:
        return &p.nonStockoutProbability;
    case Figure::TotalCost:
        return &p.averageTotalCost;
    case Figure::HoldingCost:
        return &p.averageHoldingCost;
    case Figure::PenaltyCost:
        return &p.averagePenaltyCost;
    case Figure::OrderCost:
        return &p.averageOrderCost;
    case Figure::MeanOrderQuantity:
        return &p.meanOrderQuantity;
    case Figure::FillRate:
        return &p.fillRate;
    case Figure::ReorderLevel:
    case Figure::OrderUpToLevel:
        break;
    }
    return nullptr;
}

std::string ShownText(Figure figure, const LongRunResult& r)
{
    const std::optional<Real> value = ValueOf(r, figure);
    if (figure == Figure::ReorderLevel)
        return value ? TwoDecimalsText(*value) : "N/A";
    // The empty case is tested first because an empty optional must not be dereferenced; NaN marks
    // a ratio without a denominator, such as a mean order quantity without orders.
    return !value || std::isnan(*value) ? "N/A" : FormatFixed(*value, 5, 3);
}

std::string TwoDecimalsText(Real x)
{
    return FormatFixed(x, 8, 2);
}
