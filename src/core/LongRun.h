#pragma once
// The long-run commands of the typed core: Run, Optimize, the spread search and Transient.
//
// Each comes in two forms. The value form takes a scenario and gives back a result; it
// works on a model state of its own. The form on a model state (`...On`) is the one the
// window calls: the caller owns the model, which keeps the inputs, work fields and results
// of the command afterwards, as a command that fails or is stopped leaves them.
//
// Errors: RangeError when a bound fails (N, T, L, T > L, run length, then the policy code;
// before the model is touched), ArithmeticError on a floating-point fault, CommandCancelled
// when the progress object asks to stop.
//
// Precision: given batches to keep (RunHooks::batches), Run, Optimize and Transient give the
// precision of their result's figures (core/Precision.h); Optimize's is that of the run it
// reports, its last. The figures are the same with or without.

#include <string>
#include <vector>

#include "core/Results.h"
#include "model/Scenario.h"
#include "sim/RunHooks.h"

// The window's defaults (model/Parameters.h): its inputs, the first policy of its list and
// the pattern it generates from N, the mean level and the amplitude.
Scenario DefaultScenario();

// The pattern the window generates, mean + amplitude sin(2 pi i / n), i = 1..n, as its grid
// shows it and its commands read it back: to two decimals. N is checked first (RangeError).
std::vector<Real> WindowPattern(int n, Real mean, Real amplitude);
// The text of period i of that wave as the window's grids show it (6 wide, 2 decimals); i may
// pass n (the instance row goes on along the wave). ArithmeticError on a fault since the
// caller's fault scope began.
std::string GeneratedCellText(int i, int n, Real mean, Real amplitude);
// A demand value as the grids show it: 6 wide, 2 decimals.
std::string CellText(Real value);

// Run: the scenario's policy at its safety stock, s = L D + safety stock (one mean demand
// higher at a spread of 0) and S = s + spread.
void RunOn(ModelState& m, const Scenario& s, const RunHooks& hooks = {});
LongRunResult Run(const Scenario& s, const RunHooks& hooks = {});

// Optimize: the fractile safety stock of the scenario's policy (its safety stock is not
// used), from a run at safety stock 0 and a run at the fractile; then the safety stock it
// reports. Every run is added to `evaluations`; the progress object, if any, sees both (it
// listens to them through the progress object, so only one thread may use that object).
void OptimizeOn(ModelState& m, const Scenario& s, const RunHooks& hooks, std::vector<Evaluation>& evaluations);
// The same without listening to the runs: for runs on several threads reporting to one
// progress object.
void OptimizeOn(ModelState& m, const Scenario& s, const RunHooks& hooks);
// The safety stock Optimize reports: for (s,S) the model's SafetyStock becomes the
// reorder level net of the lead-time demand and of the expected undershoot of s,
// (D^2 + sigma^2) / 2D; other policies keep the fractile.
void ReportSafetyStock(ModelState& m);
// That safety stock for the run the model holds, leaving the model as it is.
Real ReportedSafetyStock(const ModelState& m);
OptimizedRun Optimize(const Scenario& s, const RunHooks& hooks = {});

// Optimize for a fill-rate target instead of the cost: the smallest safety stock, to 0.01
// units, whose run's fill rate reaches `target` in (0, 1] (optim/FillRateTarget.h: a bracket
// by doubling steps from 0, then bisection, all runs on one demand; errors there), for
// backorders and lost sales alike. Each run is the one Run makes at its safety stock, so the
// safety stock found (for (s,S) too, not net of the undershoot) gives the same figures in
// Run. The model keeps that run; every run is added to `evaluations`, as Optimize adds its
// own.
void OptimizeFillRateOn(ModelState& m, const Scenario& s, Real target, const RunHooks& hooks,
                        std::vector<Evaluation>& evaluations);
OptimizedRun OptimizeFillRate(const Scenario& s, Real target, const RunHooks& hooks = {});

// The spread search of the (s,S) policy from the bracket 0.75 to 1.25 times the economic
// spread, each spread at its fractile safety stock (the scenario's policy, spread and
// safety stock are not used).
SearchedSpread SearchSpread(const Scenario& s, const RunHooks& hooks = {});

// Transient: a run of the model as it stands with the narrow histogram span (the window's
// hidden button); the value form first sets the scenario as Run does.
void TransientOn(ModelState& m, const RunHooks& hooks = {});
LongRunResult Transient(const Scenario& s, const RunHooks& hooks = {});
