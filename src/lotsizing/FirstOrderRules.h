#pragma once
// The first-order forms of the rules, behind FirstOrderRuleOf.

#include "lotsizing/LotSizingRule.h"

// Of the four heuristics' policy codes; nullptr for any other.
LotSizingRule FirstOrderHeuristic(int policyCode);

void FirstOrderWagnerWhitin(RuleWorkspace& workspace, int n, const PlanArray& requirements,
                            PlanArray& orders, Real A, Real h, Real& orderCost,
                            Real& holdingCost, Real& totalCost);
