#include "lotsizing/WagnerWhitinWindow.h"

#include <cmath>

#include "lotsizing/SameBits.h"

namespace {

constexpr Real kUnitRoundoff = 0x1p-64L;

}  // namespace

void WagnerWhitinWindow::Solve(int last, bool lotOnlyAtStart)
{
    if (last == n)
        StartAfresh();
    for (int k = last; k >= 1; --k)
        tailRequirements[k] = R[k] + tailRequirements[k + 1];
    FitBound(tailRequirements[1]);
    if (last >= 2 || last == n)  // the plans from period 2 on are new
        startScan.valid = false;

    for (int k0 = last; k0 >= 1; --k0) {
        holdingKnown[k0] = false;
        if (R[k0] <= 0) {
            PlanNothingAt(k0);
            continue;
        }
        const CandidateChoice choice = Scan(k0);
        lot[k0] = FirstLot(k0, choice.best);
        if (k0 == 1 && lotOnlyAtStart) {  // the rest of start period 1 is read by no one
            startComplete = false;
            break;
        }
        Keep(k0, choice);
    }
}

// No plan is kept: the start period after the window is an empty plan.
void WagnerWhitinWindow::StartAfresh()
{
    tailRequirements[n + 1] = 0;
    holdingKnown[n + 1] = false;
    lot[n + 1] = 0;
    next[n + 1] = n + 2;
    orders[n + 1] = 0;
    stockSum[n + 1] = 0;
    tailEstimate[n + 1] = 0;
    boundTotal = -1;
}

// A bound made for a larger sum is as valid (it only sends more near-ties to exact
// pricing), so one bound serves while the sum stays between a quarter of it and it.
bool WagnerWhitinWindow::BoundServes(Real total) const
{
    return total <= boundTotal && 4 * total > boundTotal;
}

// The bound of the header's derivation, made for twice the sum.
void WagnerWhitinWindow::FitBound(Real total)
{
    if (BoundServes(total))
        return;
    boundTotal = 2 * total;
    const Real magnitude = std::fabs(A) * (n + 1) + std::fabs(h) * boundTotal * (n + 1);
    const Real slack = 16 * kUnitRoundoff * (n + 2) * (n + 2) * magnitude;
    twoSlack = 2 * slack;
    stopAbove = A + 16 * slack;
    startScan.valid = false;
}

// The single candidate of a period without requirement: nothing now, the best plan from
// k0 + 1.
void WagnerWhitinWindow::PlanNothingAt(int k0)
{
    lot[k0] = 0;
    next[k0] = k0 + 1;
    orders[k0] = orders[k0 + 1];
    stockSum[k0] = stockSum[k0 + 1];
    tailEstimate[k0] = tailEstimate[k0 + 1];
    sameSingles[k0] = false;
    startComplete = true;
}

// The candidates from k0 in the enumeration's order, up to the planning-horizon stop.
CandidateChoice WagnerWhitinWindow::Scan(int k0)
{
    const bool mayStop = h >= 0;
    Real firstLot = -0.0L;  // the enumeration accumulates from minus the entering stock
    Real heldUnits = 0;     // sum of (t - k0) * R[t]: the first lot's stock summed
    Real span = 0;          // j - k0
    CandidateChoice choice;
    // The best candidate's lot is formed again from `best`, which keeps fewer extended
    // values alive in the loop.
    const auto priceBest = [&](int best, Real& holding) {
        return ExactCost(k0, best, FirstLot(k0, best), holding);
    };
    for (int j = k0; j <= n; ++j, span = span + 1) {
        firstLot = firstLot + R[j];
        heldUnits = heldUnits + span * R[j];
        const Real estimate = (A + h * heldUnits) + tailEstimate[j + 1];
        choice.Offer(j, estimate, twoSlack, priceBest,
                     [&](Real& holding) { return ExactCost(k0, j, firstLot, holding); });
        if (k0 == 1) {
            startScan.estimate[j] = estimate;
            startScan.stop = j;
        }
        if (mayStop && j < n && h * (span + 1) * R[j + 1] > stopAbove)
            break;
    }
    if (k0 == 1)
        startScan.valid = true;
    return choice;
}

void WagnerWhitinWindow::Keep(int k0, const CandidateChoice& choice)
{
    const int best = choice.best;
    sameSingles[k0] =
        best == k0 && (k0 == n || (sameSingles[k0 + 1] && SameBits(R[k0 + 1], R[k0])));
    next[k0] = best + 1;
    orders[k0] = 1 + orders[best + 1];
    stockSum[k0] = FirstLotHeld(k0, best) + stockSum[best + 1];
    tailEstimate[k0] = A * static_cast<Real>(orders[k0]) + h * stockSum[k0];
    if (choice.bestPriced) {  // priced the enumeration's way: its holding sum is known
        holdingFrom[k0] = choice.bestHolding;
        holdingKnown[k0] = true;
    }
    startComplete = true;
}

Real WagnerWhitinWindow::HoldingFrom(int k)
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

Real WagnerWhitinWindow::ExactCost(int k0, int j, Real firstLot, Real& holding)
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

Real WagnerWhitinWindow::FirstLot(int k0, int j) const
{
    Real firstLot = -0.0L;
    for (int t = k0; t <= j; ++t)
        firstLot = firstLot + R[t];
    return firstLot;
}

// The sum of (t - k0) * R[t] over k0..j, by the same running sums as the scan.
Real WagnerWhitinWindow::FirstLotHeld(int k0, int j) const
{
    Real heldUnits = 0;
    Real span = 0;
    for (int t = k0; t <= j; ++t, span = span + 1)
        heldUnits = heldUnits + span * R[t];
    return heldUnits;
}

// Continues the enumeration's period-by-period sums along the best plan from period k.
Real WagnerWhitinWindow::TailHolding(int k, Real stock, Real holding) const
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

void WagnerWhitinWindow::WritePlan(PlanArray& planned, Real& orderCost, Real& holdingCost,
                                   Real& totalCost)
{
    int node = 1;
    for (int t = 1; t <= n; ++t) {
        if (t == node) {
            planned[t] = lot[node];
            node = next[node];
        } else {
            planned[t] = 0;
        }
    }
    orderCost = A * static_cast<Real>(orders[1]);
    holdingCost = HoldingFrom(1);
    totalCost = orderCost + holdingCost;
}
