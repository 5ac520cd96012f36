/*
 * Runs a scenario once or R times, and repeats that at doubled run lengths until the Total Cost is
 * precise enough or no longer run is allowed. RunRepeatedOn checks the bounds, then loops over
 * RunOnce, which either makes one run with batch means or hands over to Replicate for means across
 * runs. Both give back a result whose precision is set, and MeetsTarget relies on that. All runs
 * share the caller's model, so each overwrites the one before.
 */
#include "core/Replications.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/LongRun.h"
#include "core/Precision.h"
#include "model/Bounds.h"
#include "model/NumberText.h"
#include "sim/FigureBatches.h"
#include "stats/DemandDraws.h"
#include "stats/MeanInterval.h"
#include "stats/RandomStreams.h"

namespace {

void CheckReplications(const Scenario& s, int replications)
{
    if (replications < 1)
        throw RangeError("Replications: " + std::to_string(replications) + " is out of range 1..");
    // The product is taken in long long, as two ints could overflow. With a period of 67099546, 10
    // replications of 6709954 periods need 67099540 draws and pass; one period more needs 67099550
    // and is refused.
    if (replications > 1 && DrawsFromStream(s.demand) &&
        static_cast<long long>(replications) * s.runLength > kStreamPeriod)
        throw RangeError(std::to_string(replications) + " replications of " + std::to_string(s.runLength) +
                         " periods need more uniforms than the stream's period of " +
                         std::to_string(kStreamPeriod) + " draws (the mrg32k3a uniforms have enough)");
}

// The figures of the runs, one running interval per figure in the order of RunPrecision's:
// nothing is kept per run, so memory does not grow with the replications.
struct FigureIntervals {
    RunningMeanInterval nonStockout, total, holding, penalty, order, quantity, fillRate;

    void Add(const LongRunResult& r)
    {
        nonStockout.Add(r.nonStockoutProbability);
        total.Add(r.averageTotalCost);
        holding.Add(r.averageHoldingCost);
        penalty.Add(r.averagePenaltyCost);
        order.Add(r.averageOrderCost);
        quantity.Add(r.meanOrderQuantity);
        fillRate.Add(r.fillRate);
    }
};

// A figure's mean into `figure`, its half-width into `precision`.
void Summarize(const RunningMeanInterval& values, Real& figure, FigurePrecision& precision)
{
    const MeanInterval interval = values.Interval();
    figure = interval.mean;
    precision.halfWidth = interval.halfWidth;
}

// The counts of `run` added to `pooled`, bin by bin: the runs of one scenario lay the same
// bins, so the levels of the first run's counted bins and of this one's line up where both
// count.
void AddCounts(NetStockDistribution& pooled, const NetStockDistribution& run)
{
    // The first run is copied whole, so the merge below starts from real levels.
    if (pooled.levels.empty()) {
        pooled = run;
        return;
    }
    NetStockDistribution merged;
    std::size_t i = 0, j = 0;
    // A merge of two ascending lists. Levels {1, 2} with counts {5, 3} and levels {2, 3} with
    // counts {4, 1} give {1, 2, 3} with {5, 7, 1}: at 2 both flags are true and the counts add. A
    // level found on one side only takes 0 from the other.
    while (i < pooled.levels.size() || j < run.levels.size()) {
        const bool fromPooled = j == run.levels.size() || (i < pooled.levels.size() && pooled.levels[i] <= run.levels[j]);
        const bool fromRun = i == pooled.levels.size() || (j < run.levels.size() && run.levels[j] <= pooled.levels[i]);
        merged.levels.push_back(fromPooled ? pooled.levels[i] : run.levels[j]);
        // This line moves i and j on, so the level must be pushed before it.
        merged.counts.push_back((fromPooled ? pooled.counts[i++] : 0) + (fromRun ? run.counts[j++] : 0));
    }
    pooled = std::move(merged);
}

// R replications of `s` at its run length; the model keeps the last.
LongRunResult Replicate(ModelState& m, Scenario s, int replications, const RunHooks& hooks)
{
    RunHooks each = hooks;
    each.batches = nullptr;  // the precision is the replications'
    each.demand = nullptr;   // no two replications draw the same demand
    FigureIntervals columns;
    LongRunResult mean;
    for (int r = 1; r <= replications; ++r) {
        // `s` is a copy, so the caller's scenario keeps its own replication number.
        s.demand.replication = r;
        RunOn(m, s, each);
        const LongRunResult run = LongRunResultOf(m);
        columns.Add(run);
        AddCounts(mean.distribution, run.distribution);
        // Not averaged: the last run's levels stand, and they are absent unless the policy is
        // (s,S).
        mean.reorderLevel = run.reorderLevel;
        mean.orderUpToLevel = run.orderUpToLevel;
    }
    RunPrecision p;
    // A count above 0 marks the half-widths as taken over replications; the batch fields stay 0.
    p.replications = replications;
    p.replicationPeriods = s.runLength;
    Summarize(columns.nonStockout, mean.nonStockoutProbability, p.nonStockoutProbability);
    Summarize(columns.total, mean.averageTotalCost, p.averageTotalCost);
    Summarize(columns.holding, mean.averageHoldingCost, p.averageHoldingCost);
    Summarize(columns.penalty, mean.averagePenaltyCost, p.averagePenaltyCost);
    Summarize(columns.order, mean.averageOrderCost, p.averageOrderCost);
    Summarize(columns.quantity, mean.meanOrderQuantity, p.meanOrderQuantity);
    Summarize(columns.fillRate, mean.fillRate, p.fillRate);
    CheckFiniteFigures(mean);
    CheckFinitePrecision(p);
    mean.precision = p;
    return mean;
}

// One run of `s`, or its replications, with the precision of its figures.
LongRunResult RunOnce(ModelState& m, const Scenario& s, int replications, const RunHooks& hooks)
{
    if (replications > 1)
        return Replicate(m, s, replications, hooks);
    FigureBatches own;
    RunHooks kept = hooks;
    // A caller's batches are used when given, so that they hold the run afterwards. The local ones
    // serve otherwise and are read before this function ends.
    if (!kept.batches)
        kept.batches = &own;
    RunOn(m, s, kept);
    LongRunResult r = LongRunResultOf(m);
    r.precision = PrecisionOf(*kept.batches);
    return r;
}

bool MeetsTarget(const LongRunResult& r, Real target)
{
    // A missing half-width counts as a miss, so the run is lengthened. With a target of 0.01 and a
    // cost of 200, a half-width up to 2 meets it; a cost of 0 needs a half-width of 0.
    const std::optional<Real>& halfWidth = r.precision->averageTotalCost.halfWidth;
    return halfWidth && *halfWidth <= target * std::fabs(r.averageTotalCost);
}

}  // namespace

