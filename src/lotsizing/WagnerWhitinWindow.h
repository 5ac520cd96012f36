#pragma once
// Wagner-Whitin over one window in quadratic time, choosing exactly the plan that the
// enumeration (WagnerWhitinEnumeration.h) chooses, bit for bit.
//
// The enumeration works backwards over start periods k0 = n..1. From k0 its candidates
// are, for j = k0..n in turn, the plan that orders in k0 just enough for k0..j and then
// follows the best plan from j + 1; it prices each by summing, period by period, the stock
// of the whole plan from k0, and a later candidate replaces the kept one only when
// strictly cheaper. Those sums can only be reproduced by repeating them, which is what
// makes it cubic. Here each candidate is first priced by an estimate from running sums,
// and only candidates whose estimate is near the best one's are priced the enumeration's
// way. The window must have no negative requirement and be fault free (FaultFreeWindow.h):
// then every stock of every candidate plan lies in [0, S], S the window's sum of
// requirements, and nothing here can fault where the enumeration would not.
//
// The rounding bound. Let u = 2^-64, the unit roundoff of the extended format; B >= S the
// sum the bound is made for; M = |A|(n+1) + |h|B(n+1). A candidate's estimate and its
// enumeration price each come from the candidate's exact cost by rounding alone, and
//  - each takes at most 8(n+2) roundings: the price one per requirement summed into a lot,
//    four per period (stock plus order, minus requirement, times h, into the sum) and two
//    to combine; the estimate two per period for the first lot's held units, three per
//    period for the stock sums of the plan after it, and six to combine;
//  - each rounding errs by at most u times the value rounded, and every value rounded is,
//    in cost units (a quantity weighed by |h|), at most M: a lot or stock at most 2B, a
//    sum of stocks at most (n+1)B, an order cost at most (n+1)|A|;
//  - an error is carried into at most n + 2 terms of the figure (a stock's error into
//    every later period's stock and holding term).
// So each figure lies within 8(n+2)^2 uM of the exact cost, and the two within
//     slack = 16 u (n+2)^2 M
// of each other (to first order in u; the generous counts leave more room than the
// higher-order terms need).
//
// Why a margin of 2 slack decides. Every candidate's price lies within slack of its
// estimate. An estimate more than 2 slack below the best one's therefore means a price
// strictly below the best's, which the enumeration takes; one more than 2 slack above
// means a price strictly above, which it does not. Between, either could happen, and both
// are priced the enumeration's way.
//
// Why the horizon stop needs its margin. Let h >= 0 and h (j+1-k0) R[j+1] > A. A
// candidate whose first lot also covers j + 1 (or more) holds those requirements from k0.
// The plan with candidate j's first lot that orders them instead at the first positive
// requirement after j costs exactly at least h (j+1-k0) R[j+1] - A less: one more order,
// less holding. Candidate j follows the best plan from j + 1, whose price is at most that
// plan's tail's, but whose exact cost may exceed it by up to slack (two prices, each within
// slack/2 of its exact cost). So the longer candidate costs exactly at least
// h (j+1-k0) R[j+1] - A - slack more than candidate j, and its price is above j's (and so
// above the best one's) once that exceeds another slack. The scan stops once
// h (j+1-k0) R[j+1] > A + 16 slack: more than the 2 slack needed, plus the rounding of the
// test itself.

#include "lotsizing/SameBits.h"
#include "model/ModelTypes.h"

// Where a candidate's estimate stands against the best one's, by the margin derived above:
// clearly cheaper or dearer, or near enough that both are priced the enumeration's way.
enum class Standing { Cheaper, Dearer, Near };

inline Standing StandingOf(Real estimate, Real bestEstimate, Real twoSlack)
{
    if (estimate < bestEstimate - twoSlack)
        return Standing::Cheaper;
    if (estimate > bestEstimate + twoSlack)
        return Standing::Dearer;
    return Standing::Near;
}

// The best plans from every start period of one window.
struct WagnerWhitinWindow {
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
    // `holdingKnown[k]` is set. It depends only on the plans from k on, so it stays known
    // while they are kept.
    Real holdingFrom[kMaxHorizon + 2] = {};
    bool holdingKnown[kMaxHorizon + 2] = {};
    // Whether the best plan from k orders, in every period from k on, that period's
    // requirement, all of them positive and the same to the bit.
    bool sameSingles[kMaxHorizon + 2] = {};
    // Whether start period 1's plan is whole, not only its first lot.
    bool startComplete = false;
    // Start period 1's scan as far as it does not involve R[1]: each candidate's estimate
    // (the first lot's stock weighs R[1] by 0), where the scan stopped, and the price of
    // the candidate that orders for period 1 alone (the plan from period 2 with one more
    // order). Valid while the bound and the plans from period 2 on are those it was made
    // with.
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

    // Solves the start periods `last` down to 1 of the window n, A, h, R; the plans from
    // later start periods must be this window's (with last == n there are none). With
    // `lotOnlyAtStart`, start period 1 gets only its first lot, lot[1].
    void Solve(int last, bool lotOnlyAtStart);
    // Whether the bound in force serves a window whose requirements sum to `total`.
    bool BoundServes(Real total) const;
    // The enumeration's price of the plan that orders `firstLot` in k0 to cover k0..j and
    // then follows the best plan from j + 1, with its holding sum in `holding`.
    Real ExactCost(int k0, int j, Real firstLot, Real& holding);
    // The lot ordered in k0 to cover k0..j, by the same running sum as the scan.
    Real FirstLot(int k0, int j) const;
    // The whole plan from start period 1 and its costs, as the enumeration gives them.
    void WritePlan(PlanArray& planned, Real& orderCost, Real& holdingCost, Real& totalCost);

private:
    // The candidate a scan keeps, and its holding sum where it was priced.
    struct Choice {
        int best = 0;
        bool priced = false;
        Real holding = 0;
    };

    void StartAfresh();
    void FitBound(Real total);
    void PlanNothingAt(int k0);
    Choice Scan(int k0);
    void Keep(int k0, const Choice& choice);
    Real HoldingFrom(int k);
    Real FirstLotHeld(int k0, int j) const;
    Real TailHolding(int k, Real stock, Real holding) const;
};

// The pricing of near-ties, inline: the scan and its replay (WagnerWhitinAcrossWindows.cpp)
// call it in their inner loops.

// A bound made for a larger sum is as valid (it only sends more near-ties to exact
// pricing), so one bound serves while the sum stays between a quarter of it and it.
inline bool WagnerWhitinWindow::BoundServes(Real total) const
{
    return total <= boundTotal && 4 * total > boundTotal;
}

inline Real WagnerWhitinWindow::HoldingFrom(int k)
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

inline Real WagnerWhitinWindow::ExactCost(int k0, int j, Real firstLot, Real& holding)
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

inline Real WagnerWhitinWindow::FirstLot(int k0, int j) const
{
    Real firstLot = -0.0L;
    for (int t = k0; t <= j; ++t)
        firstLot = firstLot + R[t];
    return firstLot;
}

// Continues the enumeration's period-by-period sums along the best plan from period k.
inline Real WagnerWhitinWindow::TailHolding(int k, Real stock, Real holding) const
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
