#pragma once
// Wagner-Whitin by literal enumeration: for each start period, from the last to the
// first, every plan that orders in it just enough up to some later period, completed by
// the best plan already found for the period after; costs summed over the whole plan
// from the start period. Cubic in n; it defines the rule's choice among equal costs and
// serves windows with negative requirements. It keeps nothing from one call to the next:
// the oracle of the quadratic rule (WagnerWhitinWindow.h).

#include "model/ModelTypes.h"

void LotSizeWagnerWhitinByEnumeration(int n, const PlanArray& requirements, PlanArray& orders,
                                      Real A, Real h, Real& orderCost, Real& holdingCost,
                                      Real& totalCost);
