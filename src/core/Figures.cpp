#include "core/Figures.h"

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
    return std::nullopt;
}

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
