/*
 * Gets the safety stock from two runs: the first, at safety stock 0, fills the net stock
 * histogram, and the negated quantile at 1 - ratio becomes the safety stock of the second.
 */
#include "optim/Fractile.h"

#include <stdexcept>

#include "model/ArithmeticError.h"
#include "sim/DemandSequence.h"
#include "sim/SimulateLongRun.h"

void FractileSafetyStock(int n, const HistogramArray& level, const HistogramArray& count,
                         Real ratio, Real& result)
{
    Real total = 0;
    for (int i = 1; i <= n; ++i)
        total = total + count[i];
    const Real target = 1 - ratio;

    // Walk the cumulative shares up to the first one that reaches the target.
    Real previous = 0;
    Real cumulative = count[1] / total;
    int i = 1;
    while (cumulative < target && i < n) {
        previous = cumulative;
        ++i;
        cumulative = cumulative + count[i] / total;
    }
    CheckFloatingPoint(cumulative, target);

    Real q;
    // With levels -10, 0, 10, counts 2, 3, 5 and ratio 0.7 the target is 0.3: the walk stops at i
    // = 2 with shares 0.2 and 0.5, so q = -10 + 0.1 / 0.3 * 10 = -6.67 and the result is 6.67.
    if (i == 1 || cumulative < target)
        q = level[i];
    else
        q = level[i - 1] + (target - previous) / (cumulative - previous) * (level[i] - level[i - 1]);
    CheckFloatingPoint(q);
    result = -q;
}

void RefuseLostSales(UnmetDemand unmet)
{
    if (unmet == UnmetDemand::Lost)
        throw std::invalid_argument(kFractileNeedsBackorders);
}

void FractileEvaluation(ModelState& m, const RunHooks& hooks)
{
    RefuseLostSales(m.Unmet);
    // The two runs differ only in the safety stock: the second takes the first's demand.
    DemandSequence own;
    const RunHooks runs = SharingDemand(hooks, own);
    m.SafetyStock = 0;
    RunAtSafetyStock(m, runs);
    const Real ratio = m.PenaltyCost / (m.PenaltyCost + m.HoldingCost);
    CheckFloatingPoint(ratio);
    FractileSafetyStock(m.BinCount, m.NetStockLevels, m.NetStockCounts, ratio, m.SafetyStock);
    RunAtSafetyStock(m, runs);
}
