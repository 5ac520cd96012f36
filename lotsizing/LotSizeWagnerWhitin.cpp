// Wagner-Whitin in quadratic time, choosing exactly the plan that the enumeration
// chooses, bit for bit.
//
// The enumeration prices every candidate by summing, period by period, the stock of the
// whole plan from its start period; equal costs keep the candidate met first. Those
// sums can only be reproduced by repeating them, which is what makes it cubic. Here each
// candidate is first priced from running sums, whose distance from the enumeration's
// figure is bounded by a rounding-error bound `slack`. A candidate whose estimate is
// clearly above or below the best so far is decided by the estimate; only near-ties are
// priced the enumeration's way. With requirements that are not negative (the engine's
// case) every stock is a sum of non-negative terms and the bound holds; in a fault-free
// window (FaultFreeWindow.h) nothing here can fault where the enumeration would not. Any
// other window goes to the enumeration.

#include <algorithm>
#include <cmath>

#include "lotsizing/EmptyWindow.h"
#include "lotsizing/FaultFreeWindow.h"
#include "lotsizing/FirstOrderRules.h"
#include "lotsizing/LotSizingRule.h"
#include "lotsizing/SameBits.h"
#include "lotsizing/WagnerWhitinEnumeration.h"

namespace {

constexpr Real kUnitRoundoff = 0x1p-64L;

struct BackwardPlans {
    bool faultFree = false;  // of the window last solved
    int n = 0;
    Real A = 0;
    Real h = 0;
    Real R[kMaxHorizon + 2] = {};
    // The best plan from start period k: `lot[k]` ordered in k (0 when R[k] is 0), then the
    // best plan from `next[k]` on. `orders[k]` counts its positive lots; `stockSum[k]` is
    // the sum of its end-of-period stocks from k on, as running sums give it.
    Real lot[kMaxHorizon + 2] = {};
    int next[kMaxHorizon + 2] = {};
    int orders[kMaxHorizon + 2] = {};
    Real stockSum[kMaxHorizon + 2] = {};
    // Estimates from the plans' parts: A * orders[k] + h * stockSum[k], and the sum of the
    // requirements from k on (for the bound).
    Real tailEstimate[kMaxHorizon + 2] = {};
    Real tailRequirements[kMaxHorizon + 2] = {};
    // The enumeration's holding sum of the best plan from k, from stock 0 on; known once
    // `holdingKnown[k]` is set.
    mutable Real holdingFrom[kMaxHorizon + 2] = {};
    mutable bool holdingKnown[kMaxHorizon + 2] = {};
    // Whether the best plan from k orders, in every period from k on, that period's
    // requirement, all of them positive and the same to the bit.
    bool sameSingles[kMaxHorizon + 2] = {};
    // Whether start period 1 is solved whole, not only its first lot.
    bool startComplete = false;
    // Start period 1's scan, as far as it does not involve R[1]: each candidate's estimate
    // (the first lot's stock weighs R[1] by 0), where the scan stops, and the price of the
    // candidate that orders for period 1 alone. It holds while only R[1] changes and the
    // rounding bound stays.
    struct StartScan {
        bool valid = false;
        int stop = 0;
        Real singlePrice = 0;
        Real estimate[kMaxHorizon + 1] = {};
    } startScan;
    // The sum of requirements the rounding bound in force was made for (-1: none), twice
    // the bound, and the planning-horizon stop with its margin.
    Real boundTotal = -1;
    Real twoSlack = 0;
    Real stopAbove = 0;

    Real HoldingFrom(int k) const
    {
        if (!holdingKnown[k]) {
            // A plan that orders just its first period's requirement (or nothing, for a
            // requirement of 0) ends that period with stock +0 and holding +0, exactly as
            // the plan from the next period starts.
            holdingFrom[k] = k <= n && next[k] == k + 1 ? HoldingFrom(k + 1) : TailHolding(k, 0, 0);
            holdingKnown[k] = true;
        }
        return holdingFrom[k];
    }

