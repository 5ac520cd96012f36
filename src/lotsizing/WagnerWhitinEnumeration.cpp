#include "lotsizing/WagnerWhitinEnumeration.h"

#include <algorithm>
#include <vector>

#include "lotsizing/EmptyWindow.h"

namespace {

// The working storage of one call.
struct WagnerWhitinSearch {
    explicit WagnerWhitinSearch(int periods)
        : n(periods), bestPlans(static_cast<std::size_t>(periods) * periods, Real(0))
    {
    }

    int n = 0;
    Real A = 0;
    Real h = 0;
    PlanArray R;                  // copy of the requirements
    std::vector<Real> bestPlans;  // row k: best plan from period k on (rows, columns 1..n)
    PlanArray X;                  // plan under construction
    int k0 = 0;                   // start period being solved
    bool found = false;
    Real best = 0;
    Real planOrderCost = 0;
    Real planHoldingCost = 0;

    Real& BestPlan(int k, int j)
    {
        return bestPlans[static_cast<std::size_t>(k - 1) * n + (j - 1)];
    }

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
                    X[j] = BestPlan(i, j);
            const Real c = PlanCost(X);
            // Strict: among equal costs the shortest first lot, met first, stays.
            if (!found || c < best) {
                best = c;
                for (int j = 1; j <= n; ++j)
                    BestPlan(k0, j) = X[j];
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

}  // namespace

void LotSizeWagnerWhitinByEnumeration(int n, const PlanArray& requirements, PlanArray& orders,
                                      Real A, Real h, Real& orderCost, Real& holdingCost,
                                      Real& totalCost)
{
    if (PlansNothing(n, orderCost, holdingCost, totalCost))
        return;
    WagnerWhitinSearch w(std::min(n, kMaxHorizon));  // never index past the arrays
    w.A = A;
    w.h = h;
    w.R = requirements;

    for (w.k0 = w.n; w.k0 >= 1; --w.k0) {
        w.found = false;
        for (int j = 1; j <= w.n; ++j)
            w.X[j] = 0;
        w.ExtendPlan(w.k0, 0);
    }

    for (int j = 1; j <= w.n; ++j)
        orders[j] = w.BestPlan(1, j);
    w.k0 = 1;
    w.PlanCost(orders);
    orderCost = w.planOrderCost;
    holdingCost = w.planHoldingCost;
    totalCost = orderCost + holdingCost;
}
