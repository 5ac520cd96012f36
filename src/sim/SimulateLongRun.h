#pragma once
// The long-run rolling-horizon simulation of the policy named by PolicyCode.
//
// Each period the policy plans over the next Horizon periods from the pattern, releases
// the first order of its plan (due in LeadTime periods), receives what arrives, takes a
// demand drawn as the model's DemandSource says (DemandDraws.h), charges costs and records the end-of-period net stock in
// the histogram. At the end the policy's six result entries hold per-period figures;
// MeanOrderQty is a quiet NaN when no order was released (the mean is undefined).
//
// The fill rate (FillRate) is the share of the demand met from stock on hand in its period:
// with I_t the net stock after period t's arrival and before its demand D_t,
//   FillRate = sum_t min(D_t+, I_t+) / sum_t D_t+   over t = 1..RunLength, x+ = max(x, 0),
// evaluated as (sum_t D_t+ - sum_t U_t) / sum_t D_t+ with U_t = D_t+ - min(D_t+, I_t+) the
// part not met (0 in every period that ends with stock >= 0),
// from period 1 on as every other figure; a quiet NaN when the run had no demand. Stock that
// arrives goes to the backorders first, as the net stock says; a negative demand (from a
// negative pattern value) is no demand to meet.
//
// Demand the stock cannot meet (Unmet) is backordered, or lost. Lost, in period t: the
// order due arrives, the demand takes what is on hand, the rest, D_t+ - min(D_t+, I_t+), is
// lost and charged p per unit once; the stock left is max(I_t - D_t, 0), charged h per unit;
// a stockout is a period that lost any demand. The rules' projection over the lead time, and
// the planned stock after each period of the horizon, stop at 0 the same way; the (s,S)
// position is the stock on hand plus what is on order, as always.
//
// The caller sets every input, NetStock[code] to the starting net stock and the six
// result entries to 0. Bounds are checked first (RangeError); a floating-point fault
// raises ArithmeticError. With a progress object the run reports every kPeriodsPerReport
// periods and ends with CommandCancelled when asked to stop; with a run journal it keeps
// its writes there, or takes them from there instead of simulating (RunHooks.h). With a
// demand sequence it takes its demand from there, or keeps what it draws there
// (DemandSequence.h); drawing ahead, a second thread draws with it (DemandAhead.h). Either
// way the model comes out as drawing every period on the run's thread leaves it.

#include "model/ModelState.h"
#include "sim/RunHooks.h"

// Factors of the histogram span: the bounds lie `span` mean demands (or lead-time
// deviations) around the safety stock, unless `upperSwitch` mean demands do not
// exceed the EOQ, in which case the upper bound is two EOQs above it.
struct HistogramSpan {
    Real span;
    Real upperSwitch;
};
inline constexpr HistogramSpan kNormalSpan{12, 6};
inline constexpr HistogramSpan kNarrowSpan{6, 3};

void SimulateLongRun(ModelState& m, const RunHooks& hooks = {},
                     const HistogramSpan& histogram = kNormalSpan);

// Where s lies when the spread S-s is 0: where any other spread puts it, or one mean
// demand higher (the window's Run).
enum class ZeroSpread { AsAnyOther, RaisedByMeanDemand };

// The order levels from the safety stock: s = L MeanDemand + SafetyStock (ReorderLevelOf),
// S = s + OrderSpread.
void SetOrderLevels(ModelState& m, ZeroSpread zeroSpread = ZeroSpread::AsAnyOther);

// A run of the policy from its safety stock: the order levels, the policy's starting net
// stock, its six result entries cleared, then SimulateLongRun.
void RunAtSafetyStock(ModelState& m, const RunHooks& hooks = {},
                      ZeroSpread zeroSpread = ZeroSpread::AsAnyOther,
                      const HistogramSpan& histogram = kNormalSpan);

// Lays BinCount histogram levels evenly from HistogramLower to HistogramUpper and
// zeroes their counts, as every run does once it has set the bounds.
void LayHistogramLevels(ModelResults& m);

// One period's planning input for a lot-sizing rule: projects the policy's net stock over
// the lead time with the orders in the pipeline (forecast[1..T], pipeline[0..L-1]), then
// turns the forecasts of periods L+1..T into NetRequirements[1..T-L] that keep the
// projected stock at the safety stock.
void ProjectNetRequirements(ModelState& m, const Real* forecast, const Real* pipeline);
