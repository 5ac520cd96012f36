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
// Why the horizon stop needs its margin. With h >= 0, once h (j+1-k0) R[j+1] exceeds A, a
// first lot that also covers j + 1 (or more) costs more than candidate j followed by an
// order at the first positive requirement after j: that order costs A and saves holding
// of at least that amount. Candidate j follows the best plan from j + 1 instead, whose
// price is at most that plan's, but whose exact cost may be above it by up to slack (two
// prices each within slack/2 of their exact costs). So a longer candidate costs exactly at
// least h (j+1-k0) R[j+1] - A - slack more than candidate j, and its price is above j's
// (and so above the best one's) once that exceeds another slack: the scan stops once h (j+1-k0) R[j+1] > A + 16 slack,
// more than the 2 slack needed plus the rounding of the test itself.

#include "model/ModelState.h"

// The choice among one start period's candidates, offered in the enumeration's order.
struct CandidateChoice {
    int best = 0;  // none yet
    Real bestEstimate = 0;
    bool bestPriced = false;  // whether bestPrice and bestHolding are known
    Real bestPrice = 0;
    Real bestHolding = 0;

    // Candidate j with its estimate; `priceBest(best, holding)` and `priceCandidate(holding)`
    // give the enumeration's price and holding sum of the best and of this candidate.
    template <class PriceBest, class PriceCandidate>
    void Offer(int j, Real estimate, Real twoSlack, PriceBest&& priceBest,
               PriceCandidate&& priceCandidate)
    {
        if (best == 0 || estimate < bestEstimate - twoSlack) {
            best = j;
            bestEstimate = estimate;
            bestPriced = false;
            return;
        }
        if (estimate > bestEstimate + twoSlack)
            return;
        if (!bestPriced) {
            bestPrice = priceBest(best, bestHolding);
            bestPriced = true;
        }
        Real holding;
        const Real price = priceCandidate(holding);
        if (price < bestPrice) {
            best = j;
            bestEstimate = estimate;
            bestPrice = price;
            bestHolding = holding;
        }
    }
};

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
    // `holdingKnown[k]` is set.
    Real holdingFrom[kMaxHorizon + 2] = {};
    bool holdingKnown[kMaxHorizon + 2] = {};
    // Whether the best plan from k orders, in every period from k on, that period's
    // requirement, all of them positive and the same to the bit.
    bool sameSingles[kMaxHorizon + 2] = {};
    // Whether start period 1's plan is whole, not only its first lot.
    bool startComplete = false;
    // Start period 1's scan as far as it does not involve R[1]: each candidate's estimate
    // (the first lot's stock weighs R[1] by 0) and where the scan stopped. Valid while the
    // bound and the plans from period 2 on are those it was made with.
    struct StartScan {
        bool valid = false;
        int stop = 0;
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
    void StartAfresh();
    void FitBound(Real total);
    void PlanNothingAt(int k0);
    CandidateChoice Scan(int k0);
    void Keep(int k0, const CandidateChoice& choice);
    Real HoldingFrom(int k);
    Real FirstLotHeld(int k0, int j) const;
    Real TailHolding(int k, Real stock, Real holding) const;
};
