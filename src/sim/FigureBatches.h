#pragma once
// The batches of one long run's figures (stats/BatchMeans.h), kept by SimulateLongRun when
// its hooks name them (RunHooks::batches): batches of whole pattern cycles, the first of one
// cycle (N periods), doubled by merging as the run goes, so a run of 20 cycles or more has 20
// to 39 batches. Every run of the same scenario length and pattern length is batched alike:
// the same periods in the same batches, whatever its policy, so two runs on the same demand
// can be compared batch by batch.
//
// The run adds a whole batch at a time, from the running totals it keeps anyway (the sums of
// its cost figures, its stockouts, what it ordered, its orders, its demand and what it met
// from stock), at the period that ends it:
// off or on, the cost per period is one comparison of the period with the next batch's end;
// on, a few subtractions per batch. The periods after the last whole batch are left out of
// the batches (they count in the run's figures).

#include <cstdint>

#include "model/ModelState.h"
#include "stats/BatchMeans.h"

// The running totals of a run at the end of a period.
struct RunningTotals {
    Real holdingCost = 0, penaltyCost = 0, orderCost = 0;
    Real stockouts = 0;  // periods ending with negative net stock
    Real ordered = 0;    // quantity released
    Real orders = 0;     // periods that released an order
    Real met = 0;        // demand met from stock on hand (the fill rate's numerator)
    Real demanded = 0;   // demand
};

class FigureBatches {
public:
    // Empty; Start lays them out.
    FigureBatches() = default;

    // A run begins, of pattern length `patternLength` (>= 1): nothing is held any more.
    // Returns the period that ends the first batch.
    std::int64_t Start(int patternLength);
    // The batch ends at the period Start or the last call returned, with the run's totals
    // then at `totals`. Returns the period that ends the next batch.
    std::int64_t BatchEnded(const RunningTotals& totals);

    // Each figure's batch sums. Penalty cost and stockouts count the periods with negative
    // net stock; the share of periods without stockout is one minus the stockouts' mean.
    const BatchMeans& HoldingCost() const { return holding_; }
    const BatchMeans& PenaltyCost() const { return penalty_; }
    const BatchMeans& OrderCost() const { return order_; }
    const BatchMeans& Stockouts() const { return stockouts_; }
    const BatchMeans& Ordered() const { return ordered_; }
    const BatchMeans& Orders() const { return orders_; }
    // The fill rate is the ratio of the two.
    const BatchMeans& Met() const { return met_; }
    const BatchMeans& Demanded() const { return demanded_; }
    // (holding + order) + penalty, summed batch by batch as the run sums its figures.
    BatchMeans TotalCost() const;

private:
    std::int64_t periods_ = 0;  // in the whole batches
    RunningTotals atBatchStart_;
    BatchMeans holding_{1}, penalty_{1}, order_{1}, stockouts_{1}, ordered_{1}, orders_{1}, met_{1}, demanded_{1};
};
