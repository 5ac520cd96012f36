/*
 * Turns the batches a run kept into the half-widths and batch checks of its figures, and refuses
 * to pass on one that is infinite or NaN. PrecisionOf fills a RunPrecision figure by figure and
 * sends it through CheckFinitePrecision before returning it. Replicated runs fill theirs elsewhere
 * and call that check and CheckFiniteFigures themselves. The checks stop at the first bad value,
 * so the order of the calls decides which figure the error names.
 */
#include "core/Precision.h"

#include <cmath>
#include <string>

#include "model/ArithmeticError.h"

namespace {

// An absent value passes, since too few batches is not a fault. `where` is joined to the fault's
// own message, so callers begin it with a space.
void CheckFinite(const std::optional<Real>& value, const std::string& where)
{
    if (value && std::isinf(*value))
        throw ArithmeticError(ArithmeticFault::Overflow, where);
    if (value && std::isnan(*value))
        throw ArithmeticError(ArithmeticFault::InvalidOperation, where);
}

void CheckFigure(const FigurePrecision& f, const char* figure)
{
    CheckFinite(f.halfWidth, std::string(" in the half-width of ") + figure);
    CheckFinite(f.lag1Autocorrelation, std::string(" in the lag-1 autocorrelation of ") + figure);
    if (f.vonNeumann)
        CheckFinite(f.vonNeumann->ratio, std::string(" in the von Neumann ratio of ") + figure);
}

}  // namespace

FigurePrecision PrecisionOfMean(const BatchMeans& batches)
{
    return {HalfWidth95(batches), Lag1Autocorrelation(batches), VonNeumannTest(batches)};
}

RunPrecision PrecisionOf(const FigureBatches& batches)
{
    RunPrecision p;
    p.batches = batches.Stockouts().BatchCount();
    p.batchPeriods = batches.Stockouts().BatchPeriods();
    p.nonStockoutProbability = PrecisionOfMean(batches.Stockouts());
    p.averageTotalCost = PrecisionOfMean(batches.TotalCost());
    p.averageHoldingCost = PrecisionOfMean(batches.HoldingCost());
    p.averagePenaltyCost = PrecisionOfMean(batches.PenaltyCost());
    p.averageOrderCost = PrecisionOfMean(batches.OrderCost());
    // The two ratio figures get a half-width only; their other fields stay absent and CheckFigure
    // passes over them.
    p.meanOrderQuantity.halfWidth = RatioHalfWidth95(batches.Ordered(), batches.Orders());
    p.fillRate.halfWidth = RatioHalfWidth95(batches.Met(), batches.Demanded());
    CheckFinitePrecision(p);
    return p;
}

void CheckFinitePrecision(const RunPrecision& p)
{
    CheckFigure(p.nonStockoutProbability, "P{X>=0}");
    CheckFigure(p.averageTotalCost, "Total Cost");
    CheckFigure(p.averageHoldingCost, "Holding Cost");
    CheckFigure(p.averagePenaltyCost, "Penalty Cost");
    CheckFigure(p.averageOrderCost, "Order cost");
    CheckFigure(p.meanOrderQuantity, "MOQ");
    CheckFigure(p.fillRate, "the fill rate");
}

void CheckFiniteFigures(const LongRunResult& r)
{
    const auto check = [](Real value, bool mayBeUndefined, const char* figure) {
        // NaN is let through only where the figure may be undefined. Infinity is refused in both
        // cases, because isnan is false for it.
        if (!(mayBeUndefined && std::isnan(value)))
            CheckFinite(value, std::string(" in ") + figure);
    };
    check(r.nonStockoutProbability, false, "P{X>=0}");
    check(r.averageTotalCost, false, "Total Cost");
    check(r.averageHoldingCost, false, "Holding Cost");
    check(r.averagePenaltyCost, false, "Penalty Cost");
    check(r.averageOrderCost, false, "Order cost");
    check(r.meanOrderQuantity, true, "MOQ");
    check(r.fillRate, true, "the fill rate");
}
