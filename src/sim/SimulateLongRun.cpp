#include "sim/SimulateLongRun.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "lotsizing/LotSizingRule.h"
#include "lotsizing/SameBits.h"
#include "model/ArithmeticError.h"
#include "model/Bounds.h"
#include "model/InventoryFormulas.h"
#include "sim/DemandFeed.h"
#include "sim/FigureBatches.h"
#include "stats/NetStockHistogram.h"
#include "stats/RandomStreams.h"

namespace {

constexpr int kLaidOutForecasts = 1 + kMaxPatternLength + kMaxHorizon;

void LayHistogram(ModelState& m, const HistogramSpan& histogram)
{
    CheckEconomicOrderQuantity(m.OrderCost, m.MeanDemand, m.HoldingCost);
    const Real eoq = EconomicOrderQuantity(m.OrderCost, m.MeanDemand, m.HoldingCost);
    CheckFloatingPoint(eoq);
    if (histogram.upperSwitch * m.MeanDemand > eoq)
        m.HistogramUpper = m.SafetyStock + histogram.span * m.MeanDemand;
    else
        m.HistogramUpper = m.SafetyStock + 2 * eoq;
    const Real leadTimeRoot = std::sqrt(static_cast<Real>(m.LeadTime + 1));
    if (m.MeanDemand > leadTimeRoot * m.ForecastErrorSD)
        m.HistogramLower = m.SafetyStock - histogram.span * m.MeanDemand;
    else
        m.HistogramLower = m.SafetyStock - histogram.span * leadTimeRoot * m.ForecastErrorSD;
    LayHistogramLevels(m);
    CheckFloatingPoint(m.HistogramLower, m.HistogramUpper);
}

// With the projected stock at the safety stock, a period's requirement and the stock after
// it depend on its forecast alone. Worked out once for every place in the laid-out
// forecasts, they are copied while the projection stays at the safety stock.
struct SafetyStockSteps {
    // From the safety stock, the requirement of the forecast at place i, and the number of
    // places from i on whose steps each end at the safety stock again, to the bit, without
    // raising a fault (a step that faults is left to be taken, so the fault is raised).
    Real requirement[kLaidOutForecasts] = {};
    int staying[kLaidOutForecasts + 1] = {};

