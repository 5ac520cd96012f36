#pragma once
// The smallest safety stock whose long run meets a fill-rate target (the share of demand met
// from stock on hand, sim/SimulateLongRun.h), instead of the cost-optimal one.
//
// The safety stocks searched lie on a grid of kFillRateGridSteps to a unit (0.01 units), each
// k / kFillRateGridSteps, the number a field typed with two decimals reads. From safety stock
// 0 the search steps by the scale of a safety stock (sigma sqrt(L + 1), LeadTimeScale), up
// when the fill rate there misses the target and down when it meets it, doubling the step
// until the target is crossed, at most kMaxBracketDoublings times; then bisection of that
// bracket down to one grid step. It ends, whatever the runs give, with a safety stock whose
// run meets the target one grid step above a safety stock whose run misses it (beyond 2^64
// grid steps from 0, as near as long doubles tell whole numbers apart).
//
// Under lost sales (UnmetDemand::Lost) the search keeps to safety stocks of 0 and above: the
// stock stops at 0, so a lower one is never kept, and there the fill rate falls and rises
// again with it. When safety stock 0 meets the target, it is the one found.
//
// That crossing is the smallest one because every run takes the same demand (one demand
// sequence, common random numbers) and, under backorders, a policy's plans depend on its net
// stock only relative to its safety stock: raising the safety stock by d raises the net stock of
// every period by d, so the stock met from hand, min(D+, I+), never falls. Where a rule's costs
// tie, the rounding of the net stock decides the tie, so over steps of a few grid points the fill
// rate may ripple; tests/core/FillRateTargetTest.cpp checks that it rises over whole units for
// every policy, under backorders and lost sales.

#include <cstdint>

#include "model/ModelState.h"
#include "sim/RunHooks.h"
#include "sim/SimulateLongRun.h"

inline constexpr std::int64_t kFillRateGridSteps = 100;  // grid steps to a unit: 0.01 units
inline constexpr int kMaxBracketDoublings = 40;

// sigma sqrt(L + 1), the standard deviation of the demand over the lead time and a period;
// the mean demand when sigma is 0.
Real LeadTimeScale(const ModelState& m);

// A fill-rate target in (0, 1]; RangeError otherwise.
void CheckFillRateTarget(Real target);

// Runs the policy named by PolicyCode at safety stocks as described above, each run given
// `hooks` (with a demand sequence of the search's own when they name none) and
// `zeroSpread`. Leaves SafetyStock at the safety stock found and the model as its run left
// it. Errors: RangeError for the target (before any run); std::runtime_error when the runs
// have no demand (no fill rate) or no bracket of kMaxBracketDoublings doublings crosses the
// target; ArithmeticError, CommandCancelled as the runs raise them.
void FillRateSafetyStock(ModelState& m, Real target, const RunHooks& hooks = {},
                         ZeroSpread zeroSpread = ZeroSpread::AsAnyOther);
