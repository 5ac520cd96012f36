#include <algorithm>
#include <cmath>
#include <limits>

#include "lotsizing/LotSizingRule.h"

namespace {

// A candidate lot covering the next k open periods: its quantity C(k) and holding cost
// H(k) = sum of ((j-1)*W[j])*h. Both are running sums over j = 1..k in increasing j, so
// extending a candidate by one period gives bit for bit what summing afresh would.
struct Candidate {
    int k = 0;
    Real quantity = 0;
    Real holding = 0;

    void Extend(Real w, Real h)
    {
        quantity = quantity + w;
        holding = holding + (static_cast<Real>(k) * w) * h;
        ++k;
    }
};

struct EOQCriterion {
    Real eoq = 0;
    bool unbounded = false;

    // From the whole window, leading zeros included.
    void Prepare(const Real* requirements, int n, Real A, Real h)
    {
        if (h == 0) {
            unbounded = true;  // EOQ is +inf; avoid the division and inf - inf later
            return;
        }
        Real demand = 0;
        for (int i = 0; i < n; ++i)
            demand = demand + requirements[i];
        eoq = std::sqrt(((2 * A) * demand) / n / h);
    }

    Real operator()(const Candidate& c, Real) const
    {
        // Every lot falls short of an unbounded EOQ; the longest falls least short.
        if (unbounded)
            return -static_cast<Real>(c.k);
        return std::fabs(c.quantity - eoq);
    }
};

struct SilverMealCriterion {
    void Prepare(const Real*, int, Real, Real) {}
    Real operator()(const Candidate& c, Real A) const
    {
        return (A + c.holding) / static_cast<Real>(c.k);
    }
};

struct LeastUnitCostCriterion {
    void Prepare(const Real*, int, Real, Real) {}
    Real operator()(const Candidate& c, Real A) const
    {
        // An empty lot has no unit cost; rank it last so any real lot beats it.
        if (c.quantity == 0)
            return std::numeric_limits<Real>::infinity();
        return (A + c.holding) / c.quantity;
    }
};

struct PartPeriodCriterion {
    void Prepare(const Real*, int, Real, Real) {}
    Real operator()(const Candidate& c, Real A) const
    {
        return std::fabs(A - c.holding);
    }
};

// The skeleton shared by the four heuristics: lot after lot, each covering the first
// k with the smallest criterion.
template <class Criterion>
void PlanLots(Criterion criterion, int n, const PlanArray& requirements, PlanArray& orders,
              Real A, Real h, Real& orderCost, Real& holdingCost, Real& totalCost)
{
    if (n < 1) {
        orderCost = 0;
        holdingCost = 0;
        totalCost = 0;
        return;
    }
    n = std::min(n, kMaxHorizon);  // never index past the arrays

    // Copied before any order is written, in case the caller passes one array twice.
    Real work[kMaxHorizon];
    std::copy(requirements.begin(), requirements.begin() + n, work);
    for (int p = 1; p <= n; ++p)
        orders[p] = 0;
    criterion.Prepare(work, n, A, h);

    // Leading zero requirements are skipped; later ones are not.
    int p = 1;
    while (p <= n && work[p - 1] == 0)
        ++p;
    int rem = n - (p - 1);

    int orderCount = 0;
    Real holding = 0;
    while (rem > 0) {
        const Real* open = work + (p - 1);
        Candidate candidate;
        candidate.Extend(open[0], h);
        int m = 1;
        Real bestCriterion = criterion(candidate, A);
        // The whole range is scanned: the criterion may fall again after a rise.
        for (int k = 2; k <= rem; ++k) {
            candidate.Extend(open[k - 1], h);
            const Real c = criterion(candidate, A);
            if (c < bestCriterion) {
                m = k;
                bestCriterion = c;
            }
        }
        // The chosen lot's sums again: the same running sums give the same values.
        Candidate best;
        for (int k = 1; k <= m; ++k)
            best.Extend(open[k - 1], h);
        orders[p] = best.quantity;
        if (best.quantity > 0)
            ++orderCount;
        holding = holding + best.holding;
        p += best.k;
        rem -= best.k;
    }

    orderCost = static_cast<Real>(orderCount) * A;
    holdingCost = holding;
    totalCost = orderCost + holdingCost;
}

}  // namespace

void LotSizeEOQ(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanLots(EOQCriterion{}, n, requirements, orders, A, h, orderCost, holdingCost, totalCost);
}

void LotSizeSilverMeal(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                       Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanLots(SilverMealCriterion{}, n, requirements, orders, A, h, orderCost, holdingCost,
             totalCost);
}

void LotSizeLeastUnitCost(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                          Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanLots(LeastUnitCostCriterion{}, n, requirements, orders, A, h, orderCost, holdingCost,
             totalCost);
}

void LotSizePartPeriod(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                       Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanLots(PartPeriodCriterion{}, n, requirements, orders, A, h, orderCost, holdingCost,
             totalCost);
}
