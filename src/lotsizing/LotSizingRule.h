#pragma once
// The lot-sizing rules. All share one call form: the caller's workspace, window length n,
// the requirements [1..n] (read only; each rule works on its own copy), the planned orders
// [1..n] (every entry 1..n written, the rest left alone), A and h by value, and the plan's
// order, holding and total cost.
//
// Cost model: A for each period with a positive order quantity; h per unit of stock held
// at the end of a period. With n < 1 a rule plans nothing and returns zero costs.
//
// The workspace (RuleWorkspace.h) holds what a rule keeps from one window to the next;
// no plan depends on it, only how fast it is found.

#include "lotsizing/RuleWorkspace.h"
#include "model/ModelTypes.h"

using LotSizingRule = void (*)(RuleWorkspace& workspace, int n, const PlanArray& requirements,
                               PlanArray& orders, Real A, Real h, Real& orderCost,
                               Real& holdingCost, Real& totalCost);

// The four heuristics: the next lot covers the k periods (k = 1..rem) with the first
// smallest criterion, C(k) = W[1]+..+W[k] its quantity and H(k) = sum of ((j-1)*W[j])*h.
//   EOQ rule:              |C(k) - EOQ|, EOQ = sqrt(2*A*D/n/h), D the window's sum;
//                          with h = 0 the EOQ is unbounded and the longest lot is taken
//   Silver-Meal:           (A + H(k)) / k
//   Least Unit Cost:       (A + H(k)) / C(k)                     (C(k) = 0 ranks as +inf)
//   Part-Period Balancing: |A - H(k)|
void LotSizeEOQ(RuleWorkspace& workspace, int n, const PlanArray& requirements, PlanArray& orders,
                Real A, Real h, Real& orderCost, Real& holdingCost, Real& totalCost);
void LotSizeSilverMeal(RuleWorkspace& workspace, int n, const PlanArray& requirements,
                       PlanArray& orders, Real A, Real h, Real& orderCost, Real& holdingCost,
                       Real& totalCost);
void LotSizeLeastUnitCost(RuleWorkspace& workspace, int n, const PlanArray& requirements,
                          PlanArray& orders, Real A, Real h, Real& orderCost, Real& holdingCost,
                          Real& totalCost);
void LotSizePartPeriod(RuleWorkspace& workspace, int n, const PlanArray& requirements,
                       PlanArray& orders, Real A, Real h, Real& orderCost, Real& holdingCost,
                       Real& totalCost);

// Wagner-Whitin: the plan that the backward enumeration (WagnerWhitinEnumeration.h)
// chooses; among plans of equal cost the one whose first lot covers the fewest periods.
void LotSizeWagnerWhitin(RuleWorkspace& workspace, int n, const PlanArray& requirements,
                         PlanArray& orders, Real A, Real h, Real& orderCost, Real& holdingCost,
                         Real& totalCost);

// The rule of a policy code (0, 1, 2, 4, 5); nullptr for the (s,S) code 3.
LotSizingRule RuleOf(int policyCode);

// The same rule for a caller that releases the first order and discards the rest of the
// plan (the engine, in every period but the last): orders[1] comes out bit for bit as the
// full rule writes it, while orders[2..n] and the three costs are left as they were. A
// window whose skipped part could raise a floating-point fault (see FaultFreeWindow.h) is
// planned in full, so that faults are raised exactly as the full rule raises them. The
// full and the first-order form of a rule may share one workspace.
LotSizingRule FirstOrderRuleOf(int policyCode);
