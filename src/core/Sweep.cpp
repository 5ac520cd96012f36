/*
 * Runs each combination of the factors' levels under each policy and gives one row per pair, in
 * point order whichever thread ran it. Sweep checks the design and all its points first, then lets
 * threads take point numbers from the atomic counter in SweepWork. Each thread has its own model,
 * demand and batches in ThreadWork and writes into rows sized beforehand. LevelsOf and DesignPoint
 * turn a point number into a scenario, for the checks and the runs alike. A failure sets a flag
 * that stops the taking of points, and Sweep rethrows it after the threads are joined.
 */
#include "core/Sweep.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "core/DemandWarnings.h"
#include "core/LongRun.h"
#include "core/Precision.h"
#include "core/SharedWork.h"
#include "model/Bounds.h"
#include "model/NumberText.h"
#include "sim/DemandSequence.h"
#include "sim/FigureBatches.h"

namespace {

bool ShapesPattern(Input input)
{
    return input == Input::PatternLength || input == Input::MeanLevel || input == Input::Amplitude;
}

std::string Caption(Input input)
{
    return std::string(ParameterOf(input).caption);
}

void CheckFactor(const SweepDesign& design, std::size_t index)
{
    const SweepFactor& f = design.factors[index];
    const Parameter& p = ParameterOf(f.input);
    const std::string name = Caption(f.input);
    if (p.kind == ValueKind::FileName)
        throw std::invalid_argument(name + " cannot be swept");
    // Looking back at earlier factors only is enough, because SweepPointCount checks every index
    // in turn.
    for (std::size_t j = 0; j < index; ++j)
        if (design.factors[j].input == f.input)
            throw std::invalid_argument(name + " is swept twice");
    if (ShapesPattern(f.input) && !design.generated)
        throw std::invalid_argument(name + " cannot be swept: the pattern is typed");
    if (f.levels.empty())
        throw std::invalid_argument(name + ": no levels to sweep");
    // The negated test also refuses NaN. Keeping to the range of int is what makes the cast in
    // SetLevel well defined.
    if (p.kind == ValueKind::WholeNumber)
        for (const Real level : f.levels)
            if (!(level == std::floor(level) && level >= std::numeric_limits<int>::min() &&
                  level <= std::numeric_limits<int>::max()))
                throw std::invalid_argument(name + ": " + LevelText(level) + " is not a whole number");
}

std::size_t PointCount(const SweepDesign& design)
{
    std::size_t count = 1;
    for (const SweepFactor& f : design.factors) {
        // Dividing by the policies too leaves room for the row count, points times policies. Both
        // divisors must be nonzero, so SweepPointCount refuses empty policies and empty levels
        // before it calls this.
        if (count > std::numeric_limits<std::size_t>::max() / f.levels.size() / design.policies.size())
            throw std::invalid_argument("The design has too many points");
        count *= f.levels.size();
    }
    return count;
}

// The levels of point `index`, the first factor varying slowest.
std::vector<Real> LevelsOf(const SweepDesign& design, std::size_t index)
{
    std::vector<Real> levels(design.factors.size());
    // Reads the index as a number whose digits have the factors' level counts as bases, last
    // factor first. With 2 and 3 levels, index 4 gives 4 % 3 = 1, then 4 / 3 = 1 and 1 % 2 = 1:
    // the second level of both.
    for (std::size_t k = design.factors.size(); k-- > 0;) {
        const std::vector<Real>& l = design.factors[k].levels;
        levels[k] = l[index % l.size()];
        index /= l.size();
    }
    return levels;
}

void SetLevel(Scenario& s, PatternShape& shape, Input input, Real level)
{
    const int whole = ParameterOf(input).kind == ValueKind::WholeNumber ? static_cast<int>(level) : 0;
    switch (input) {
    case Input::OrderCost: s.orderCost = level; break;
    case Input::HoldingCost: s.holdingCost = level; break;
    case Input::PenaltyCost: s.penaltyCost = level; break;
    case Input::PatternLength: shape.length = whole; break;
    case Input::ForecastErrorSD: s.forecastErrorSD = level; break;
    case Input::MeanLevel: shape.mean = level; break;
    case Input::Amplitude: shape.amplitude = level; break;
    case Input::LeadTime: s.leadTime = whole; break;
    case Input::Spread: s.spread = level; break;
    case Input::Horizon: s.horizon = whole; break;
    case Input::SafetyStock: s.safetyStock = level; break;
    case Input::RunLength: s.runLength = whole; break;
    case Input::InputFile:
    case Input::OutputFile: break;  // refused by CheckFactor
    }
}

// Points checked between two looks for a stop.
constexpr std::size_t kPointsPerStopCheck = 4096;

// Every point's bounds before any run, the message naming the first point that fails.
void CheckPoints(const SweepDesign& design, std::size_t points, const CommandProgress* progress)
{
    // Each policy is tried once on the base scenario; the points below are checked with the base's
    // own policy. The base must therefore pass as it stands, even in an input that a factor
    // replaces.
    for (const int policy : design.policies) {
        Scenario s = design.base;
        s.policy = policy;
        CheckScenarioBounds(s);
    }
    for (std::size_t i = 0; i < points; ++i) {
        if (progress && i % kPointsPerStopCheck == 0)
            progress->ThrowIfCancelled();
        const std::vector<Real> levels = LevelsOf(design, i);
        try {
            CheckScenarioBounds(DesignPoint(design, levels));
        } catch (const RangeError& e) {
            std::string point;
            for (std::size_t k = 0; k < levels.size(); ++k)
                point += (k ? ", " : "") + Caption(design.factors[k].input) + " = " + LevelText(levels[k]);
            throw RangeError(point + ": " + e.what());
        }
    }
}

// What the threads of a sweep share: the next point to take, the rows, the first failure.
struct SweepWork {
    SweepWork(const SweepDesign& d, PointRange range, CommandProgress* p, std::vector<SweepRow>& r)
        : design(d), first(range.first), points(range.end), progress(p), rows(r), next(range.first)
    {
    }

