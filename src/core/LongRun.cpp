/*
 * Runs a scenario through a simulation, an optimisation or a spread search, on a caller's model or
 * a temporary one. The scenario is loaded into the model, the simulation or search works on it
 * there, and the result is read from that same model; TransientOn alone skips the loading. The
 * reported safety stock is derived from the levels the last run left, so it must be read before
 * the model is used again.
 */
#include "core/LongRun.h"

#include <memory>

#include "model/ArithmeticError.h"
#include "model/Bounds.h"
#include "model/NumberText.h"
#include "model/Parameters.h"
#include "model/Policies.h"
#include "core/Precision.h"
#include "optim/FillRateTarget.h"
#include "optim/Fractile.h"
#include "optim/SpreadSearch.h"
#include "sim/SimulateLongRun.h"
#include "stats/SinePattern.h"

namespace {


// The model of a value-form command: 88 KB, on the heap.
std::unique_ptr<ModelState> NewModel()
{
    return std::make_unique<ModelState>();
}

// Runs `search` with hooks whose runs each add their evaluation to `evaluations`: listened to
// through the caller's progress object, or one of our own.
template <class Search>
void Evaluating(const RunHooks& hooks, std::vector<Evaluation>& evaluations, Search search)
{
    // Declared before the listening object so that it outlives it: locals are destroyed in reverse
    // order.
    CommandProgress own;
    RunHooks listened = hooks;
    if (!listened.progress)
        listened.progress = &own;
    // Entries are appended, so whatever the caller's vector already holds stays in front. The
    // lambda keeps a reference to that vector, which must live until the search ends.
    const RunListening listening(*listened.progress, [&evaluations](const ModelState& run) {
        evaluations.push_back(EvaluationOf(run));
    });
    search(listened);
}

// The result of the run the model holds, with its precision when the run kept its batches.
LongRunResult ResultOf(const ModelState& m, const RunHooks& hooks)
{
    LongRunResult r = LongRunResultOf(m);
    // Without batches the precision stays as LongRunResultOf left it.
    if (hooks.batches)
        r.precision = PrecisionOf(*hooks.batches);
    return r;
}

}  // namespace

Scenario DefaultScenario()
{
    Scenario s;
    s.orderCost = DefaultReal(Input::OrderCost);
    s.holdingCost = DefaultReal(Input::HoldingCost);
    s.penaltyCost = DefaultReal(Input::PenaltyCost);
    s.pattern = WindowPattern(DefaultWhole(Input::PatternLength), DefaultReal(Input::MeanLevel),
                              DefaultReal(Input::Amplitude));
    s.forecastErrorSD = DefaultReal(Input::ForecastErrorSD);
    s.leadTime = DefaultWhole(Input::LeadTime);
    s.horizon = DefaultWhole(Input::Horizon);
    s.policy = PolicyAtListItem(0)->code;
    s.safetyStock = DefaultReal(Input::SafetyStock);
    s.spread = DefaultReal(Input::Spread);
    s.runLength = DefaultWhole(Input::RunLength);
    return s;
}

std::vector<Real> WindowPattern(int n, Real mean, Real amplitude)
{
    const FaultScope faults;
    CheckPatternLength(n);
    std::vector<Real> pattern;
    for (int i = 1; i <= n; ++i) {
        // The value passes through its two-decimal text and back, so 10.456 enters the pattern as
        // 10.46.
        Real shown = 0;  // as the grid shows it, and commands read it back
        ParseReal(GeneratedCellText(i, n, mean, amplitude), shown);
        pattern.push_back(shown);
    }
    return pattern;
}

std::string GeneratedCellText(int i, int n, Real mean, Real amplitude)
{
    const Real value = SineDemand(mean, amplitude, i, n);
    CheckFloatingPoint(value);  // within the caller's fault scope
    return CellText(value);
}

std::string CellText(Real value)
{
    return FormatFixed(value, 6, 2);
}

void RunOn(ModelState& m, const Scenario& s, const RunHooks& hooks)
{
    const FaultScope faults;
    LoadScenario(m, s);
    RunAtSafetyStock(m, hooks, ZeroSpread::RaisedByMeanDemand);
}

