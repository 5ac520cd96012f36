/*
 * Simulates RunLength periods of stock under one policy and turns the totals into averages, a
 * service level and a net stock histogram. Each period draws its demand, plans from the forecasts
 * and the orders under way, releases the first planned order into the pipeline, then receives,
 * serves demand and books costs. The plan never sees the drawn demand, only the pattern's means. A
 * journal on the calling thread can supply the whole result in place of the simulation, or keep a
 * copy once the figures are final.
 */
#include "sim/SimulateLongRun.h"

#include <cmath>
#include <limits>

#include "lotsizing/LotSizingRule.h"
#include "model/ArithmeticError.h"
#include "model/Bounds.h"
#include "sim/RunJournal.h"
#include "stats/GammaVariate.h"
#include "stats/NetStockHistogram.h"
#include "stats/RandomStreams.h"

namespace {

// Sets the histogram's range around the safety stock and spaces its levels evenly. BinCount must
// already be set and be at least 2, because the spacing divides by BinCount - 1.
void LayHistogram(ModelState& m, const HistogramSpan& histogram)
{
    const Real eoq = std::sqrt(2 * m.OrderCost * m.MeanDemand / m.HoldingCost);
    CheckFloatingPoint(eoq);
    // With order cost 100, mean demand 50 and holding cost 1, eoq is 100. An upperSwitch of 3
    // gives 150 > 100, so the range reaches span * 50 above the safety stock; an upperSwitch of 1
    // gives 50, so it reaches 200 above.
    if (histogram.upperSwitch * m.MeanDemand > eoq)
        m.HistogramUpper = m.SafetyStock + histogram.span * m.MeanDemand;
    else
        m.HistogramUpper = m.SafetyStock + 2 * eoq;
    const Real leadTimeRoot = std::sqrt(static_cast<Real>(m.LeadTime + 1));
    if (m.MeanDemand > leadTimeRoot * m.ForecastErrorSD)
        m.HistogramLower = m.SafetyStock - histogram.span * m.MeanDemand;
    else
        m.HistogramLower = m.SafetyStock - histogram.span * leadTimeRoot * m.ForecastErrorSD;
    for (int i = 1; i <= m.BinCount; ++i) {
        // The first level falls on the lower limit and the last on the upper one: limits 0 and 100
        // with 5 bins give 0, 25, 50, 75, 100.
        m.NetStockLevels[i] =
            (i - 1) * (m.HistogramUpper - m.HistogramLower) / (m.BinCount - 1) + m.HistogramLower;
        m.NetStockCounts[i] = 0;
    }
    CheckFloatingPoint(m.HistogramLower, m.HistogramUpper);
}

// The engine's projection: as ProjectNetRequirements, but the projected stock is written
// only when `keepProjection` is set (the last period), since nothing reads it in between.
template <bool keepProjection>
void Project(ModelState& m, const Real* forecast, const Real* pipeline)
{
    const int L = m.LeadTime;
    const Real safetyStock = m.SafetyStock;
    Real* projected = m.ProjectedStock;
    Real* requirements = &m.NetRequirements[1];
    Real stock = m.NetStock[m.PolicyCode];
    if (keepProjection)
        projected[0] = stock;
    // An order released now cannot arrive within these periods, so they can run below the safety
    // stock without raising a requirement.
    for (int k = 1; k <= L; ++k) {
        stock = (stock + pipeline[k - 1]) - forecast[k];
        if (keepProjection)
            projected[k] = stock;
    }
    // The requirement of period k is stored under its release period k - L. With stock 5, forecast
    // 8 and safety stock 2, stock falls to -3, the requirement is 5 and the projection goes on
    // from 2.
    for (int k = L + 1; k <= m.PlanningPeriods; ++k) {
        stock = stock - forecast[k];
        if (safetyStock > stock) {
            requirements[k - L - 1] = safetyStock - stock;
            stock = safetyStock;
        } else {
            requirements[k - L - 1] = 0;
        }
        if (keepProjection)
            projected[k] = stock;
    }
}

// The reorder-point rule: order up to S when the inventory position is below s.
void PlanReorderPoint(ModelState& m, const Real* pipeline)
{
    Real position = m.NetStock[m.PolicyCode];
    // Slot L is left out: after the shift at the end of a period it still holds a copy of the
    // order now in slot L - 1, which would be counted twice.
    for (int j = 0; j < m.LeadTime; ++j)
        position = position + pipeline[j];
    m.ProjectedStock[0] = position;
    // The test is strict: with s = 20 and S = 60, a position of 15 orders 45, while a position of
    // exactly 20 orders nothing.
    m.PlannedOrders[1] = m.ReorderLevel > position ? m.OrderUpToLevel - position : 0;
}

}  // namespace

void ProjectNetRequirements(ModelState& m, const Real* forecast, const Real* pipeline)
{
    Project<true>(m, forecast, pipeline);
}

