#pragma once
// The figures of a long run, each named once: its code name (Python's attributes and frame
// columns, the tables' headers, torix-cli's JSON), its caption (the window's result field and
// torix-cli's line), its unit, what it means and how its 95 % half-width is made. Every door
// takes the names from here.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/Results.h"

enum class Figure {
    NonStockoutProbability, TotalCost, HoldingCost, PenaltyCost, OrderCost, MeanOrderQuantity, FillRate,
    ReorderLevel, OrderUpToLevel,
};

// How a figure's half-width is made.
enum class HalfWidthKind {
    BatchMeans,  // batch means of a per-period average (or the replications' t interval)
    Ratio,       // a ratio of two sums, by the batches' ratio estimator
    None,        // an input of the run, not an estimate
};

struct FigureName {
    Figure figure;
    std::string_view code;
    std::string_view caption;
    std::string_view unit;
    std::string_view definition;
    HalfWidthKind halfWidth;
};

// clang-format off
inline constexpr std::array<FigureName, 9> kFigures = {{
    {Figure::NonStockoutProbability, "nonstockout_probability", "P{X>=0}", "share of periods",
     "the share of periods that end with a net stock of 0 or more", HalfWidthKind::BatchMeans},
    {Figure::TotalCost, "total_cost", "Total Cost", "money per period",
     "holding, penalty and order cost per period", HalfWidthKind::BatchMeans},
    {Figure::HoldingCost, "holding_cost", "Holding Cost", "money per period",
     "h times the stock on hand at the end of a period, per period", HalfWidthKind::BatchMeans},
    {Figure::PenaltyCost, "penalty_cost", "Penalty Cost", "money per period",
     "p times the units short at the end of a period, per period", HalfWidthKind::BatchMeans},
    {Figure::OrderCost, "order_cost", "Order cost", "money per period",
     "A times the orders released, per period", HalfWidthKind::BatchMeans},
    {Figure::MeanOrderQuantity, "mean_order_quantity", "MOQ", "units per order",
     "the units ordered per order released (none without orders)", HalfWidthKind::Ratio},
    {Figure::FillRate, "fill_rate", "Fill rate", "share of demand",
     "the share of demand met from stock on hand (none without demand)", HalfWidthKind::Ratio},
    {Figure::ReorderLevel, "reorder_level", "s", "units",
     "(s,S): the reorder level the run was made with, L times the mean demand plus its safety stock",
     HalfWidthKind::None},
    {Figure::OrderUpToLevel, "order_up_to_level", "S", "units",
     "(s,S): the order-up-to level the run was made with, s + S-s", HalfWidthKind::None},
}};
// clang-format on

constexpr const FigureName& NameOf(Figure figure)
{
    return kFigures[static_cast<std::size_t>(figure)];
}

// The figure's value in a run's result; none for (s,S)'s levels of another policy. A mean order
// quantity or fill rate that has no value is NaN, as the result holds it.
std::optional<Real> ValueOf(const LongRunResult& r, Figure figure);

// Its precision in a run's precision; nullptr for a figure that is no estimate.
const FigurePrecision* PrecisionOf(const RunPrecision& p, Figure figure);

// The figures the window's result fields show after Run and Optimize, in the order it writes
// them (and torix-cli prints them).
inline constexpr std::array<Figure, 7> kShownFigures = {
    Figure::NonStockoutProbability, Figure::TotalCost,         Figure::HoldingCost, Figure::PenaltyCost,
    Figure::OrderCost,              Figure::MeanOrderQuantity, Figure::ReorderLevel,
};

// A figure as its result field shows it: 5 wide with 3 decimals, the reorder level 8 wide with
// 2; "N/A" for a mean order quantity without orders and for the reorder level of a policy
// without one.
std::string ShownText(Figure figure, const LongRunResult& r);

// A quantity as the window's 8-wide, 2-decimal fields show it (the safety stock Optimize
// finds, the spreads of EOQ, an instance's costs and plan).
std::string TwoDecimalsText(Real x);

// Each row stands at the place of its figure.
constexpr bool FiguresInOrder()
{
    for (std::size_t i = 0; i < kFigures.size(); ++i)
        if (static_cast<std::size_t>(kFigures[i].figure) != i)
            return false;
    return true;
}
static_assert(FiguresInOrder());