    const SweepDesign& design;
    // Both limits are point numbers of the whole design, also when only a part is swept.
    std::size_t first;   // the rows hold the points from this one
    std::size_t points;  // up to this one
    CommandProgress* progress;
    std::vector<SweepRow>& rows;
    std::atomic<std::size_t> next;
    std::atomic<bool> failed{false};
    std::mutex mutex;
    // Starts at the largest value, so the first failure recorded replaces it.
    std::size_t failedPoint = std::numeric_limits<std::size_t>::max();
    std::exception_ptr failure;
};

// What a thread keeps from one run to the next: its model, the demand of its last point and
// the batches of the run under way.
struct ThreadWork {
    ModelState model;
    DemandSequence demand;
    FigureBatches batches;
    explicit ThreadWork(std::size_t demandCap) : demand(demandCap) {}
};

void EvaluatePoint(SweepWork& w, ThreadWork& t, std::size_t point)
{
    const std::vector<Real> levels = LevelsOf(w.design, point);
    Scenario s = DesignPoint(w.design, levels);
    ModelState& m = t.model;
    RunHooks hooks(w.progress);
    hooks.demand = &t.demand;
    hooks.batches = &t.batches;
    for (std::size_t j = 0; j < w.design.policies.size(); ++j) {
        s.policy = w.design.policies[j];
        // This form keeps no list of evaluations, because several threads may report to the same
        // progress object.
        if (w.design.optimize)
            OptimizeOn(m, s, hooks);
        else
            RunOn(m, s, hooks);
        // Each point and policy has a slot of its own, so threads write without a lock. With first
        // = 10 and 3 policies, point 12 and j = 1 go to row 2 * 3 + 1 = 7.
        SweepRow& row = w.rows[(point - w.first) * w.design.policies.size() + j];
        row.levels = levels;
        row.policy = s.policy;
        row.runSafetyStock = m.SafetyStock;
        // After Optimize the (s,S) policy reports a safety stock net of the undershoot, while
        // runSafetyStock keeps the one the run was made with.
        row.safetyStock = w.design.optimize ? ReportedSafetyStock(m) : m.SafetyStock;
        row.result = LongRunResultOf(m);
        // Dropped so that the rows do not each hold a whole histogram.
        row.result.distribution = {};
        row.result.precision = PrecisionOf(t.batches);
        if (w.progress)
            w.progress->RecordFinished();
    }
}

// Takes points until none is left or one has failed. A point is taken only after every
// point before it, so the failure kept, the earliest point's, is the same however the
// threads ran.
void TakePointsOn(SweepWork& w, ThreadWork& t)
{
    for (;;) {
        if (w.failed.load())
            return;
        // The counter may run past the end, as each thread takes one number too many before it
        // stops.
        const std::size_t point = w.next++;
        if (point >= w.points)
            return;
        try {
            EvaluatePoint(w, t, point);
        } catch (...) {
            // Several threads can fail at once, and a point taken before the flag was set still
            // runs to its end. The lock lets a lower point replace a higher one's failure; the
            // next pass of the loop then sees the flag and returns.
            const std::lock_guard lock(w.mutex);
            if (point < w.failedPoint) {
                w.failedPoint = point;
                w.failure = std::current_exception();
            }
            w.failed.store(true);
        }
    }
}

void TakePoints(SweepWork& w, std::size_t demandCap)
{
    // Made outside the try in TakePointsOn, so a failed allocation is not recorded as a point's
    // failure. It goes to HelpTakePoints on a helper and to ShareAmongThreads on the calling
    // thread.
    const auto t = std::make_unique<ThreadWork>(demandCap);
    TakePointsOn(w, *t);
}

// A helper thread: without memory for its model it leaves the points to the others.
void HelpTakePoints(SweepWork& w, std::size_t demandCap)
{
    // An exception leaving a thread's function would end the program. Failures of points are
    // already recorded in TakePointsOn.
    try {
        TakePoints(w, demandCap);
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace

std::string LevelText(Real level)
{
    std::string text = FormatFixed(level, 0, 6);
    // The decimal point stops the stripping: 2.500000 becomes "2.5", and 10.000000 becomes "10."
    // and then "10", not "1".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

Scenario DesignPoint(const SweepDesign& design, const std::vector<Real>& levels)
{
    Scenario s = design.base;
    PatternShape shape = design.generated.value_or(PatternShape{});
    bool reshaped = false;
    for (std::size_t k = 0; k < design.factors.size(); ++k) {
        SetLevel(s, shape, design.factors[k].input, levels[k]);
        reshaped = reshaped || ShapesPattern(design.factors[k].input);
    }
    // Built once all levels are set, because length, mean and amplitude shape it together. Without
    // such a factor the base's pattern stays as it is.
    if (reshaped)
        s.pattern = WindowPattern(shape.length, shape.mean, shape.amplitude);
    return s;
}

std::size_t SweepPointCount(const SweepDesign& design)
{
    if (design.policies.empty())
        throw std::invalid_argument("No policy to sweep");
    for (std::size_t k = 0; k < design.factors.size(); ++k)
        CheckFactor(design, k);
    const std::size_t points = PointCount(design);
    if (points > design.maxPoints)
        throw std::invalid_argument("The design has " + std::to_string(points) + " points, more than the " +
                                    std::to_string(design.maxPoints) + " a sweep runs: split it into smaller sweeps");
    return points;
}

PointRange PointsOfPart(std::size_t points, PartOfSplit part)
{
    // The product is taken in 128 bits so it cannot overflow. For 10 points in 3 parts the
    // boundaries are 0, 3, 6 and 10; each part ends where the next begins, so no point is lost or
    // run twice. With more parts than points some parts are empty.
    const auto boundary = [&](int k) {
        return static_cast<std::size_t>(static_cast<unsigned __int128>(points) * static_cast<unsigned>(k) /
                                        static_cast<unsigned>(part.count));
    };
    return {boundary(part.number - 1), boundary(part.number)};
}

std::vector<SweepRow> Sweep(const SweepDesign& design, int jobs, CommandProgress* progress,
                            std::optional<PartOfSplit> part)
{
    const std::size_t points = SweepPointCount(design);
    // All points are checked even when only a part is run, so a bad point fails every part alike.
    CheckPoints(design, points, progress);
    const PointRange range = part ? PointsOfPart(points, *part) : PointRange{0, points};
    std::vector<SweepRow> rows((range.end - range.first) * design.policies.size());
    SweepWork work(design, range, progress, rows);
    if (progress)
        progress->RecordsExpected(static_cast<int>(std::min<std::size_t>(rows.size(), std::numeric_limits<int>::max())));
    // An empty range must return here: the clamp below needs an upper limit of at least 1.
    if (rows.empty())
        return rows;

    // Jobs below 1 count as one thread, and there are never more threads than points.
    const std::size_t threads =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), 1, range.end - range.first);
    // The cap is divided so that the threads' sequences together stay within it.
    const std::size_t demandCap = kDemandSequenceCap / threads;
    // No memory for this thread's model: the helpers end, then the sweep fails.
    ShareAmongThreads(
        threads, [&work, demandCap] { HelpTakePoints(work, demandCap); },
        [&work, demandCap] { TakePoints(work, demandCap); }, [&work] { work.failed.store(true); });
    // The helpers are joined by now, so the failure is read without the lock.
    if (work.failure)
        std::rethrow_exception(work.failure);
    return rows;
}

std::vector<std::string> SweepDemandNotes(const SweepDesign& design, const std::vector<SweepRow>& rows)
{
    std::vector<std::string> notes;
    // insert reports true only for a kind not seen before, so each kind is noted once, in the
    // words of the first row that raises it.
    std::set<DemandNoteKind> kinds;
    for (const SweepRow& row : rows)
        for (DemandNote& note : DemandWarnings(DesignPoint(design, row.levels)))
            if (kinds.insert(note.kind).second)
                notes.push_back(std::move(note.text));
    return notes;
}