    // The enumeration's price of the plan that orders `firstLot` in k0 to cover k0..j and
    // then follows the best plan from j + 1: order cost plus the stock summed period by
    // period from k0, whose sum goes into `holding`.
    Real ExactCost(int k0, int j, Real firstLot, Real& holding) const
    {
        const Real orderCost = A * static_cast<Real>(1 + orders[j + 1]);
        // A lot for k0 alone leaves stock 0 and holding 0 after k0 (R - R is +0, and
        // +0 + (+-0) is +0): from there the sums are those of the best plan from k0 + 1.
        if (j == k0) {
            holding = HoldingFrom(k0 + 1);
            return orderCost + holding;
        }
        const Real none = 0;
        Real stock = 0;
        holding = 0;
        stock = (stock + firstLot) - R[k0];
        holding = holding + stock * h;
        for (int t = k0 + 1; t <= j; ++t) {
            stock = (stock + none) - R[t];
            holding = holding + stock * h;
        }
        holding = TailHolding(j + 1, stock, holding);
        return orderCost + holding;
    }

    // The lot ordered in k0 to cover k0..j, and the sum of (t - k0) * R[t] over those
    // periods, by the same running sums as the scan in Solve.
    Real FirstLot(int k0, int j) const
    {
        Real firstLot = -0.0L;
        for (int t = k0; t <= j; ++t)
            firstLot = firstLot + R[t];
        return firstLot;
    }
    Real FirstLotHeld(int k0, int j) const
    {
        Real heldUnits = 0;
        Real span = 0;
        for (int t = k0; t <= j; ++t, span = span + 1)
            heldUnits = heldUnits + span * R[t];
        return heldUnits;
    }

    // Continues the period-by-period sums along the best plan from period k.
    Real TailHolding(int k, Real stock, Real holding) const
    {
        // A plan that orders each period's requirement, the same in every period, takes the
        // same step each period: once a step leaves the stock as it found it, every later
        // one does, and only the holding sum goes on.
        if (k <= n && sameSingles[k]) {
            const Real v = R[k];
            const Real first = (stock + v) - v;
            if (SameBits((first + v) - v, first)) {
                const Real cost = first * h;
                for (int t = k; t <= n; ++t)
                    holding = holding + cost;
                return holding;
            }
        }
        const Real none = 0;
        int node = k;
        for (int t = k; t <= n; ++t) {
            Real ordered = none;
            if (t == node) {
                ordered = lot[node];
                node = next[node];
            }
            stock = (stock + ordered) - R[t];
            holding = holding + stock * h;
        }
        return holding;
    }

    // Start period 1's first lot when only R[1] changed since a scan was kept (R[1] > 0):
    // the scan again with its estimates and stop, pricing the enumeration's way only the
    // near-ties, exactly as Solve does. False, with nothing changed, when the kept scan
    // does not serve.
    bool LotAtStart(Real& quantity)
    {
        const Real total = R[1] + tailRequirements[2];
        if (!startScan.valid || !(total <= boundTotal && 4 * total > boundTotal))
            return false;
        int best = 1;
        Real bestEstimate = startScan.estimate[1], bestExact = 0;
        bool bestExactKnown = false;
        for (int j = 2; j <= startScan.stop; ++j) {
            const Real estimate = startScan.estimate[j];
            if (estimate < bestEstimate - twoSlack) {
                best = j;
                bestEstimate = estimate;
                bestExactKnown = false;
            } else if (!(estimate > bestEstimate + twoSlack)) {
                Real holding;
                if (!bestExactKnown) {
                    bestExact = best == 1 ? startScan.singlePrice
                                          : ExactCost(1, best, FirstLot(1, best), holding);
                    bestExactKnown = true;
                }
                const Real exact = ExactCost(1, j, FirstLot(1, j), holding);
                if (exact < bestExact) {
                    best = j;
                    bestEstimate = estimate;
                    bestExact = exact;
                }
            }
        }
        quantity = FirstLot(1, best);
        startComplete = false;
        return true;
    }