    void Prepare(const Real* forecasts, int count, Real safetyStock)
    {
        std::fexcept_t flags;
        std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
        staying[count + 1] = 0;
        for (int i = count; i >= 1; --i) {
            std::feclearexcept(FE_ALL_EXCEPT);
            Real stock = safetyStock - forecasts[i];
            if (safetyStock > stock) {
                requirement[i] = safetyStock - stock;
                stock = safetyStock;
            } else {
                requirement[i] = 0;
            }
            const bool stays = SameBits(stock, safetyStock) &&
                               !std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
            staying[i] = stays ? staying[i + 1] + 1 : 0;
        }
        std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
    }
};

// Under lost sales the stock never falls below 0.
template <bool kLost>
Real Kept(Real stock)
{
    if constexpr (kLost)
        return stock < 0 ? 0 : stock;
    return stock;
}

// The engine's projection, as ProjectNetRequirements gives it, from the steps laid out at
// the forecasts' place. The projected stock is written only with `kKeepProjection`
// (the last period), since nothing reads it in between. With `kLost` (lost sales) the
// projected stock stops at 0.
template <bool kKeepProjection, bool kLost>
void Project(ModelState& m, const Real* forecast, const Real* pipeline,
             const Real* stepRequirement, const int* staying)
{
    const int L = m.LeadTime;
    const int T = m.PlanningPeriods;
    const Real safetyStock = m.SafetyStock;
    Real* projected = m.ProjectedStock;
    Real* requirements = &m.NetRequirements[1];
    Real stock = m.NetStock[m.PolicyCode];
    if constexpr (kKeepProjection)
        projected[0] = stock;
    for (int k = 1; k <= L; ++k) {
        stock = Kept<kLost>((stock + pipeline[k - 1]) - forecast[k]);
        if constexpr (kKeepProjection)
            projected[k] = stock;
    }
    for (int k = L + 1; k <= T; ++k) {
        stock = stock - forecast[k];
        if (safetyStock > stock) {
            requirements[k - L - 1] = safetyStock - stock;
            stock = safetyStock;
            if constexpr (!kKeepProjection) {
                // Requirements k + 1 .. k + copied, in one block.
                const int copied = std::min(staying[k + 1], T - k);
                std::memcpy(&requirements[k - L], &stepRequirement[k + 1], copied * sizeof(Real));
                k += copied;
            }
        } else {
            requirements[k - L - 1] = 0;
        }
        stock = Kept<kLost>(stock);
        if constexpr (kKeepProjection)
            projected[k] = stock;
    }
}

// Project as the run's unmet demand says.
template <bool kKeepProjection>
void ProjectFor(bool lost, ModelState& m, const Real* forecast, const Real* pipeline, const Real* stepRequirement,
                const int* staying)
{
    if (lost)
        Project<kKeepProjection, true>(m, forecast, pipeline, stepRequirement, staying);
    else
        Project<kKeepProjection, false>(m, forecast, pipeline, stepRequirement, staying);
}

// The reorder-point rule: order up to S when the inventory position is below s.
void PlanReorderPoint(ModelState& m, const Real* pipeline)
{
    Real position = m.NetStock[m.PolicyCode];
    for (int j = 0; j < m.LeadTime; ++j)
        position = position + pipeline[j];
    m.ProjectedStock[0] = position;
    m.PlannedOrders[1] = m.ReorderLevel > position ? m.OrderUpToLevel - position : 0;
}

// The state every run starts from: streams seeded, nothing on order, the histogram laid.
void StartRun(ModelState& m, int c, const HistogramSpan& histogram)
{
    InitStreams(m.RandomStreams, 2);
    AdvanceStream(m.RandomStreams[1], StreamDrawsBefore(m.Demand, m.RunLength));
    m.PlanningPeriods = m.Horizon;
    for (int j = 0; j <= m.LeadTime; ++j)
        m.Pipeline[c][j] = 0;
    m.BinCount = kBinsPerRun;
    m.MeanOrderQty[c] = 0;
    LayHistogram(m, histogram);
}

// The run's demand so far, and what of it the stock on hand could not meet. Only a period
// that runs short adds to the second, so a period pays one addition for both.
struct ServedDemand {
    Real demanded = 0;
    Real unmet = 0;
    Real Met() const { return demanded - unmet; }
};

// The part of a period's demand that the stock on hand once its arrival is in (`onHand`, the
// net stock before the demand) cannot meet, for a period whose stock falls below 0: all of
// it while backorders exceed the stock, otherwise what exceeds the stock; none of a negative
// demand (from a negative pattern value), which asks for nothing.
Real UnmetPart(Real onHand, Real demand)
{
    if (demand <= 0)
        return 0;
    return onHand <= 0 ? demand : demand - onHand;
}

// Backorders: the costs and service of a period at end-of-period net stock x.
void ChargeBackorders(ModelState& m, int c, Real x)
{
    if (x >= 0) {
        m.AvgHoldingCost[c] += m.HoldingCost * x;
    } else {
        m.NonStockoutProb[c] += 1;
        m.AvgPenaltyCost[c] -= m.PenaltyCost * x;
    }
}

// Lost sales: the costs and service of a period at end-of-period stock x >= 0 that lost
// `lost` units; a stockout is a period that lost any.
void ChargeLostSales(ModelState& m, int c, Real x, Real lost)
{
    m.AvgHoldingCost[c] += m.HoldingCost * x;
    if (lost > 0) {
        m.NonStockoutProb[c] += 1;
        m.AvgPenaltyCost[c] += m.PenaltyCost * lost;
    }
}

// The order released in a period.
void ChargeOrder(ModelState& m, int c, Real released, int& orderCounter)
{
    if (released > 0) {
        m.AvgOrderCost[c] += m.OrderCost;
        m.MeanOrderQty[c] += released;
        ++orderCounter;
    }
}

// The histogram counts written, and the sums turned into per-period figures.
void FinishRun(ModelState& m, int c, const std::int64_t* binCounts, int orderCounter, const ServedDemand& served)
{
    // Adding 1 to a count of 0 again and again gives the whole numbers exactly, so the
    // counts are kept as integers and written once.
    for (int b = 1; b <= m.BinCount; ++b)
        m.NetStockCounts[b] = static_cast<Real>(binCounts[b]);
    CheckFloatingPoint();

    m.AvgHoldingCost[c] /= m.RunLength;
    m.AvgPenaltyCost[c] /= m.RunLength;
    m.AvgOrderCost[c] /= m.RunLength;
    m.AvgTotalCost[c] = (m.AvgHoldingCost[c] + m.AvgOrderCost[c]) + m.AvgPenaltyCost[c];
    m.NonStockoutProb[c] = 1 - m.NonStockoutProb[c] / m.RunLength;
    m.MeanOrderQty[c] = orderCounter > 0 ? m.MeanOrderQty[c] / orderCounter
                                         : std::numeric_limits<Real>::quiet_NaN();
    m.FillRate[c] = served.demanded > 0 ? served.Met() / served.demanded : std::numeric_limits<Real>::quiet_NaN();
    CheckFloatingPoint();
}

// The run's totals so far, as its batches take them at the end of a batch.
RunningTotals TotalsOf(const ModelState& m, int c, int orderCounter, const ServedDemand& served)
{
    return {m.AvgHoldingCost[c], m.AvgPenaltyCost[c], m.AvgOrderCost[c], m.NonStockoutProb[c],
            m.MeanOrderQty[c], static_cast<Real>(orderCounter), served.Met(), served.demanded};
}

}  // namespace

