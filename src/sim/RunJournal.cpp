/*
 * Passes the results of long runs from the thread that simulates to the one that replays them,
 * through a bounded queue. Keep copies what a run wrote to the model and blocks while the queue is
 * full; ReplayNext takes the oldest entry, blocks while there is none, and writes it into its own
 * model. Finish lets the reader drain the queue and then get false, while Abandon empties it and
 * makes Keep throw.
 */
#include "sim/RunJournal.h"

#include <algorithm>

#include "sim/SimulateLongRun.h"

namespace {

// A negative count gives an empty vector, as for T - L when the lead time exceeds the horizon, and
// Put then writes nothing.
std::vector<Real> Stretch(const Real* first, int count)
{
    return std::vector<Real>(first, first + std::max(count, 0));
}

void Put(const std::vector<Real>& values, Real* first)
{
    std::copy(values.begin(), values.end(), first);
}

static_assert(sizeof(ModelState) == kModelStateLayoutSize,
              "the model state changed: keep here what a run writes to each new field");

RunWrites WritesOf(const ModelState& m)
{
    RunWrites w;
    const int c = m.PolicyCode;
    const int T = m.Horizon;
    const int L = m.LeadTime;
    w.code = m.PolicyCode;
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
    const Real results[7] = {m.AvgHoldingCost[c], m.AvgPenaltyCost[c], m.AvgOrderCost[c], m.AvgTotalCost[c],
                             m.NonStockoutProb[c], m.MeanOrderQty[c], m.FillRate[c]};
    std::copy(results, results + 7, w.results);
    w.pipeline = Stretch(m.Pipeline[c], L + 1);
    w.counts.resize(static_cast<std::size_t>(std::max(m.BinCount, 0)));
    // Bins count from 1 in the model and from 0 here: bin 1 goes to counts[0].
    for (int b = 1; b <= m.BinCount; ++b)
        w.counts[b - 1] = static_cast<std::uint32_t>(m.NetStockCounts[b]);
    // With T = 10 and L = 2, a run by rule keeps projected stock 0 to 10 and the requirements and
    // orders of periods 1 to 8; otherwise one stock value and one order are kept.
    if (w.byRule) {
        w.projected = Stretch(m.ProjectedStock, T + 1);
        w.requirements = Stretch(&m.NetRequirements[1], T - L);
        w.orders = Stretch(&m.PlannedOrders[1], T - L);
    } else {
        w.projected = Stretch(m.ProjectedStock, 1);
        w.orders = Stretch(&m.PlannedOrders[1], 1);
    }
    return w;
}

void Replay(const RunWrites& w, ModelState& m)
{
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
    m.FillRate[c] = w.results[6];
    Put(w.pipeline, m.Pipeline[c]);
    LayHistogramLevels(m);
    for (int b = 1; b <= w.binCount; ++b)
        m.NetStockCounts[b] = static_cast<Real>(w.counts[b - 1]);
    Put(w.projected, m.ProjectedStock);
    Put(w.requirements, &m.NetRequirements[1]);
    Put(w.orders, &m.PlannedOrders[1]);
    // The plan costs are recorded for every policy but written back only for a run by rule;
    // otherwise the model keeps its own.
    if (w.byRule) {
        m.PlanOrderCost = w.planOrderCost;
        m.PlanHoldingCost = w.planHoldingCost;
        m.PlanTotalCost = w.planTotalCost;
    }
}

}  // namespace

void RunJournal::Keep(const ModelState& m, const FigureBatches* batches)
{
    // Copied before the lock is taken, so the reader is not held up meanwhile.
    RunWrites writes = WritesOf(m);
    if (batches)
        writes.batches = *batches;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return abandoned_ || runs_.size() < capacity_; });
    if (abandoned_)
        throw RunJournalAbandoned();
    runs_.push_back(std::move(writes));
    changed_.notify_all();
}

void RunJournal::Finish()
{
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

bool RunJournal::ReplayNext(ModelState& m, FigureBatches* batches)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return finished_ || !runs_.empty(); });
    if (runs_.empty())
        return false;
    // Moved out under the lock but replayed after it, so a waiting Keep can go on at once.
    const RunWrites writes = std::move(runs_.front());
    runs_.pop_front();
    changed_.notify_all();
    lock.unlock();
    Replay(writes, m);
    if (batches && writes.batches)
        *batches = *writes.batches;
    return true;
}

void RunJournal::Abandon()
{
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    runs_.clear();
    changed_.notify_all();
}
