/*
 * Clears one policy's results and derives the pattern mean and the economic spread from a model
 * state, using the shared formulas of InventoryFormulas.h.
 */
#include "model/ModelState.h"

#include "model/ArithmeticError.h"
#include "model/Bounds.h"
#include "model/InventoryFormulas.h"

void ClearPolicyResults(ModelResults& m, int code)
{
    m.AvgHoldingCost[code] = 0;
    m.AvgPenaltyCost[code] = 0;
    m.AvgOrderCost[code] = 0;
    m.AvgTotalCost[code] = 0;
    m.NonStockoutProb[code] = 0;
    m.MeanOrderQty[code] = 0;
    m.FillRate[code] = 0;
}

Real PatternMean(const ModelState& m)
{
    return PatternMeanOf(m.DemandPattern, m.PatternLength);
}

Real EconomicSpread(const ModelState& m)
{
    // The inputs are checked before the division and the root; A = 100, mean demand 100 and h = 1
    // give sqrt(20000), about 141.42.
    CheckEconomicOrderQuantity(m.OrderCost, m.MeanDemand, m.HoldingCost);
    const Real spread = EconomicOrderQuantity(m.OrderCost, m.MeanDemand, m.HoldingCost);
    CheckFloatingPoint(spread);
    return spread;
}
