/*
 * Computes economic order spreads and finite-horizon plans without simulating demand. Requirements
 * are copied into the model's arrays, a lot-sizing rule or the reorder-point loop fills the orders
 * and the three costs, and the plan is then read back period by period. The value calls build a
 * model of their own and pass it to the functions that work on a caller's model.
 */
#include "core/Deterministic.h"

#include <cmath>
#include <limits>
#include <memory>

#include "lotsizing/LotSizingRule.h"
#include "model/ArithmeticError.h"
#include "model/Bounds.h"
#include "model/InventoryFormulas.h"

namespace {

int Periods(const Instance& instance)
{
    // Capped before the cast: a size beyond the int range could otherwise wrap and reach the check
    // as a small horizon.
    const std::size_t t = std::min<std::size_t>(instance.requirements.size(), std::numeric_limits<int>::max());
    CheckHorizon(static_cast<int>(t));
    return static_cast<int>(t);
}

// The reorder-point plan of a deterministic instance: whenever the stock after a
// period's requirement would be at or below s, order up to S.
void PlanReorderPoint(ModelState& m, int T)
{
    const Real s = m.ReorderLevel;
    const Real S = m.OrderSpread;
    m.PlanOrderCost = 0;
    m.PlanHoldingCost = 0;
    m.PlanTotalCost = 0;
    Real stock = 0;
    for (int t = 1; t <= T; ++t) {
        if (stock - m.NetRequirements[t] <= s) {
            // The order covers the requirement as well, so the period ends at S. With s = 0, S =
            // 100 and requirements 60 and 50, period 1 orders 160 and ends at 100; period 2 would
            // fall to 50, above s, and orders nothing.
            m.PlannedOrders[t] = S - (stock - m.NetRequirements[t]);
            m.PlanOrderCost = m.PlanOrderCost + m.OrderCost;
        } else {
            m.PlannedOrders[t] = 0;
        }
        stock = stock + m.PlannedOrders[t] - m.NetRequirements[t];
        m.PlanHoldingCost = m.PlanHoldingCost + m.HoldingCost * stock;
    }
    m.PlanTotalCost = m.PlanHoldingCost + m.PlanOrderCost;
}

}  // namespace

void EoqOn(ModelState& m, const Scenario& s)
{
    const FaultScope faults;
    // Clipped to one above the limit, so a longer pattern is still refused and its size cannot
    // overflow the int.
    CheckPatternLength(static_cast<int>(std::min<std::size_t>(s.pattern.size(), kMaxPatternLength + 1)));
    m.OrderCost = s.orderCost;
    m.HoldingCost = s.holdingCost;
    LoadPattern(m, s.pattern);
    m.OrderSpread = EconomicSpread(m);
    // OrderSpread is already set when this throws, while TimeSpread keeps its earlier value.
    if (m.MeanDemand == 0)
        throw RangeError("The mean demand is 0: the spread S-s has no length in periods of mean demand");
    const Real timeSpread = m.OrderSpread / m.MeanDemand;
    faults.Check(timeSpread);
    m.TimeSpread = timeSpread;
}

EconomicSpreads Eoq(const Scenario& s)
{
    const auto m = std::make_unique<ModelState>();
    EoqOn(*m, s);
    return {m->OrderSpread, m->TimeSpread};
}

Real InstanceEoqCost(const Instance& instance)
{
    const FaultScope faults;
    const int T = Periods(instance);
    const Real mean = PatternMeanOf(instance.requirements.data(), T);
    // 2 A D h has the sign of 2 A D / h; h = 0 gives 0 here, with nothing to divide.
    if (instance.holdingCost != 0)
        CheckEconomicOrderQuantity(instance.orderCost, mean, instance.holdingCost);
    // For A = 100, a mean of 50, h = 1 and T = 12 the root is 100 per period, so the result is
    // 1200.
    const Real eoqCost = std::sqrt(2 * instance.orderCost * mean * instance.holdingCost) * T;
    faults.Check(eoqCost);
    return eoqCost;
}

void RunInstanceOn(ModelState& m, const Instance& instance)
{
    const FaultScope faults;
    const int T = Periods(instance);
    m.OrderCost = instance.orderCost;
    m.HoldingCost = instance.holdingCost;
    m.OrderSpread = instance.spread;
    m.Horizon = T;
    m.PlanningPeriods = T;
    m.ReorderLevel = 0;
    m.OrderUpToLevel = m.ReorderLevel + m.OrderSpread;
    // The model's arrays count periods from 1, the instance's vector from 0.
    for (int t = 1; t <= T; ++t)
        m.NetRequirements[t] = instance.requirements[static_cast<std::size_t>(t - 1)];
    // A policy without a lot-sizing rule gives a null rule and falls through to the reorder-point
    // plan, which reads the two levels set above.
    if (const LotSizingRule rule = RuleOf(instance.policy)) {
        RuleWorkspace workspace;
        rule(workspace, T, m.NetRequirements, m.PlannedOrders, m.OrderCost, m.HoldingCost,
             m.PlanOrderCost, m.PlanHoldingCost, m.PlanTotalCost);
    } else {
        PlanReorderPoint(m, T);
    }
    faults.Check(m.PlanTotalCost);
}

// Rebuilds the stock from orders and requirements, starting at 0, so each period's end stock is
// the next one's start stock. The plan's eoqCost stays 0 here; RunInstance fills it.
InstancePlan InstancePlanOf(const EngineWork& m)
{
    InstancePlan plan;
    Real stock = 0;
    for (int t = 1; t <= m.PlanningPeriods; ++t) {
        plan.requirements.push_back(m.NetRequirements[t]);
        plan.orders.push_back(m.PlannedOrders[t]);
        plan.startStock.push_back(stock);
        stock = stock + m.PlannedOrders[t] - m.NetRequirements[t];
        plan.endStock.push_back(stock);
    }
    plan.orderCost = m.PlanOrderCost;
    plan.holdingCost = m.PlanHoldingCost;
    plan.totalCost = m.PlanTotalCost;
    return plan;
}

InstancePlan RunInstance(const Instance& instance)
{
    // Computed before planning, so an instance this refuses throws before a model is allocated.
    const Real eoqCost = InstanceEoqCost(instance);
    const auto m = std::make_unique<ModelState>();
    RunInstanceOn(*m, instance);
    InstancePlan plan = InstancePlanOf(*m);
    plan.eoqCost = eoqCost;
    return plan;
}
