#pragma once
// Every rule plans nothing for a window of fewer than one period.

#include "model/ModelTypes.h"

// True, with the three costs set to 0, when n < 1.
inline bool PlansNothing(int n, Real& orderCost, Real& holdingCost, Real& totalCost)
{
    if (n >= 1)
        return false;
    orderCost = 0;
    holdingCost = 0;
    totalCost = 0;
    return true;
}
