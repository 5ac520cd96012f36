#include "sim/RunBatches.h"

void RunBatches::Start(int patternLength)
{
    *this = RunBatches();
    cycle_ = patternLength;
    for (BatchMeans* b : {&holding_, &penalty_, &order_, &stockouts_, &ordered_, &orders_})
        *b = BatchMeans(patternLength);
}

void RunBatches::CycleEnded(const RunningTotals& totals)
{
    // A cycle's sum is the difference of the run's totals at its end and at its start, so
    // the batches carry the rounding of those totals (BatchMeans::AddPeriods: negligible).
    holding_.AddPeriods(cycle_, totals.holdingCost - atCycleStart_.holdingCost);
    penalty_.AddPeriods(cycle_, totals.penaltyCost - atCycleStart_.penaltyCost);
    order_.AddPeriods(cycle_, totals.orderCost - atCycleStart_.orderCost);
    stockouts_.AddPeriods(cycle_, totals.stockouts - atCycleStart_.stockouts);
    ordered_.AddPeriods(cycle_, totals.ordered - atCycleStart_.ordered);
    orders_.AddPeriods(cycle_, totals.orders - atCycleStart_.orders);
    atCycleStart_ = totals;
}

BatchMeans RunBatches::TotalCost() const
{
    return BatchMeans::Summed(BatchMeans::Summed(holding_, order_), penalty_);
}
