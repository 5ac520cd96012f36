// Wagner-Whitin from window to window: the quadratic solver of one window
// (WagnerWhitinWindow.h) on what the last window left, or the enumeration for windows the
// solver does not take.

#include <algorithm>

#include "lotsizing/EmptyWindow.h"
#include "lotsizing/FaultFreeWindow.h"
#include "lotsizing/FirstOrderRules.h"
#include "lotsizing/LotSizingRule.h"
#include "lotsizing/SameBits.h"
#include "lotsizing/WagnerWhitinEnumeration.h"
#include "lotsizing/WagnerWhitinWindow.h"

namespace {

// Whether the kept plans are of a window with these n, A and h.
bool SameCosts(const WagnerWhitinWindow& plans, int n, Real A, Real h)
{
    return plans.n == n && SameBits(plans.A, A) && SameBits(plans.h, h);
}

// The start periods 1..last that must be solved anew, for a window with the kept one's
// n, A and h. Reuse rule: the best plan from a start period depends only on n, A, h and
// the requirements from there on, so the plans from start periods after the last changed
// requirement are the kept window's. Start period 1 is solved again when only its first
// lot was kept.
int StartPeriodsToSolve(const WagnerWhitinWindow& plans, const PlanArray& requirements)
{
    int last = plans.n;
    while (last >= 1 && SameBits(plans.R[last], requirements[last]))
        --last;
    if (!plans.startComplete)
        last = std::max(last, 1);
    return last;
}

// Start period 1's first lot when only R[1] changed since its scan was kept (R[1] > 0).
// Reuse rule: the scan's estimates and its stop do not involve R[1] (the first lot's held
// units weigh it by 0, the stop reads R[j + 1] for j >= 1), so they hold while the plans
// from period 2 on and the bound stay; the near-ties, whose prices do involve R[1], are
// priced afresh. False, with nothing changed, when the kept scan does not serve.
bool ReplayStartScan(WagnerWhitinWindow& plans, Real& quantity)
{
    const WagnerWhitinWindow::StartScan& scan = plans.startScan;
    if (!scan.valid || !plans.BoundServes(plans.R[1] + plans.tailRequirements[2]))
        return false;
    int best = 1;
    Real bestEstimate = scan.estimate[1], bestPrice = 0;
    bool bestPriced = false;
    for (int j = 2; j <= scan.stop; ++j) {
        const Real estimate = scan.estimate[j];
        const Standing standing = StandingOf(estimate, bestEstimate, plans.twoSlack);
        if (standing == Standing::Dearer)
            continue;
        if (standing == Standing::Near) {
            Real holding;
            if (!bestPriced) {
                bestPrice = best == 1 ? scan.singlePrice
                                      : plans.ExactCost(1, best, plans.FirstLot(1, best), holding);
                bestPriced = true;
            }
            const Real price = plans.ExactCost(1, j, plans.FirstLot(1, j), holding);
            if (!(price < bestPrice))
                continue;
            bestPrice = price;
        } else {
            bestPriced = false;
        }
        best = j;
        bestEstimate = estimate;
    }
    quantity = plans.FirstLot(1, best);
    plans.startComplete = false;
    return true;
}

template <bool kFirstOnly>
void PlanWagnerWhitin(RuleWorkspace& workspace, int n, const PlanArray& requirements,
                      PlanArray& orders, Real A, Real h, Real& orderCost, Real& holdingCost,
                      Real& totalCost)
{
    if (PlansNothing(n, orderCost, holdingCost, totalCost))
        return;
    n = std::min(n, kMaxHorizon);

    // The kept plans are of the last window the solver planned (none while n is 0). It
    // plans only fault-free windows, so reuse skips no fault; a tail shared with such a
    // window is fault-free itself. The solver also needs requirements that are not
    // negative, so that its own sums and bounds raise no fault the enumeration would not.
    WagnerWhitinWindow& plans = workspace.WagnerWhitin();
    const bool sameCosts = SameCosts(plans, n, A, h);
    int last = sameCosts ? StartPeriodsToSolve(plans, requirements) : n;
    const RequirementsCheck check = CheckRequirements(last, &requirements[1]);
    const bool faultFree = check.faultFree && (sameCosts || FaultFreeCosts(A, h));
    if (!faultFree || !check.nonNegative) {
        LotSizeWagnerWhitinByEnumeration(n, requirements, orders, A, h, orderCost, holdingCost,
                                         totalCost);
        return;
    }

    if (!sameCosts) {
        plans.n = n;
        plans.A = A;
        plans.h = h;
    }
    for (int k = 1; k <= last; ++k)
        plans.R[k] = requirements[k];
    if constexpr (kFirstOnly) {
        if (sameCosts && last == 1 && plans.R[1] > 0 && ReplayStartScan(plans, orders[1]))
            return;
        plans.Solve(last, true);
        orders[1] = plans.lot[1];  // the window is fault free: nothing skipped could fault
        return;
    }
    plans.Solve(last, false);
    plans.WritePlan(orders, orderCost, holdingCost, totalCost);
}

}  // namespace

void LotSizeWagnerWhitin(RuleWorkspace& workspace, int n, const PlanArray& requirements,
                         PlanArray& orders, Real A, Real h, Real& orderCost, Real& holdingCost,
                         Real& totalCost)
{
    PlanWagnerWhitin<false>(workspace, n, requirements, orders, A, h, orderCost, holdingCost,
                            totalCost);
}

void FirstOrderWagnerWhitin(RuleWorkspace& workspace, int n, const PlanArray& requirements,
                            PlanArray& orders, Real A, Real h, Real& orderCost,
                            Real& holdingCost, Real& totalCost)
{
    PlanWagnerWhitin<true>(workspace, n, requirements, orders, A, h, orderCost, holdingCost,
                           totalCost);
}