std::optional<Real> PrecisionTargetOf(std::string_view text)
{
    const bool percent = text.ends_with('%');
    if (percent)
        text.remove_suffix(1);
    Real value = 0;
    if (!ParseReal(text, value) || std::isnan(value))
        return std::nullopt;
    if (percent)
        value /= 100;
    // Tested after the division, so "100%" becomes 1 and is accepted, while "150%" becomes 1.5 and
    // gives none.
    if (!(value > 0 && value <= 1))
        return std::nullopt;
    return value;
}

int LongestRunForTarget(const Scenario& s, int replications)
{
    // Widened before the shift, since an int run length times 1024 may not fit an int.
    long long longest = static_cast<long long>(s.runLength) << RunRepeats::kMaxDoublings;
    longest = std::min<long long>(longest, std::numeric_limits<int>::max());
    if (DrawsFromStream(s.demand))
        longest = std::min<long long>(longest, kStreamPeriod / std::max(replications, 1));
    // Never below the scenario's own length: a single run already longer than the period is still
    // made, just not doubled.
    return static_cast<int>(std::max<long long>(longest, s.runLength));
}

RepeatedRun RunRepeatedOn(ModelState& m, const Scenario& s, const RunRepeats& repeats, const RunHooks& hooks)
{
    CheckScenarioBounds(s);
    CheckReplications(s, repeats.replications);
    RepeatedRun out;
    Scenario run = s;
    const int longest = LongestRunForTarget(s, repeats.replications);
    for (;;) {
        out.result = RunOnce(m, run, repeats.replications, hooks);
        out.runLength = run.runLength;
        if (!repeats.precisionTarget)
            return out;
        out.targetMet = MeetsTarget(out.result, *repeats.precisionTarget);
        // Compared with half the limit, so the doubling below can neither pass `longest` nor
        // overflow. From 1000 with a limit of 1024000, 512000 is still doubled and 1024000 ends
        // the loop. A missed target is reported in targetMet, not thrown.
        if (*out.targetMet || run.runLength > longest / 2)
            return out;
        run.runLength *= 2;
    }
}

RepeatedRun RunRepeated(const Scenario& s, const RunRepeats& repeats, const RunHooks& hooks)
{
    const auto m = std::make_unique<ModelState>();
    return RunRepeatedOn(*m, s, repeats, hooks);
}
