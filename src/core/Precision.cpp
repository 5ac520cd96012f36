#include "core/Precision.h"

FigurePrecision PrecisionOfMean(const BatchMeans& batches)
{
    return {HalfWidth95(batches), Lag1Autocorrelation(batches), VonNeumannTest(batches)};
}

RunPrecision PrecisionOf(const RunBatches& batches)
{
    RunPrecision p;
    p.batches = batches.Stockouts().BatchCount();
    p.batchPeriods = batches.Stockouts().BatchPeriods();
    p.nonStockoutProbability = PrecisionOfMean(batches.Stockouts());
    p.averageTotalCost = PrecisionOfMean(batches.TotalCost());
    p.averageHoldingCost = PrecisionOfMean(batches.HoldingCost());
    p.averagePenaltyCost = PrecisionOfMean(batches.PenaltyCost());
    p.averageOrderCost = PrecisionOfMean(batches.OrderCost());
    p.meanOrderQuantity.halfWidth = RatioHalfWidth95(batches.Ordered(), batches.Orders());
    p.fillRate.halfWidth = RatioHalfWidth95(batches.Met(), batches.Demanded());
    return p;
}