void LayHistogramLevels(ModelResults& m)
{
    for (int i = 1; i <= m.BinCount; ++i) {
        m.NetStockLevels[i] =
            (i - 1) * (m.HistogramUpper - m.HistogramLower) / (m.BinCount - 1) + m.HistogramLower;
        m.NetStockCounts[i] = 0;
    }
}

void ProjectNetRequirements(ModelState& m, const Real* forecast, const Real* pipeline)
{
    ProjectFor<true>(m.Unmet == UnmetDemand::Lost, m, forecast, pipeline, nullptr, nullptr);
}

void SimulateLongRun(ModelState& m, const RunHooks& hooks, const HistogramSpan& histogram)
{
    CheckRunBounds(m);
    if (m.PolicyCode >= kPolicyCount)
        throw RangeError("Policy code " + std::to_string(m.PolicyCode) + " is out of range 0..5");

    FigureBatches* const batches = hooks.batches;
    std::int64_t batchEnd = batches ? batches->Start(m.PatternLength) : 0;  // 0: no period ends one
    // A replayed run is taken from the journal; one that its computation never reached
    // (it failed there) is simulated here, and fails the same way.
    if (hooks.role == JournalRole::Replay && hooks.journal->ReplayNext(m, batches))
        return;
    CommandProgress* const progress = hooks.progress;

    const int c = m.PolicyCode;
    const int N = m.PatternLength;
    const int T = m.Horizon;
    const int L = m.LeadTime;
    // Every period but the last releases the first order and discards the rest of the
    // plan; the last plans in full, leaving the plan and its costs in the model.
    const LotSizingRule rule = RuleOf(c);
    const LotSizingRule firstOrderRule = FirstOrderRuleOf(c);
    // What the rules keep from one period's window to the next: the windows of periods one
    // pattern cycle apart have the same forecasts, so each place in the cycle keeps its own.
    RuleWorkspace workspace;
    workspace.SetCycle(N);

    if (progress)
        progress->RunStarted(m.RunLength);
    StartRun(m, c, histogram);
    Real* pipeline = m.Pipeline[c];
    int orderCounter = 0;
    ServedDemand served;
    const BinGuide binGuide = GuideFor(m.BinCount, m.NetStockLevels);
    auto binCounts = std::make_unique<std::int64_t[]>(kBinsPerRun + 1);  // [0]: dropped

    // The pattern laid out repeatedly, so that the forecasts of periods t..t+T-1 stand one
    // after another from position t mod N (kept by counting instead of dividing).
    Real repeated[kLaidOutForecasts];
    for (int i = 0; i < N + T; ++i)
        repeated[1 + i] = m.DemandPattern[i % N];
    auto steps = std::make_unique<SafetyStockSteps>();
    const bool lost = m.Unmet == UnmetDemand::Lost;
    // Under lost sales a negative safety stock is not kept (the stock stops at 0): no step
    // from it stays there.
    if (rule && !(lost && m.SafetyStock < 0))
        steps->Prepare(repeated, N + T, m.SafetyStock);
    DemandFeed feed(m, hooks);
    int t = 1;  // the period under way
    try {
        int position = 1 % N;
        for (; t <= m.RunLength; ++t, position = position + 1 == N ? 0 : position + 1) {
            const Real* forecast = repeated + position;  // forecast[k], k = 1..T
            m.PeriodDemand = feed.Next(t, position);

            if (!rule) {
                PlanReorderPoint(m, pipeline);
            } else {
                const bool last = t == m.RunLength;
                workspace.SetPlace(position);
                const Real* stepRequirement = steps->requirement + position;
                const int* staying = steps->staying + position;
                if (last)
                    ProjectFor<true>(lost, m, forecast, pipeline, stepRequirement, staying);
                else
                    ProjectFor<false>(lost, m, forecast, pipeline, stepRequirement, staying);
                (last ? rule : firstOrderRule)(workspace, m.PlanningPeriods - L, m.NetRequirements,
                                               m.PlannedOrders, m.OrderCost, m.HoldingCost,
                                               m.PlanOrderCost, m.PlanHoldingCost, m.PlanTotalCost);
            }

            const Real released = m.PlannedOrders[1];
            pipeline[L] = released;
            const Real onHand = m.NetStock[c] + pipeline[0];
            const Real demand = m.PeriodDemand;
            m.NetStock[c] = onHand - demand;
            // A negative demand (from a negative pattern value) is no demand to meet.
            served.demanded += demand > 0 ? demand : 0;
            Real unmet = 0;
            if (m.NetStock[c] < 0) {
                unmet = UnmetPart(onHand, demand);
                served.unmet += unmet;
                if (lost)
                    m.NetStock[c] = 0;
            }
            for (int j = 1; j <= L; ++j)
                pipeline[j - 1] = pipeline[j];

            const Real x = m.NetStock[c];
            if (lost)
                ChargeLostSales(m, c, x, unmet);
            else
                ChargeBackorders(m, c, x);
            ChargeOrder(m, c, released, orderCounter);
            ++binCounts[NetStockBin(m.BinCount, m.NetStockLevels, x, binGuide)];
            if (t == batchEnd)
                batchEnd = batches->BatchEnded(TotalsOf(m, c, orderCounter, served));
            if (progress && t % kPeriodsPerReport == 0)
                progress->PeriodsDone(t);
        }
    } catch (...) {
        feed.Stopped(t);
        throw;
    }
    feed.Drawn();
    FinishRun(m, c, binCounts.get(), orderCounter, served);
    feed.Completed();
    if (hooks.role == JournalRole::Keep)
        hooks.journal->Keep(m, batches);
    if (progress)
        progress->RunFinished(m);
}

void SetOrderLevels(ModelState& m, ZeroSpread zeroSpread)
{
    m.ReorderLevel = ReorderLevelOf(m.LeadTime, m.MeanDemand, m.SafetyStock);
    if (zeroSpread == ZeroSpread::RaisedByMeanDemand && m.OrderSpread == 0)
        m.ReorderLevel = m.ReorderLevel + m.MeanDemand;
    m.OrderUpToLevel = m.ReorderLevel + m.OrderSpread;
}

void RunAtSafetyStock(ModelState& m, const RunHooks& hooks, ZeroSpread zeroSpread,
                      const HistogramSpan& histogram)
{
    SetOrderLevels(m, zeroSpread);
    const int c = m.PolicyCode;
    m.NetStock[c] = m.SafetyStock;
    ClearPolicyResults(m, c);
    SimulateLongRun(m, hooks, histogram);
}
