#pragma once
// What the typed core's commands give back, as plain values, and how each is read off the
// model state a command leaves.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/ModelState.h"
#include "stats/BatchMeans.h"

// The net-stock histogram of a run: the bins from the first to the last that counted a
// period, each with its upper edge (ascending) and its count of periods.
struct NetStockDistribution {
    std::vector<Real> levels;
    std::vector<std::int64_t> counts;
    std::int64_t Recorded() const;  // the periods the histogram holds
};

// How precise one figure of a run is, by the batch means of the run (sim/FigureBatches.h):
// the 95 % half-width around the figure, and two checks that the batches are long enough
// (stats/BatchMeans.h). Each is absent when the run has too few batches to give it; the
// ratio figure (mean order quantity) has a half-width only.
struct FigurePrecision {
    std::optional<Real> halfWidth;
    std::optional<Real> lag1Autocorrelation;
    std::optional<VonNeumannResult> vonNeumann;
};

// The precision of the six figures of a run and of its fill rate: its whole batches, their
// length in periods; or, for the means of independent replications (core/Replications.h),
// their number and run length, the half-widths then over the replications and without the
// batches' checks.
struct RunPrecision {
    int batches = 0;
    std::int64_t batchPeriods = 0;
    int replications = 0;  // 0: by batch means
    std::int64_t replicationPeriods = 0;
    FigurePrecision nonStockoutProbability, averageTotalCost, averageHoldingCost,
        averagePenaltyCost, averageOrderCost, meanOrderQuantity;
    FigurePrecision fillRate;  // a ratio, like the mean order quantity: a half-width only
};

// The per-period figures of a long run of one policy.
struct LongRunResult {
    Real nonStockoutProbability = 0;  // share of periods ending with net stock >= 0
    Real averageTotalCost = 0;
    Real averageHoldingCost = 0;
    Real averagePenaltyCost = 0;
    Real averageOrderCost = 0;
    Real meanOrderQuantity = 0;       // NaN when no order was released
    Real fillRate = 0;                // share of demand met from stock on hand (sim/SimulateLongRun.h); NaN without demand
    std::optional<Real> reorderLevel;    // s, for the (s,S) policy
    std::optional<Real> orderUpToLevel;  // S, for the (s,S) policy
    NetStockDistribution distribution;
    std::optional<RunPrecision> precision;  // when the run kept its batches (RunHooks::batches)
};

// One long run that an optimization evaluated.
struct Evaluation {
    Real safetyStock = 0, spread = 0, totalCost = 0;
    Real fillRate = 0;  // NaN when the run had no demand
};

// Optimize: the safety stock found (for (s,S) net of the expected undershoot of s), its
// run, and every run evaluated on the way, in order.
struct OptimizedRun {
    Real safetyStock = 0;
    LongRunResult result;
    std::vector<Evaluation> evaluations;
};

// The spread search: the chosen spread S-s, its fractile safety stock (the one its run was
// made with), its run, and the safety stock Optimize would report for that run (for (s,S)
// net of the expected undershoot).
struct SearchedSpread {
    Real spread = 0;
    Real safetyStock = 0;
    LongRunResult result;
    Real reportedSafetyStock = 0;
};

// The result of the run the model holds, for its PolicyCode.
LongRunResult LongRunResultOf(const ModelState& m);
NetStockDistribution DistributionOf(const ModelResults& m);
Evaluation EvaluationOf(const ModelState& m);
