#pragma once
// The cost-optimal safety stock: the shift that makes the share of periods ending with
// non-negative net stock equal to the critical ratio p/(p+h).

#include "model/ModelState.h"
#include "sim/RunHooks.h"

// Reads the histogram of a run (n bins, levels ascending) and sets result to minus its
// lower-tail quantile at 1 - ratio, interpolated linearly between the bracketing
// (cumulative share, level) points. A quantile at or below the first cumulative share
// gives -level[1]; one that no share reaches gives -level[n]. The histogram is not
// changed; on a fault (no counted period) result keeps its value.
void FractileSafetyStock(int n, const HistogramArray& level, const HistogramArray& count,
                         Real ratio, Real& result);

// Two runs of the policy named by PolicyCode: one at safety stock 0 to fill the
// histogram, then one at the fractile safety stock. Leaves SafetyStock, the (s,S)
// levels, the policy's net stock, results and the histogram as the second run left them.
// Both runs are handed `hooks`; when these name no demand sequence, the runs share one of
// the evaluation's own (the second draws nothing). The fractile is that of a backordering
// net stock: under lost sales (Unmet) it refuses (RefuseLostSales) before anything runs.
void FractileEvaluation(ModelState& m, const RunHooks& hooks = {});
inline constexpr const char* kFractileNeedsBackorders =
    "The fractile safety stock is that of backorders: lost sales (unmet = lost) can be run, not optimized";

// Throws std::invalid_argument(kFractileNeedsBackorders) when `unmet` is lost sales: what a
// command made of fractile evaluations calls before it starts.
void RefuseLostSales(UnmetDemand unmet);
