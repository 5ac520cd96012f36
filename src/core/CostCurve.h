#pragma once
// The cost against the safety stock around the fractile value: the curve a user looks at to
// see how flat the optimum is, and how far the fractile value lies from the lowest cost
// simulated.
//
// Optimize's two runs find the fractile safety stock z; then the policy runs at the
// safety stocks z + i step, i = -half..half (z itself among them: its point is Optimize's
// second run, not run again), step = sigma sqrt(L + 1) / half (so the grid spans one standard
// deviation of the demand over the lead time and a period on each side; for sigma = 0, the
// mean demand over half). The safety stocks are the runs' own (s = L D + safety stock, S
// = s + spread, as in Optimize's runs), not the (s,S) figure Optimize reports net of the
// undershoot. Every run takes the same demand (one sequence, common random numbers), so
// the curve is smooth where runs of their own would scatter.

#include <cstddef>
#include <vector>

#include "core/Results.h"
#include "model/Scenario.h"
#include "sim/RunHooks.h"

struct CostCurvePoint {
    Real safetyStock = 0;  // the one its run was made with
    LongRunResult result;  // with the precision of its figures, without the net-stock distribution
    Real reportedSafetyStock = 0;  // as Optimize reports it for that run (ReportedSafetyStock)
};

struct CostCurve {
    Real fractileSafetyStock = 0;
    std::vector<CostCurvePoint> points;  // ascending safety stocks
    std::size_t fractile = 0;            // the index of the fractile value's point
    std::size_t lowest = 0;              // the index of the lowest total cost (the first of equals)
};

inline constexpr int kCurveHalfWidth = 10;  // points each side of the fractile value

// Errors as Optimize's (RangeError before any run, ArithmeticError, CommandCancelled).
CostCurve CostCurveAround(const Scenario& s, const RunHooks& hooks = {}, int half = kCurveHalfWidth);
