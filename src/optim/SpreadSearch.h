#pragma once
// The search for the cost-optimal spread S-s of the (s,S) policy.

#include <functional>

#include "model/ModelState.h"
#include "sim/RunHooks.h"

// Long-run total cost per period of the (s,S) policy at spread x, each at its fractile
// safety stock. Leaves PolicyCode 3, OrderSpread x and that evaluation in the model.
Real SpreadCost(ModelState& m, Real x, const RunHooks& hooks = {});

// Searches [a, b] for the point of least `cost`: widens the bracket while the cost falls
// towards an end (the lower end times 0.95, the upper times 1.05, at most kMaxWideningSteps
// steps each way), then halves it until it is at most one unit wide, or until a halving pass
// leaves it exactly as it was (points whose neighbouring numbers lie more than a unit apart).
// Returns the bracket's midpoint.
Real SearchBracket(Real a, Real b, const std::function<Real(Real)>& cost);

// The search for the spread of least SpreadCost in [a, b] (SearchBracket). The chosen spread
// goes into result and OrderSpread, and is evaluated once more so the model holds its
// results. Every run is handed `hooks`; when these name no demand sequence, all the runs
// share one of the search's own.
void OptimizeSpread(ModelState& m, Real a, Real b, Real& result, const RunHooks& hooks = {});

inline constexpr int kMaxWideningSteps = 100;

// The search for the (s,S) policy from the bracket 0.75 to 1.25 times the economic spread
// (EconomicSpread): leaves PolicyCode 3, the chosen spread in OrderSpread and its evaluation.
void SearchSpreadFromEconomic(ModelState& m, const RunHooks& hooks = {});
