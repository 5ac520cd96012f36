#include "optim/SpreadSearch.h"

#include <functional>

#include "optim/Fractile.h"
#include "sim/DemandSequence.h"

Real SpreadCost(ModelState& m, Real x, const RunHooks& hooks)
{
    m.PolicyCode = kPolicySs;
    m.OrderSpread = x;
    FractileEvaluation(m, hooks);
    return m.AvgTotalCost[kPolicySs];
}

namespace {

// The bracket [a, b] with its inner point of least known cost.
struct Bracket {
    Real a, b, mid, fm;
};

// One pass of the halving: the midpoint of the lower half, and unless it improves on
// the inner point, that of the upper half.
void HalvingPass(const std::function<Real(Real)>& cost, Bracket& k)
{
    const Real x = (k.a + k.mid) / 2;
    const Real fx = cost(x);
    if (fx < k.fm) {
        k.b = k.mid;
        k.mid = x;
        k.fm = fx;
        return;
    }
    k.a = x;
    const Real y = (k.mid + k.b) / 2;
    const Real fy = cost(y);
    if (fy < k.fm) {
        k.a = k.mid;
        k.mid = y;
        k.fm = fy;
    } else {
        k.b = y;
    }
}

}  // namespace

Real SearchBracket(Real a, Real b, const std::function<Real(Real)>& cost)
{
    Real fa = cost(a);
    Real fb = cost(b);
    Bracket k{a, b, (a + b) / 2, 0};
    k.fm = cost(k.mid);

    for (int step = 0; k.fm > fa && step < kMaxWideningSteps; ++step) {
        k.a = k.a * 0.95L;
        fa = cost(k.a);
    }
    for (int step = 0; k.fm > fb && step < kMaxWideningSteps; ++step) {
        k.b = k.b * 1.05L;
        fb = cost(k.b);
    }

    // Where neighbouring numbers lie more than one unit apart (above about 2^64), a
    // midpoint can round onto an end: the halving ends once a pass changes nothing.
    while (k.b - k.a > 1) {
        const Real a0 = k.a, b0 = k.b;
        HalvingPass(cost, k);
        if (k.a == a0 && k.b == b0)
            break;
    }
    return (k.a + k.b) / 2;
}

void OptimizeSpread(ModelState& m, Real a, Real b, Real& result, const RunHooks& given)
{
    // Every evaluation runs the same pattern: one demand sequence serves them all.
    DemandSequence own;
    const RunHooks hooks = SharingDemand(given, own);
    const Real chosen = SearchBracket(a, b, [&](Real x) { return SpreadCost(m, x, hooks); });
    result = chosen;
    m.OrderSpread = chosen;
    FractileEvaluation(m, hooks);
}

void SearchSpreadFromEconomic(ModelState& m, const RunHooks& hooks)
{
    m.PolicyCode = kPolicySs;
    m.OrderSpread = EconomicSpread(m);
    OptimizeSpread(m, 0.75L * m.OrderSpread, 1.25L * m.OrderSpread, m.OrderSpread, hooks);
}
