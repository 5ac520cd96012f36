#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "LotSizingTestSupport.h"

namespace {

// Cost of the plan whose lots start in period 1 and in every period k > 1 with bit
// k - 2 of starts set; each lot covers whole periods up to the next start.
Real WholePeriodPlanCost(const std::vector<Real>& r, std::uint32_t starts, Real A, Real h)
{
    const int n = static_cast<int>(r.size());
    std::vector<Real> orders(n, 0);
    int lotStart = 0;
    for (int k = 0; k < n; ++k) {
        if (k > 0 && (starts >> (k - 1)) & 1u)
            lotStart = k;
        orders[lotStart] += r[k];
    }
    Real cost = 0, stock = 0;
    for (int k = 0; k < n; ++k) {
        if (orders[k] > 0)
            cost += A;
        stock += orders[k] - r[k];
        cost += stock * h;
    }
    return cost;
}

TEST(WagnerWhitin, MatchesExhaustiveSearch)
{
    std::mt19937 rng(20240611u);
    const Real holdingCosts[] = {0.5L, 1, 2, 3};
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 8);
        std::vector<Real> r(n);
        for (Real& x : r)
            x = (rng() % 4 == 0) ? 0 : static_cast<Real>(rng() % 200);
        const Real A = static_cast<Real>(rng() % 400);
        const Real h = holdingCosts[rng() % 4];

        Real cheapest = 0;
        for (std::uint32_t starts = 0; starts < (1u << (n - 1)); ++starts) {
            const Real c = WholePeriodPlanCost(r, starts, A, h);
            if (starts == 0 || c < cheapest)
                cheapest = c;
        }

        const PlanResult plan = RunRule(&LotSizeWagnerWhitin, r, A, h);
        ASSERT_EQ(plan.totalCost, cheapest) << "trial " << trial << ", n " << n;
        ASSERT_EQ(plan.totalCost, plan.orderCost + plan.holdingCost);
        ASSERT_EQ(plan.faults, 0);

        // The plan returned is the one priced: recompute its cost independently.
        Real cost = 0, stock = 0;
        for (int k = 1; k <= n; ++k) {
            if (plan.orders[k] > 0)
                cost += A;
            stock += plan.orders[k] - r[k - 1];
            ASSERT_GE(stock, 0) << "trial " << trial << ", period " << k;
            cost += stock * h;
        }
        ASSERT_EQ(cost, plan.totalCost) << "trial " << trial;
    }
}

}  // namespace
