#pragma once
// What the typed core's commands give back, as plain values, and how each is read off the
// model state a command leaves.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/ModelState.h"

// The net-stock histogram of a run: the bins from the first to the last that counted a
// period, each with its upper edge (ascending) and its count of periods.
struct NetStockDistribution {
    std::vector<Real> levels;
    std::vector<std::int64_t> counts;
    std::int64_t Recorded() const;  // the periods the histogram holds
};

// The per-period figures of a long run of one policy.
struct LongRunResult {
    Real nonStockoutProbability = 0;  // share of periods ending with net stock >= 0
    Real averageTotalCost = 0;
    Real averageHoldingCost = 0;
    Real averagePenaltyCost = 0;
    Real averageOrderCost = 0;
    Real meanOrderQuantity = 0;       // NaN when no order was released
    std::optional<Real> reorderLevel;    // s, for the (s,S) policy
    std::optional<Real> orderUpToLevel;  // S, for the (s,S) policy
    NetStockDistribution distribution;
};

// One long run that an optimization evaluated.
struct Evaluation {
    Real safetyStock = 0, spread = 0, totalCost = 0;
};

// Optimize: the safety stock found (for (s,S) net of the expected undershoot of s), its
// run, and every run evaluated on the way, in order.
struct OptimizedRun {
    Real safetyStock = 0;
    LongRunResult result;
    std::vector<Evaluation> evaluations;
};

// The spread search: the chosen spread S-s, its fractile safety stock and its run.
struct SearchedSpread {
    Real spread = 0;
    Real safetyStock = 0;
    LongRunResult result;
};

// The result of the run the model holds, for its PolicyCode.
LongRunResult LongRunResultOf(const ModelState& m);
NetStockDistribution DistributionOf(const ModelResults& m);
Evaluation EvaluationOf(const ModelState& m);