    // Solves the start periods `last` down to 1; the plans from later start periods are
    // those of the previous window, whose requirements from there on were the same. With
    // `lotOnlyAtStart`, start period 1 gets only its first lot, lot[1].
    void Solve(int last, bool lotOnlyAtStart)
    {
        if (last == n) {  // nothing kept from the previous window
            tailRequirements[n + 1] = 0;
            holdingKnown[n + 1] = false;
            lot[n + 1] = 0;
            next[n + 1] = n + 2;
            orders[n + 1] = 0;
            stockSum[n + 1] = 0;
            tailEstimate[n + 1] = 0;
            boundTotal = -1;
        }
        for (int k = last; k >= 1; --k)
            tailRequirements[k] = R[k] + tailRequirements[k + 1];
        const Real total = tailRequirements[1];
        // The enumeration's price of every candidate lies within `slack` of its estimate
        // for any window whose requirements sum to at most `boundTotal`. A larger bound is
        // as valid (it only sends more near-ties to exact pricing), so one bound serves
        // while the sum stays between a quarter of it and it.
        //
        // Holding period j + 1's requirement from k0 costs h * (j + 1 - k0) * R[j + 1]; once
        // that exceeds A, ordering again in j + 1 beats every first lot longer than j (the
        // planning-horizon property), so the scan can stop. The margin covers the slack of
        // the estimates it compares.
        if (!(total <= boundTotal && 4 * total > boundTotal)) {
            boundTotal = 2 * total;
            const Real magnitude = std::fabs(A) * (n + 1) + std::fabs(h) * boundTotal * (n + 1);
            const Real slack = 16 * kUnitRoundoff * (n + 2) * (n + 2) * magnitude;
            twoSlack = 2 * slack;
            stopAbove = A + 16 * slack;
            startScan.valid = false;
        }
        const bool holdingNotNegative = h >= 0;
        if (last >= 2 || last == n)
            startScan.valid = false;

        for (int k0 = last; k0 >= 1; --k0) {
            holdingKnown[k0] = false;
            if (R[k0] <= 0) {  // the single candidate: nothing now, the best plan from k0 + 1
                lot[k0] = 0;
                next[k0] = k0 + 1;
                orders[k0] = orders[k0 + 1];
                stockSum[k0] = stockSum[k0 + 1];
                tailEstimate[k0] = tailEstimate[k0 + 1];
                sameSingles[k0] = false;
                startComplete = true;
                continue;
            }
            // The scan's running sums; the best candidate's are formed again from `best`,
            // which keeps fewer extended values alive in the loop.
            Real firstLot = -0.0L;  // the enumeration accumulates from minus the entering stock
            Real heldUnits = 0;    // sum of (t - k0) * R[t]: the first lot's stock summed
            Real span = 0;         // j - k0
            int best = 0;
            Real bestEstimate = 0, bestExact = 0, bestHolding = 0;
            bool bestExactKnown = false;
            for (int j = k0; j <= n; ++j, span = span + 1) {
                firstLot = firstLot + R[j];
                heldUnits = heldUnits + span * R[j];
                const Real estimate = (A + h * heldUnits) + tailEstimate[j + 1];
                if (k0 == 1)
                    startScan.estimate[j] = estimate;
                bool better;
                if (best == 0 || estimate < bestEstimate - twoSlack) {
                    better = true;
                    bestExactKnown = false;
                } else if (estimate > bestEstimate + twoSlack) {
                    better = false;
                } else {
                    if (!bestExactKnown) {
                        bestExact = ExactCost(k0, best, FirstLot(k0, best), bestHolding);
                        bestExactKnown = true;
                    }
                    Real holding;
                    const Real exact = ExactCost(k0, j, firstLot, holding);
                    better = exact < bestExact;
                    if (better) {
                        bestExact = exact;
                        bestHolding = holding;
                    }
                }
                if (better) {
                    best = j;
                    bestEstimate = estimate;
                }
                if (k0 == 1)
                    startScan.stop = j;
                if (holdingNotNegative && j < n && h * (span + 1) * R[j + 1] > stopAbove)
                    break;
            }
            if (k0 == 1) {
                Real holding;
                startScan.singlePrice = ExactCost(1, 1, R[1], holding);
                startScan.valid = true;
            }
            lot[k0] = FirstLot(k0, best);
            if (k0 == 1 && lotOnlyAtStart) {  // the rest of start period 1 is read by no one
                startComplete = false;
                break;
            }
            sameSingles[k0] = best == k0 && (k0 == n || (sameSingles[k0 + 1] &&
                                                         SameBits(R[k0 + 1], R[k0])));
            next[k0] = best + 1;
            orders[k0] = 1 + orders[best + 1];
            stockSum[k0] = FirstLotHeld(k0, best) + stockSum[best + 1];
            tailEstimate[k0] = A * static_cast<Real>(orders[k0]) + h * stockSum[k0];
            if (bestExactKnown) {  // priced the enumeration's way: its holding sum is known
                holdingFrom[k0] = bestHolding;
                holdingKnown[k0] = true;
            }
            startComplete = true;
        }
    }
};

// One set of plans per thread, shared by the full and the first-order forms.
BackwardPlans& ThreadPlans()
{
    thread_local BackwardPlans plans;
    return plans;
}

template <bool kFirstOnly>
void PlanWagnerWhitin(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                      Real& orderCost, Real& holdingCost, Real& totalCost)
{
    if (PlansNothing(n, orderCost, holdingCost, totalCost))
        return;
    n = std::min(n, kMaxHorizon);

    // The plans from a start period on depend only on the requirements from there on (and
    // on n, A and h). The engine's windows from one period to the next often share their
    // tail, so only the start periods up to the last differing requirement are solved.
    // That reuse is limited to windows where no arithmetic can fault (a tail shared with
    // such a window is such a tail): elsewhere it could skip a fault.
    BackwardPlans& plans = ThreadPlans();
    const bool sameCosts =
        plans.faultFree && plans.n == n && SameBits(plans.A, A) && SameBits(plans.h, h);
    int last = n;
    if (sameCosts)
        while (last >= 1 && SameBits(plans.R[last], requirements[last]))
            --last;
    if (!plans.startComplete)
        last = std::max(last, 1);
    const bool faultFree = sameCosts ? FaultFreeRequirements(last, &requirements[1])
                                     : FaultFreeWindow(n, &requirements[1], A, h);
    if (!faultFree)
        last = n;

    // The quadratic search needs requirements that are not negative, and a fault-free
    // window, so that its own sums and bounds raise no fault the enumeration would not;
    // the shared tail passed that test before.
    bool suited = faultFree;
    for (int k = 1; k <= last && suited; ++k)
        suited = requirements[k] >= 0;
    if (!suited) {
        LotSizeWagnerWhitinByEnumeration(n, requirements, orders, A, h, orderCost, holdingCost,
                                         totalCost);
        return;
    }

    plans.faultFree = faultFree;
    if (!sameCosts) {
        plans.n = n;
        plans.A = A;
        plans.h = h;
    }
    for (int k = 1; k <= last; ++k)
        plans.R[k] = requirements[k];
    if constexpr (kFirstOnly)
        if (sameCosts && last == 1 && plans.R[1] > 0 && plans.LotAtStart(orders[1]))
            return;
    plans.Solve(last, kFirstOnly);
    if constexpr (kFirstOnly)
        if (faultFree) {  // nothing skipped could fault
            orders[1] = plans.lot[1];
            return;
        }

    int node = 1;
    for (int t = 1; t <= n; ++t) {
        if (t == node) {
            orders[t] = plans.lot[node];
            node = plans.next[node];
        } else {
            orders[t] = 0;
        }
    }
    orderCost = A * static_cast<Real>(plans.orders[1]);
    holdingCost = plans.HoldingFrom(1);
    totalCost = orderCost + holdingCost;
}

}  // namespace

void LotSizeWagnerWhitin(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                         Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanWagnerWhitin<false>(n, requirements, orders, A, h, orderCost, holdingCost, totalCost);
}

void FirstOrderWagnerWhitin(int n, const PlanArray& requirements, PlanArray& orders, Real A,
                            Real h, Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanWagnerWhitin<true>(n, requirements, orders, A, h, orderCost, holdingCost, totalCost);
}
