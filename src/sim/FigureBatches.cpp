#include "sim/FigureBatches.h"

std::int64_t FigureBatches::Start(int patternLength)
{
    *this = FigureBatches();
    for (BatchMeans* b : {&holding_, &penalty_, &order_, &stockouts_, &ordered_, &orders_, &met_, &demanded_})
        *b = BatchMeans(patternLength);
    return patternLength;
}

std::int64_t FigureBatches::BatchEnded(const RunningTotals& totals)
{
    // A batch's sum is the difference of the run's totals at its end and at its start, so
    // the batches carry the rounding of those totals (BatchMeans::AddPeriods: negligible).
    const std::int64_t length = holding_.BatchPeriods();
    holding_.AddPeriods(length, totals.holdingCost - atBatchStart_.holdingCost);
    penalty_.AddPeriods(length, totals.penaltyCost - atBatchStart_.penaltyCost);
    order_.AddPeriods(length, totals.orderCost - atBatchStart_.orderCost);
    stockouts_.AddPeriods(length, totals.stockouts - atBatchStart_.stockouts);
    ordered_.AddPeriods(length, totals.ordered - atBatchStart_.ordered);
    orders_.AddPeriods(length, totals.orders - atBatchStart_.orders);
    met_.AddPeriods(length, totals.met - atBatchStart_.met);
    demanded_.AddPeriods(length, totals.demanded - atBatchStart_.demanded);
    atBatchStart_ = totals;
    periods_ += length;
    return periods_ + holding_.BatchPeriods();  // the length after a merge, if one happened
}

BatchMeans FigureBatches::TotalCost() const
{
    return BatchMeans::Summed(BatchMeans::Summed(holding_, order_), penalty_);
}
