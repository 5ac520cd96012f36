#pragma once
// The long run as written: the forecast window rebuilt every period with a remainder, the
// net stock projected element by element, the rule's literal form (the heuristics as first
// written, the Wagner-Whitin enumeration) called in full every period, the histogram
// scanned level by level. The engine must leave the model exactly as this does.

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/ModelState.h"
#include "tests/lotsizing/LiteralRules.h"
#include "stats/DemandDraws.h"
#include "stats/RandomStreams.h"

inline void LiteralLongRun(ModelState& m)
{
    const int c = m.PolicyCode, N = m.PatternLength, T = m.Horizon, L = m.LeadTime;
    const bool lost = m.Unmet == UnmetDemand::Lost;  // lost sales: no stock below 0
    const Real A = m.OrderCost, h = m.HoldingCost, p = m.PenaltyCost;
    InitStreams(m.RandomStreams, 2);
    m.PlanningPeriods = T;
    for (int j = 0; j <= L; ++j)
        m.Pipeline[c][j] = 0;
    m.BinCount = 1501;
    m.MeanOrderQty[c] = 0;
    int orderCounter = 0;
    Real unmet = 0, demanded = 0;
    const Real eoq = std::sqrt(2 * A * m.MeanDemand / h);
    m.HistogramUpper = 6 * m.MeanDemand > eoq ? m.SafetyStock + 12 * m.MeanDemand
                                              : m.SafetyStock + 2 * eoq;
    const Real root = std::sqrt(static_cast<Real>(L + 1));
    m.HistogramLower = m.MeanDemand > root * m.ForecastErrorSD
                           ? m.SafetyStock - 12 * m.MeanDemand
                           : m.SafetyStock - 12 * root * m.ForecastErrorSD;
    for (int i = 1; i <= m.BinCount; ++i) {
        m.NetStockLevels[i] =
            (i - 1) * (m.HistogramUpper - m.HistogramLower) / (m.BinCount - 1) + m.HistogramLower;
        m.NetStockCounts[i] = 0;
    }

    Real forecast[kMaxHorizon + 1];
    DemandDraws draws(m.Demand);
    for (int t = 1; t <= m.RunLength; ++t) {
        for (int k = 1; k <= T; ++k)
            forecast[k] = m.DemandPattern[(t + k - 1) % N];
        m.PeriodDemand = draws.Next(m.RandomStreams[1], m.DemandPattern[t % N], m.ForecastErrorSD);
        if (c == kPolicySs) {
            Real position = m.NetStock[c];
            for (int j = 0; j < L; ++j)
                position = position + m.Pipeline[c][j];
            m.ProjectedStock[0] = position;
            m.PlannedOrders[1] = m.ReorderLevel > position ? m.OrderUpToLevel - position : 0;
        } else {
            m.ProjectedStock[0] = m.NetStock[c];
            for (int k = 1; k <= L; ++k) {
                m.ProjectedStock[k] = (m.ProjectedStock[k - 1] + m.Pipeline[c][k - 1]) - forecast[k];
                if (lost && m.ProjectedStock[k] < 0)
                    m.ProjectedStock[k] = 0;
            }
            for (int k = L + 1; k <= m.PlanningPeriods; ++k) {
                m.ProjectedStock[k] = m.ProjectedStock[k - 1] - forecast[k];
                if (m.SafetyStock > m.ProjectedStock[k]) {
                    m.NetRequirements[k - L] = m.SafetyStock - m.ProjectedStock[k];
                    m.ProjectedStock[k] = m.SafetyStock;
                } else {
                    m.NetRequirements[k - L] = 0;
                }
                if (lost && m.ProjectedStock[k] < 0)
                    m.ProjectedStock[k] = 0;
            }
            LiteralRuleOf(c)(m.PlanningPeriods - L, m.NetRequirements, m.PlannedOrders, A, h,
                             m.PlanOrderCost, m.PlanHoldingCost, m.PlanTotalCost);
        }
        m.Pipeline[c][L] = m.PlannedOrders[1];
        const Real available = m.NetStock[c] + m.Pipeline[c][0];
        const Real wanted = std::max(m.PeriodDemand, Real{0});  // a negative demand asks for nothing
        const Real metNow = std::min(wanted, std::max(available, Real{0}));
        unmet += wanted - metNow;
        demanded += wanted;
        m.NetStock[c] = available - m.PeriodDemand;
        if (lost && m.NetStock[c] < 0)
            m.NetStock[c] = 0;
        for (int j = 1; j <= L; ++j)
            m.Pipeline[c][j - 1] = m.Pipeline[c][j];
        const Real x = m.NetStock[c];
        if (lost) {
            // The stock left is held; what was not met is lost, charged once.
            m.AvgHoldingCost[c] += h * x;
            if (wanted - metNow > 0) {
                m.NonStockoutProb[c] += 1;
                m.AvgPenaltyCost[c] += p * (wanted - metNow);
            }
        } else if (x >= 0) {
            m.AvgHoldingCost[c] += h * x;
        } else {
            m.NonStockoutProb[c] += 1;
            m.AvgPenaltyCost[c] -= p * x;
        }
        if (m.PlannedOrders[1] > 0) {
            m.AvgOrderCost[c] += A;
            m.MeanOrderQty[c] += m.PlannedOrders[1];
            ++orderCounter;
        }
        for (int i = 1; i <= m.BinCount; ++i)
            if (x <= m.NetStockLevels[i]) {
                if (i > 1 || x >= m.NetStockLevels[1])
                    m.NetStockCounts[i] += 1;
                break;
            }
    }
    // End of the run: the three cost sums become per-period averages and the total their
    // sum (holding plus order, then penalty); the stockout count becomes the share of
    // periods without stockout; the ordered quantity a mean per order, undefined (NaN)
    // when nothing was ordered.
    const Real periods = m.RunLength;
    for (PerPolicy* average : {&m.AvgHoldingCost, &m.AvgPenaltyCost, &m.AvgOrderCost})
        (*average)[c] = (*average)[c] / periods;
    m.AvgTotalCost[c] = m.AvgHoldingCost[c] + m.AvgOrderCost[c] + m.AvgPenaltyCost[c];
    const Real stockouts = m.NonStockoutProb[c];
    m.NonStockoutProb[c] = 1 - stockouts / periods;
    const Real ordered = m.MeanOrderQty[c];
    m.MeanOrderQty[c] = orderCounter == 0 ? std::numeric_limits<Real>::quiet_NaN()
                                          : ordered / orderCounter;
    // The fill rate: the demand met from the stock available before it (all demand but what
    // was not met), over all demand.
    m.FillRate[c] = demanded == 0 ? std::numeric_limits<Real>::quiet_NaN() : (demanded - unmet) / demanded;
}
