/*
 * Copies the figures of the run a model state holds into plain results that no longer depend on
 * the model. The per-policy arrays are read at the model's current PolicyCode, so call these
 * before the next run changes it.
 */
#include "core/Results.h"

#include <numeric>

std::int64_t NetStockDistribution::Recorded() const
{
    return std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
}

NetStockDistribution DistributionOf(const ModelResults& m)
{
    NetStockDistribution d;
    // Bins are numbered from 1 to BinCount. If none counted a period, `first` ends past `last` and
    // the distribution is empty; zero bins between counted ones are kept.
    int first = 1, last = m.BinCount;
    while (first <= last && m.NetStockCounts[first] == 0)
        ++first;
    while (last >= first && m.NetStockCounts[last] == 0)
        --last;
    for (int b = first; b <= last; ++b) {
        d.levels.push_back(m.NetStockLevels[b]);
        d.counts.push_back(static_cast<std::int64_t>(m.NetStockCounts[b]));
    }
    return d;
}

LongRunResult LongRunResultOf(const ModelState& m)
{
    const int c = m.PolicyCode;
    LongRunResult r;
    r.nonStockoutProbability = m.NonStockoutProb[c];
    r.averageTotalCost = m.AvgTotalCost[c];
    r.averageHoldingCost = m.AvgHoldingCost[c];
    r.averagePenaltyCost = m.AvgPenaltyCost[c];
    r.averageOrderCost = m.AvgOrderCost[c];
    r.meanOrderQuantity = m.MeanOrderQty[c];
    r.fillRate = m.FillRate[c];
    // Other policies leave both levels absent.
    if (c == kPolicySs) {
        r.reorderLevel = m.ReorderLevel;
        r.orderUpToLevel = m.OrderUpToLevel;
    }
    r.distribution = DistributionOf(m);
    return r;
}

Evaluation EvaluationOf(const ModelState& m)
{
    return {m.SafetyStock, m.OrderSpread, m.AvgTotalCost[m.PolicyCode], m.FillRate[m.PolicyCode]};
}
