#include <algorithm>
#include <memory>

#include "lotsizing/EmptyWindow.h"
#include "lotsizing/WagnerWhitinEnumeration.h"

namespace {

// The working storage of one call. The table of best plans is too big for the stack,
// so each thread allocates it once and reuses it.
struct WagnerWhitinSearch {
    int n = 0;
    Real A = 0;
    Real h = 0;
    PlanArray R;                                     // copy of the requirements
    OneBasedArray<PlanArray, kMaxHorizon> BestPlans;  // row k: best plan from period k on
    PlanArray X;                                     // plan under construction
    int k0 = 0;                                      // start period being solved
    bool found = false;
    Real best = 0;
    Real planOrderCost = 0;
    Real planHoldingCost = 0;

    // Cost of Y from k0 to n. A negative stock is charged with its sign: that is how
    // negative requirements are priced.
    Real PlanCost(const PlanArray& Y)
    {
        int orderCount = 0;
        for (int j = k0; j <= n; ++j)
            if (Y[j] > 0)
                ++orderCount;
        planOrderCost = A * static_cast<Real>(orderCount);
        Real stock = 0;
        planHoldingCost = 0;
        for (int j = k0; j <= n; ++j) {
            stock = stock + Y[j] - R[j];
            planHoldingCost = planHoldingCost + stock * h;
        }
        return planOrderCost + planHoldingCost;
    }

    // i: next period to plan; s: stock entering it.
    void ExtendPlan(int i, Real s)
    {
        if (i > n || (s == 0 && i != k0)) {
            if (s == 0)
                for (int j = i; j <= n; ++j)
                    X[j] = BestPlans[i][j];
            const Real c = PlanCost(X);
            // Strict: among equal costs the shortest first lot, met first, stays.
            if (!found || c < best) {
                best = c;
                for (int j = 1; j <= n; ++j)
                    BestPlans[k0][j] = X[j];
                found = true;
            }
            return;
        }
        if (R[i] <= s) {
            X[i] = 0;
            ExtendPlan(i + 1, s - R[i]);
            return;
        }
        Real lot = -s;
        for (int j = i; j <= n; ++j) {
            lot = lot + R[j];
            X[i] = lot;
            for (int l = i + 1; l <= n; ++l)
                X[l] = 0;
            ExtendPlan(j + 1, 0);
        }
    }
};

WagnerWhitinSearch& ThreadSearch()
{
    thread_local std::unique_ptr<WagnerWhitinSearch> search;
    if (!search)
        search = std::make_unique<WagnerWhitinSearch>();
    return *search;
}

}  // namespace

void LotSizeWagnerWhitinByEnumeration(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                         Real& orderCost, Real& holdingCost, Real& totalCost)
{
    if (PlansNothing(n, orderCost, holdingCost, totalCost))
        return;
    WagnerWhitinSearch& w = ThreadSearch();
    w.n = std::min(n, kMaxHorizon);  // never index past the arrays
    w.A = A;
    w.h = h;
    w.R = requirements;
    for (int k = 1; k <= w.n; ++k)
        for (int j = 1; j <= w.n; ++j)
            w.BestPlans[k][j] = 0;

    for (w.k0 = w.n; w.k0 >= 1; --w.k0) {
        w.found = false;
        for (int j = 1; j <= w.n; ++j)
            w.X[j] = 0;
        w.ExtendPlan(w.k0, 0);
    }

    for (int j = 1; j <= w.n; ++j)
        orders[j] = w.BestPlans[1][j];
    w.k0 = 1;
    w.PlanCost(w.BestPlans[1]);
    orderCost = w.planOrderCost;
    holdingCost = w.planHoldingCost;
    totalCost = orderCost + holdingCost;
}
