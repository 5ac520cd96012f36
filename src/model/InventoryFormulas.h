#pragma once
// The inventory formulas more than one command uses, each written once in the order the
// figures were recorded with (the order of evaluation decides the last bits). Faults are
// the caller's to check.

#include <cmath>

#include "model/ModelTypes.h"

// The economic order quantity sqrt(2 A D / h), the spread S - s the commands start from.
inline Real EconomicOrderQuantity(Real orderCost, Real meanDemand, Real holdingCost)
{
    return std::sqrt(2 * orderCost * meanDemand / holdingCost);
}

// The mean of a pattern's n values, each divided by n before it is added.
inline Real PatternMeanOf(const Real* values, int n)
{
    Real mean = 0;
    for (int i = 0; i < n; ++i)
        mean = mean + values[i] / n;
    return mean;
}

// The reorder level s: the mean demand over the lead time, and the safety stock above it.
inline Real ReorderLevelOf(int leadTime, Real meanDemand, Real safetyStock)
{
    return leadTime * meanDemand + safetyStock;
}
