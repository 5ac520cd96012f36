/*
 * Traces simulated cost over a grid of safety stocks centred on the fractile value. One model
 * state, one demand sequence and one batches object serve the runs in turn, so each point is
 * copied out before the next run overwrites them. The fractile evaluation has to come first,
 * because it sets the centre.
 */
#include "core/CostCurve.h"

#include <memory>

#include "core/LongRun.h"
#include "model/ArithmeticError.h"
#include "core/Precision.h"
#include "optim/FillRateTarget.h"
#include "optim/Fractile.h"
#include "sim/DemandSequence.h"
#include "sim/FigureBatches.h"
#include "sim/SimulateLongRun.h"

namespace {

Real CurveStep(const ModelState& m, int half)
{
    const Real step = LeadTimeScale(m) / half;
    CheckFloatingPoint(step);
    // A scale of 0 would stack all the points on one safety stock, so the grid then moves in steps
    // of 1.
    return step > 0 ? step : 1;
}

// The run the model holds, at its safety stock, with the precision of its batches.
CostCurvePoint PointOf(const ModelState& m, const FigureBatches& batches)
{
    CostCurvePoint point{m.SafetyStock, LongRunResultOf(m), ReportedSafetyStock(m)};
    point.result.distribution = {};
    point.result.precision = PrecisionOf(batches);
    return point;
}

}  // namespace

CostCurve CostCurveAround(const Scenario& s, const RunHooks& hooks, int half)
{
    const FaultScope faults;
    const auto m = std::make_unique<ModelState>();
    LoadScenario(*m, s);
    DemandSequence own;
    FigureBatches batches;
    RunHooks runs = SharingDemand(hooks, own);
    runs.batches = &batches;
    FractileEvaluation(*m, runs);
    CostCurve curve;
    curve.fractileSafetyStock = m->SafetyStock;
    curve.fractile = static_cast<std::size_t>(half);
    // The fractile value's point is the run the evaluation ended with: it is not run again.
    const CostCurvePoint atFractile = PointOf(*m, batches);
    const Real step = CurveStep(*m, half);
    for (int i = -half; i <= half; ++i) {
        if (i == 0) {
            curve.points.push_back(atFractile);
        } else {
            // Counted from the stored centre, not from the previous point, so rounding does not
            // build up: with a step of 2 and half = 10, i = -10 gives z - 20.
            m->SafetyStock = curve.fractileSafetyStock + i * step;
            RunAtSafetyStock(*m, runs);
            curve.points.push_back(PointOf(*m, batches));
        }
        // The first point is compared with itself, which leaves lowest at 0.
        if (curve.points.back().result.averageTotalCost < curve.points[curve.lowest].result.averageTotalCost)
            curve.lowest = curve.points.size() - 1;
    }
    return curve;
}