LongRunResult Run(const Scenario& s, const RunHooks& hooks)
{
    const auto m = NewModel();
    RunOn(*m, s, hooks);
    return ResultOf(*m, hooks);
}

void OptimizeOn(ModelState& m, const Scenario& s, const RunHooks& hooks)
{
    const FaultScope faults;
    LoadScenario(m, s);
    FractileEvaluation(m, hooks);
}

void OptimizeOn(ModelState& m, const Scenario& s, const RunHooks& hooks, std::vector<Evaluation>& evaluations)
{
    // The inner call is the overload without evaluations, which does the loading and both runs;
    // this one only adds the listener.
    Evaluating(hooks, evaluations, [&](const RunHooks& listened) { OptimizeOn(m, s, listened); });
}

Real ReportedSafetyStock(const ModelState& m)
{
    if (m.PolicyCode != kPolicySs)
        return m.SafetyStock;
    const Real d = m.MeanDemand;
    const Real sd = m.ForecastErrorSD;
    // The last term is the mean undershoot below s when an order is released, (d² + sd²) / (2 d).
    // With d = 20, sd = 10, L = 2 and s = 60 it is 12.5, and the net figure is 60 - 40 - 12.5 =
    // 7.5.
    const Real net = m.ReorderLevel - m.LeadTime * d - (d * d + sd * sd) / 2 / d;
    CheckFloatingPoint(net);
    return net;
}

// Overwrites the safety stock the run was made with, so a later run on this model would start from
// the net figure. A second call changes nothing, because the (s,S) figure comes from ReorderLevel.
void ReportSafetyStock(ModelState& m)
{
    m.SafetyStock = ReportedSafetyStock(m);
}

OptimizedRun Optimize(const Scenario& s, const RunHooks& hooks)
{
    const auto m = NewModel();
    OptimizedRun optimized;
    OptimizeOn(*m, s, hooks, optimized.evaluations);
    ReportSafetyStock(*m);
    optimized.safetyStock = m->SafetyStock;
    optimized.result = ResultOf(*m, hooks);
    return optimized;
}

void OptimizeFillRateOn(ModelState& m, const Scenario& s, Real target, const RunHooks& hooks,
                        std::vector<Evaluation>& evaluations)
{
    const FaultScope faults;
    // Checked before loading, so a refused target leaves the caller's model untouched.
    CheckFillRateTarget(target);
    LoadScenario(m, s);
    Evaluating(hooks, evaluations, [&](const RunHooks& listened) {
        FillRateSafetyStock(m, target, listened, ZeroSpread::RaisedByMeanDemand);
    });
}

OptimizedRun OptimizeFillRate(const Scenario& s, Real target, const RunHooks& hooks)
{
    const auto m = NewModel();
    OptimizedRun optimized;
    OptimizeFillRateOn(*m, s, target, hooks, optimized.evaluations);
    // Taken as the search left it in the model, without the undershoot deduction that Optimize
    // makes for (s,S).
    optimized.safetyStock = m->SafetyStock;
    optimized.result = ResultOf(*m, hooks);
    return optimized;
}

SearchedSpread SearchSpread(const Scenario& s, const RunHooks& hooks)
{
    const FaultScope faults;
    const auto m = NewModel();
    LoadScenario(*m, s);
    SearchSpreadFromEconomic(*m, hooks);
    // Gives both the safety stock the model holds and the reported one; they differ only under
    // (s,S).
    return {m->OrderSpread, m->SafetyStock, LongRunResultOf(*m), ReportedSafetyStock(*m)};
}

// Takes no scenario: it simulates with the parameters and levels already in the model, so the
// caller must have set them.
void TransientOn(ModelState& m, const RunHooks& hooks)
{
    const FaultScope faults;
    SimulateLongRun(m, hooks, kNarrowSpan);
}

LongRunResult Transient(const Scenario& s, const RunHooks& hooks)
{
    const FaultScope faults;
    const auto m = NewModel();
    LoadScenario(*m, s);
    // Here the scenario has just been loaded, so the run goes through RunAtSafetyStock, as in
    // RunOn, but with the narrow span.
    RunAtSafetyStock(*m, hooks, ZeroSpread::RaisedByMeanDemand, kNarrowSpan);
    return ResultOf(*m, hooks);
}