void SimulateLongRun(ModelState& m, const HistogramSpan& histogram)
{
    CheckRunBounds(m);
    if (m.PolicyCode >= kPolicyCount)
        throw RangeError("Policy code " + std::to_string(m.PolicyCode) + " is out of range 0..5");

    // Replay comes after the bounds checks, so a bad model throws here just as it would when
    // simulated.
    RunJournal* journal = CurrentRunJournal();
    if (journal && journal->mode() == RunJournal::Mode::Replay) {
        journal->ReplayNext(m);
        return;
    }

    const int c = m.PolicyCode;
    const int N = m.PatternLength;
    const int T = m.Horizon;
    const int L = m.LeadTime;
    // Every period but the last releases the first order and discards the rest of the
    // plan; the last plans in full, leaving the plan and its costs in the model.
    const LotSizingRule rule = RuleOf(c);
    const LotSizingRule firstOrderRule = FirstOrderRuleOf(c);

    InitStreams(m.RandomStreams, 2);
    m.PlanningPeriods = T;
    Real* pipeline = m.Pipeline[c];
    for (int j = 0; j <= L; ++j)
        pipeline[j] = 0;
    m.BinCount = kBinsPerRun;
    m.MeanOrderQty[c] = 0;
    int orderCounter = 0;
    LayHistogram(m, histogram);

    // The pattern laid out repeatedly, so that the forecasts of periods t..t+T-1 stand one
    // after another from position t mod N (kept by counting instead of dividing).
    Real repeated[1 + kMaxPatternLength + kMaxHorizon];
    // For N = 3 and T = 4 the entries from index 1 are d0 d1 d2 d0 d1 d2 d0. The furthest read,
    // repeated[N - 1 + T], stays inside them.
    for (int i = 0; i < N + T; ++i)
        repeated[1 + i] = m.DemandPattern[i % N];
    // Period 1 uses pattern entry 1, not 0, unless N is 1. Since forecast[1] is repeated[1 +
    // position], the first forecast equals the mean that the period's demand is drawn with.
    int position = 1 % N;
    for (int t = 1; t <= m.RunLength; ++t, position = position + 1 == N ? 0 : position + 1) {
        const Real* forecast = repeated + position;  // forecast[k], k = 1..T
        m.PeriodDemand = GammaVariate(m.RandomStreams[1], m.DemandPattern[position], m.ForecastErrorSD);

        if (!rule) {
            PlanReorderPoint(m, pipeline);
        } else {
            const bool last = t == m.RunLength;
            if (last)
                Project<true>(m, forecast, pipeline);
            else
                Project<false>(m, forecast, pipeline);
            (last ? rule : firstOrderRule)(m.PlanningPeriods - L, m.NetRequirements,
                                           m.PlannedOrders, m.OrderCost, m.HoldingCost,
                                           m.PlanOrderCost, m.PlanHoldingCost, m.PlanTotalCost);
        }

        const Real released = m.PlannedOrders[1];
        // The order must enter the pipeline before the receipt below: with L = 0 this is slot 0
        // and it arrives in the same period. With L = 2 it moves down one slot per period and
        // arrives two periods later.
        pipeline[L] = released;
        m.NetStock[c] = (m.NetStock[c] + pipeline[0]) - m.PeriodDemand;
        for (int j = 1; j <= L; ++j)
            pipeline[j - 1] = pipeline[j];

        const Real x = m.NetStock[c];
        if (x >= 0) {
            m.AvgHoldingCost[c] += m.HoldingCost * x;
        } else {
            // Until the loop ends this field tallies periods that close with negative stock, not a
            // probability.
            m.NonStockoutProb[c] += 1;
            // x is negative here, so subtracting raises the penalty cost.
            m.AvgPenaltyCost[c] -= m.PenaltyCost * x;
        }
        if (released > 0) {
            m.AvgOrderCost[c] += m.OrderCost;
            m.MeanOrderQty[c] += released;
            ++orderCounter;
        }
        RecordNetStock(m.BinCount, m.NetStockLevels, m.NetStockCounts, x);
    }
    CheckFloatingPoint();

    m.AvgHoldingCost[c] /= m.RunLength;
    m.AvgPenaltyCost[c] /= m.RunLength;
    m.AvgOrderCost[c] /= m.RunLength;
    m.AvgTotalCost[c] = (m.AvgHoldingCost[c] + m.AvgOrderCost[c]) + m.AvgPenaltyCost[c];
    // Turns the stockout tally into its complement: a tally of 50 over 1000 periods gives 0.95.
    m.NonStockoutProb[c] = 1 - m.NonStockoutProb[c] / m.RunLength;
    // The mean is per order released, not per period. A run without orders is assigned NaN
    // directly, as computing 0 / 0 would raise the invalid-operation flag.
    m.MeanOrderQty[c] = orderCounter > 0 ? m.MeanOrderQty[c] / orderCounter
                                         : std::numeric_limits<Real>::quiet_NaN();
    CheckFloatingPoint();
    if (journal)
        journal->Keep(m);
}
