#pragma once
// The deterministic commands of the typed core: the economic spread of a scenario (EOQ)
// and the plan of one lot-sizing rule on given requirements (Run instance). Both come as a
// value call and, for the window, on a model state the caller owns (core/LongRun.h says
// how the two forms differ). Errors: RangeError, ArithmeticError.

#include <array>
#include <string_view>
#include <vector>

#include "model/Scenario.h"

// EOQ: the spread S-s = sqrt(2 A D / h) of the scenario's costs and pattern (D its mean),
// and the same in periods of mean demand.
struct EconomicSpreads {
    Real spread = 0;
    Real timeSpread = 0;
};
// Sets OrderCost, HoldingCost, the pattern and MeanDemand, then OrderSpread and TimeSpread.
void EoqOn(ModelState& m, const Scenario& s);
EconomicSpreads Eoq(const Scenario& s);

// The instance grid's rows as the window labels them: the periods, the requirements, then the
// plan (the order, the start and the end inventory of each period).
inline constexpr std::array<std::string_view, 5> kInstanceRowLabels = {"t", "Requirements", "Order qty",
                                                                       "Start inv", "End Inv"};

// A deterministic instance: T = requirements.size() periods.
struct Instance {
    std::vector<Real> requirements;
    Real orderCost = 0;
    Real holdingCost = 0;
    int policy = kPolicyWagnerWhitin;  // its lot-sizing rule; a code without one ((s,S)): the
                                       // reorder-point plan
    Real spread = 0;                   // the reorder-point plan orders up to S = spread (s = 0)
};

struct InstancePlan {
    std::vector<Real> requirements, orders, startStock, endStock;  // per period
    Real orderCost = 0, holdingCost = 0, totalCost = 0;
    Real eoqCost = 0;  // InstanceEoqCost
};

// What T periods of ordering the EOQ would cost: sqrt(2 A D h) T, D the mean requirement.
Real InstanceEoqCost(const Instance& instance);
// Sets the instance into the model (Horizon, PlanningPeriods, NetRequirements, the levels
// s = 0 and S) and plans it into PlannedOrders and the three plan costs.
void RunInstanceOn(ModelState& m, const Instance& instance);
InstancePlan RunInstance(const Instance& instance);
// The plan the model holds for its PlanningPeriods.
InstancePlan InstancePlanOf(const EngineWork& m);
