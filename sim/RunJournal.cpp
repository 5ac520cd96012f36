/*
 * Copies the results of a finished run out of one model state and later writes them into another,
 * in the order they were kept. Keep takes array stretches sized by the run's own horizon, lead
 * time and bin count, and ReplayNext puts them back at the same positions. Which journal a thread
 * uses is held in a thread-local pointer that RunJournalScope sets and restores, so scopes must
 * end in reverse order of creation.
 */
#include "sim/RunJournal.h"

#include <algorithm>
#include <stdexcept>

namespace {

thread_local RunJournal* tCurrent = nullptr;

std::vector<Real> Stretch(const Real* first, int count)
{
    // A negative count, such as T - L with a lead time beyond the horizon, gives an empty stretch
    // instead of an invalid range.
    return std::vector<Real>(first, first + std::max(count, 0));
}

void Put(const std::vector<Real>& values, Real* first)
{
    std::copy(values.begin(), values.end(), first);
}

}  // namespace

void RunJournal::Keep(const ModelState& m)
{
    RunWrites w;
    const int c = m.PolicyCode;
    const int T = m.Horizon;
    const int L = m.LeadTime;
    w.code = m.PolicyCode;
    w.horizon = T;
    w.leadTime = L;
    w.byRule = c != kPolicySs;
    w.planningPeriods = m.PlanningPeriods;
    w.binCount = m.BinCount;
    w.stream1 = m.RandomStreams[1];
    w.stream2 = m.RandomStreams[2];
    w.periodDemand = m.PeriodDemand;
    w.histogramLower = m.HistogramLower;
    w.histogramUpper = m.HistogramUpper;
    w.planOrderCost = m.PlanOrderCost;
    w.planHoldingCost = m.PlanHoldingCost;
    w.planTotalCost = m.PlanTotalCost;
    w.netStock = m.NetStock[c];
    const Real results[6] = {m.AvgHoldingCost[c], m.AvgPenaltyCost[c], m.AvgOrderCost[c],
                             m.AvgTotalCost[c], m.NonStockoutProb[c], m.MeanOrderQty[c]};
    std::copy(results, results + 6, w.results);
    w.pipeline = Stretch(m.Pipeline[c], L + 1);
    w.levels = Stretch(&m.NetStockLevels[1], m.BinCount);
    w.counts = Stretch(&m.NetStockCounts[1], m.BinCount);
    // With T = 12 and L = 2 this keeps 13 projected stocks, from index 0, and 10 requirements and
    // orders, from index 1.
    if (w.byRule) {
        w.projected = Stretch(m.ProjectedStock, T + 1);
        w.requirements = Stretch(&m.NetRequirements[1], T - L);
        w.orders = Stretch(&m.PlannedOrders[1], T - L);
    } else {
        // A reorder-point run writes just the inventory position and one order; requirements stays
        // empty, so replay leaves the model's own untouched.
        w.projected = Stretch(m.ProjectedStock, 1);
        w.orders = Stretch(&m.PlannedOrders[1], 1);
    }
    runs_.push_back(std::move(w));
}

void RunJournal::ReplayNext(ModelState& m)
{
    if (next_ >= runs_.size())
        throw std::logic_error("run journal replayed past its end");
    const RunWrites& w = runs_[next_++];
    // The recorded code picks the policy's slots; m.PolicyCode itself is not written.
    const int c = w.code;
    m.PlanningPeriods = w.planningPeriods;
    m.BinCount = w.binCount;
    m.RandomStreams[1] = w.stream1;
    m.RandomStreams[2] = w.stream2;
    m.PeriodDemand = w.periodDemand;
    m.HistogramLower = w.histogramLower;
    m.HistogramUpper = w.histogramUpper;
    m.NetStock[c] = w.netStock;
    m.AvgHoldingCost[c] = w.results[0];
    m.AvgPenaltyCost[c] = w.results[1];
    m.AvgOrderCost[c] = w.results[2];
    m.AvgTotalCost[c] = w.results[3];
    m.NonStockoutProb[c] = w.results[4];
    m.MeanOrderQty[c] = w.results[5];
    Put(w.pipeline, m.Pipeline[c]);
    Put(w.levels, &m.NetStockLevels[1]);
    Put(w.counts, &m.NetStockCounts[1]);
    Put(w.projected, m.ProjectedStock);
    Put(w.requirements, &m.NetRequirements[1]);
    Put(w.orders, &m.PlannedOrders[1]);
    // Without a lot-sizing rule the kept plan costs are merely what the recording model happened
    // to hold, so they must not overwrite this model's.
    if (w.byRule) {
        m.PlanOrderCost = w.planOrderCost;
        m.PlanHoldingCost = w.planHoldingCost;
        m.PlanTotalCost = w.planTotalCost;
    }
}

RunJournal* CurrentRunJournal()
{
    return tCurrent;
}

RunJournalScope::RunJournalScope(RunJournal* journal) : previous_(tCurrent)
{
    tCurrent = journal;
}

RunJournalScope::~RunJournalScope()
{
    tCurrent = previous_;
}
