/*
 * Narrows in on a low-cost OrderSpread for kPolicySs by interval halving, pricing every trial with
 * a FractileEvaluation, and ends by evaluating the model again at the chosen spread.
 */
#include "optim/SpreadSearch.h"

#include "optim/Fractile.h"

Real SpreadCost(ModelState& m, Real x, CommandProgress* progress)
{
    m.PolicyCode = kPolicySs;
    m.OrderSpread = x;
    FractileEvaluation(m, progress);
    return m.AvgTotalCost[kPolicySs];
}

void OptimizeSpread(ModelState& m, Real a, Real b, Real& result, CommandProgress* progress)
{
    Real fa = SpreadCost(m, a, progress);
    Real fb = SpreadCost(m, b, progress);
    Real mid = (a + b) / 2;
    Real fm = SpreadCost(m, mid, progress);

    // While the lower end is cheaper than the middle, the bracket does not enclose a minimum, so
    // that end moves out by 5%, within a step limit.
    for (int step = 0; fm > fa && step < kMaxWideningSteps; ++step) {
        a = a * 0.95L;
        fa = SpreadCost(m, a, progress);
    }
    for (int step = 0; fm > fb && step < kMaxWideningSteps; ++step) {
        b = b * 1.05L;
        fb = SpreadCost(m, b, progress);
    }

    // From 0, 4, 8 a cheaper 2 leaves 0..4, a cheaper 6 leaves 4..8, and otherwise 2..6 remains
    // around 4.
    while (b - a > 1) {
        const Real x = (a + mid) / 2;
        const Real fx = SpreadCost(m, x, progress);
        if (fx < fm) {
            b = mid;
            mid = x;
            fm = fx;
            continue;
        }
        a = x;
        const Real y = (mid + b) / 2;
        const Real fy = SpreadCost(m, y, progress);
        if (fy < fm) {
            a = mid;
            mid = y;
            fm = fy;
        } else {
            b = y;
        }
    }

    const Real chosen = (a + b) / 2;
    result = chosen;
    m.OrderSpread = chosen;
    FractileEvaluation(m, progress);
}
