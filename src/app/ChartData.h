#pragma once
// What the charts show, kept from the commands that computed it, and the same data as
// tab-separated text (a header line, then one line per point) for any plotting tool.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ModelChoices.h"
#include "core/CostCurve.h"
#include "core/Deterministic.h"
#include "core/Results.h"

// The net-stock histogram of a run, with the safety stock it ran at and, for an (s,S)
// run alone, the reorder level s (the other policies order by their plans, without one).
struct DistributionChart : NetStockDistribution {
    Real safetyStock = 0;
    std::optional<Real> reorderLevel;
    // What the title names: the policy (its label in the window's list) and its parameters,
    // and the run's P{X>=0}.
    std::string policy;
    Real spread = 0;
    int leadTime = 0, horizon = 0;
    Real nonStockoutProbability = 0;
    Real fillRate = 0;  // NaN without demand
    ModelChoices choices;  // what the run was made with (a target only for Optimize's)
    // The mean net stock at the end of a period, over the histogram's levels.
    Real MeanLevel() const;
};

// One cycle of the demand pattern and the forecast error's standard deviation.
struct PatternChart {
    std::vector<Real> demand;
    Real forecastErrorSD = 0;
};

// The plan of a deterministic instance, one entry per period.
using PlanChart = InstancePlan;

struct ChartData {
    std::optional<DistributionChart> distribution;  // last Run or Optimize
    std::optional<PatternChart> pattern;
    std::optional<PlanChart> plan;                   // last Run instance
    std::vector<Evaluation> evaluations;             // last Optimize
    std::optional<Real> fillRateTarget;              // last Optimize's, when it sought one
    std::optional<CostCurve> curve;                  // last Cost curve
    // The inputs the cost chart's runs (evaluations, curve) were made on, without a safety
    // stock: they show together only when made on the same.
    std::optional<Scenario> costScenario;
    std::optional<RunPrecision> precision;           // of the last Run's or Optimize's figures
};

// From what a command left in the model state.
DistributionChart ChartOfDistribution(const ModelState& m);
PatternChart PatternOf(const ModelState& m);

// "level<TAB>count<TAB>share", shares of the periods recorded.
std::string DistributionTable(const DistributionChart& chart);
// "period<TAB>demand<TAB>lower<TAB>upper": the pattern and one standard deviation around it.
std::string PatternTable(const PatternChart& chart);
// "period<TAB>requirement<TAB>order<TAB>start inventory<TAB>end inventory".
std::string PlanTable(const PlanChart& chart);
// "safety stock<TAB>S-s<TAB>total cost", in the order evaluated; with FillRate, a fourth
// column "fill rate" (an Optimize that sought a fill-rate target).
enum class EvaluationColumns { Cost, FillRate };
std::string EvaluationTable(const std::vector<Evaluation>& evaluations,
                            EvaluationColumns columns = EvaluationColumns::Cost);
// "safety stock<TAB>total cost<TAB>total cost half-width<TAB>holding cost<TAB>penalty
// cost<TAB>P{X>=0}<TAB>P{X>=0} half-width<TAB>mark<TAB>fill rate<TAB>fill rate half-width" (a
// half-width "NA" when the run had too few batches), the mark "fractile", "lowest", both
// (comma-separated) or empty.
std::string CurveTable(const CostCurve& curve);

// The cost chart's: what its runs were made with (the evaluations' target, when they sought
// one; the defaults before any run), and its data as text: the curve's table when there is
// a curve, otherwise the evaluations' (with their fill rates after a fill-rate target), as
// torix-cli's --curve and --evaluations write them; empty with neither.
ModelChoices CostChoices(const ChartData& data);
std::string CostTable(const ChartData& data);
