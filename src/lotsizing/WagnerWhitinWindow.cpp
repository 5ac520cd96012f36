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
        const Choice choice = Scan(k0);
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
WagnerWhitinWindow::Choice WagnerWhitinWindow::Scan(int k0)
{
    const bool mayStop = h >= 0;
    // The scan's running sums; the best candidate's are formed again from `best`, which
    // keeps fewer extended values alive in the loop.
    Real firstLot = -0.0L;  // the enumeration accumulates from minus the entering stock
    Real heldUnits = 0;     // sum of (t - k0) * R[t]: the first lot's stock summed
    Real span = 0;          // j - k0
    Choice choice;
    Real bestEstimate = 0, bestPrice = 0;
    for (int j = k0; j <= n; ++j, span = span + 1) {
        firstLot = firstLot + R[j];
        heldUnits = heldUnits + span * R[j];
        const Real estimate = (A + h * heldUnits) + tailEstimate[j + 1];
        const Standing standing =
            choice.best == 0 ? Standing::Cheaper : StandingOf(estimate, bestEstimate, twoSlack);
        if (standing == Standing::Cheaper) {
            choice.best = j;
            choice.priced = false;
            bestEstimate = estimate;
        } else if (standing == Standing::Near) {
            if (!choice.priced) {
                bestPrice = ExactCost(k0, choice.best, FirstLot(k0, choice.best), choice.holding);
                choice.priced = true;
            }
            Real holding;
            const Real price = ExactCost(k0, j, firstLot, holding);
            if (price < bestPrice) {
                choice.best = j;
                choice.holding = holding;
                bestEstimate = estimate;
                bestPrice = price;
            }
        }
        if (k0 == 1) {
            startScan.estimate[j] = estimate;
            startScan.stop = j;
        }
        if (mayStop && j < n && h * (span + 1) * R[j + 1] > stopAbove)
            break;
    }
    if (k0 == 1) {
        Real holding;
        startScan.singlePrice = ExactCost(1, 1, R[1], holding);
        startScan.valid = true;
    }
    return choice;
}

void WagnerWhitinWindow::Keep(int k0, const Choice& choice)
{
    const int best = choice.best;
    sameSingles[k0] =
        best == k0 && (k0 == n || (sameSingles[k0 + 1] && SameBits(R[k0 + 1], R[k0])));
    next[k0] = best + 1;
    orders[k0] = 1 + orders[best + 1];
    stockSum[k0] = FirstLotHeld(k0, best) + stockSum[best + 1];
    tailEstimate[k0] = A * static_cast<Real>(orders[k0]) + h * stockSum[k0];
    if (choice.priced) {  // priced the enumeration's way: its holding sum is known
        holdingFrom[k0] = choice.holding;
        holdingKnown[k0] = true;
    }
    startComplete = true;
}

Real WagnerWhitinWindow::FirstLotHeld(int k0, int j) const
{
    Real heldUnits = 0;
    Real span = 0;
    for (int t = k0; t <= j; ++t, span = span + 1)
        heldUnits = heldUnits + span * R[t];
    return heldUnits;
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
