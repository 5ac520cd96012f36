#include "optim/FillRateTarget.h"

#include <cmath>
#include <stdexcept>

#include "model/ArithmeticError.h"
#include "model/Bounds.h"
#include "model/NumberText.h"
#include "sim/DemandSequence.h"

namespace {

// The runs of one search: each at a grid point k (safety stock k / kFillRateGridSteps),
// telling whether its fill rate meets the target. Grid points are whole numbers held as
// long doubles, exact up to 2^64.
class GridRuns {
public:
    GridRuns(ModelState& m, Real target, const RunHooks& hooks, ZeroSpread zeroSpread)
        : m_(m), target_(target), hooks_(hooks), zeroSpread_(zeroSpread)
    {
    }

    bool Meets(Real k)
    {
        m_.SafetyStock = k / static_cast<Real>(kFillRateGridSteps);
        RunAtSafetyStock(m_, hooks_, zeroSpread_);
        last_ = k;
        const Real fillRate = m_.FillRate[m_.PolicyCode];
        if (std::isnan(fillRate))
            throw std::runtime_error("The runs have no demand, so no fill rate: a fill-rate target cannot be sought");
        return fillRate >= target_;
    }
    // The model holds the run at k: runs it again unless it was the last.
    void Hold(Real k)
    {
        if (k != last_)
            Meets(k);
    }

private:
    ModelState& m_;
    Real target_;
    const RunHooks& hooks_;
    ZeroSpread zeroSpread_;
    Real last_ = 0;
};

// The bracket step in grid steps: the scale of a safety stock, at least one grid step.
Real BracketStep(const ModelState& m)
{
    const Real steps = std::round(LeadTimeScale(m) * static_cast<Real>(kFillRateGridSteps));
    CheckFloatingPoint(steps);
    return steps >= 1 ? steps : 1;
}

[[noreturn]] void NoCrossing(Real k)
{
    throw std::runtime_error("No safety stock between 0 and " +
                             FormatFixed(k / static_cast<Real>(kFillRateGridSteps), 0, 2) +
                             " crosses the fill-rate target");
}

}  // namespace

Real LeadTimeScale(const ModelState& m)
{
    const Real scale = m.ForecastErrorSD > 0 ? m.ForecastErrorSD * std::sqrt(static_cast<Real>(m.LeadTime + 1))
                                             : m.MeanDemand;
    CheckFloatingPoint(scale);
    return scale;
}

void CheckFillRateTarget(Real target)
{
    if (!(target > 0 && target <= 1))
        throw RangeError("Fill-rate target = " + FormatFixed(target, 0, 6) +
                         " is out of range: the fill-rate target must lie above 0 and at most 1");
}

void FillRateSafetyStock(ModelState& m, Real target, const RunHooks& hooks, ZeroSpread zeroSpread)
{
    CheckFillRateTarget(target);
    DemandSequence own;
    const RunHooks shared = SharingDemand(hooks, own);
    GridRuns runs(m, target, shared, zeroSpread);

    // A bracket (miss, meet) of grid points from 0, stepping away by doubling steps.
    const bool meetsAtZero = runs.Meets(0);
    if (meetsAtZero && m.Unmet == UnmetDemand::Lost)
        return;  // no lower safety stock is kept when stock stops at 0
    const Real direction = meetsAtZero ? -1 : 1;
    Real near = 0, step = BracketStep(m);
    Real far = direction * step;
    for (int doubling = 0; runs.Meets(far) == meetsAtZero; ++doubling) {
        if (doubling == kMaxBracketDoublings)
            NoCrossing(far);
        near = far;
        step = step * 2;
        far = near + direction * step;
    }
    Real miss = meetsAtZero ? far : near;
    Real meet = meetsAtZero ? near : far;

    // Beyond 2^64 grid steps no whole number may lie between the two: stop there too.
    for (Real middle = std::floor((miss + meet) / 2); middle > miss && middle < meet;
         middle = std::floor((miss + meet) / 2))
        (runs.Meets(middle) ? meet : miss) = middle;
    runs.Hold(meet);
}
