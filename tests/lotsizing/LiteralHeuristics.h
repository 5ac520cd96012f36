#pragma once
// The four heuristics as first written: every criterion recomputes C(k) and H(k) from the
// start. The production rules must reproduce these plans and costs bit for bit.

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/ModelState.h"

namespace oracle {
namespace detail {

// The requirements not yet covered, seen from the period where the next lot goes:
// W(1) is that period's requirement.
class OpenWindow {
public:
    OpenWindow(const Real* first, Real h) : first_(first), h_(h) {}

    Real W(int j) const { return first_[j - 1]; }

    // C(k): the quantity of a lot covering k periods.
    Real Quantity(int k) const
    {
        Real quantity = 0;
        for (int j = 1; j <= k; ++j)
            quantity = quantity + W(j);
        return quantity;
    }

    // H(k), summed afresh for every k with h in each term: the rounding must not
    // depend on how sums are shared between candidates.
    Real LotHoldingCost(int k) const
    {
        Real cost = 0;
        for (int j = 1; j <= k; ++j)
            cost = cost + (static_cast<Real>(j - 1) * W(j)) * h_;
        return cost;
    }

private:
    const Real* first_;
    Real h_;
};

// |C(k) - EOQ| with EOQ = sqrt(2 A D / n / h), D the sum of all n requirements in period
// order. With h = 0 the EOQ is unbounded: every lot falls short of it, the longest least,
// so the criterion ranks lots by their length alone.
class EOQCriterion {
public:
    void Prepare(const Real* window, int n, Real A, Real h)
    {
        unbounded_ = h == 0;
        if (unbounded_)
            return;
        Real D = 0;
        for (const Real* r = window; r != window + n; ++r)
            D = D + *r;
        eoq_ = std::sqrt(2 * A * D / n / h);
    }

    Real operator()(const OpenWindow& w, int k, Real) const
    {
        return unbounded_ ? -static_cast<Real>(k) : std::fabs(w.Quantity(k) - eoq_);
    }

private:
    bool unbounded_ = false;
    Real eoq_ = 0;
};

struct SilverMealCriterion {
    void Prepare(const Real*, int, Real, Real) {}
    Real operator()(const OpenWindow& w, int k, Real A) const
    {
        return (A + w.LotHoldingCost(k)) / static_cast<Real>(k);
    }
};

struct LeastUnitCostCriterion {
    void Prepare(const Real*, int, Real, Real) {}
    Real operator()(const OpenWindow& w, int k, Real A) const
    {
        const Real holding = w.LotHoldingCost(k);
        const Real quantity = w.Quantity(k);
        // An empty lot has no unit cost; rank it last so any real lot beats it.
        if (quantity == 0)
            return std::numeric_limits<Real>::infinity();
        return (A + holding) / quantity;
    }
};

struct PartPeriodCriterion {
    void Prepare(const Real*, int, Real, Real) {}
    Real operator()(const OpenWindow& w, int k, Real A) const
    {
        return std::fabs(A - w.LotHoldingCost(k));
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
    std::copy(requirements.begin(), requirements.end(), work);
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
        const OpenWindow window(work + (p - 1), h);
        // The whole range is scanned: the criterion may fall again after a rise.
        int m = 1;
        Real best = criterion(window, 1, A);
        for (int k = 2; k <= rem; ++k) {
            const Real c = criterion(window, k, A);
            if (c < best) {
                m = k;
                best = c;
            }
        }
        const Real lot = window.Quantity(m);
        orders[p] = lot;
        if (lot > 0)
            ++orderCount;
        holding = holding + window.LotHoldingCost(m);
        p += m;
        rem -= m;
    }

    orderCost = static_cast<Real>(orderCount) * A;
    holdingCost = holding;
    totalCost = orderCost + holdingCost;
}

}  // namespace detail

using detail::PlanLots;
using detail::EOQCriterion;
using detail::SilverMealCriterion;
using detail::LeastUnitCostCriterion;
using detail::PartPeriodCriterion;


inline void EOQ(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanLots(EOQCriterion{}, n, requirements, orders, A, h, orderCost, holdingCost, totalCost);
}

inline void SilverMeal(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                       Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanLots(SilverMealCriterion{}, n, requirements, orders, A, h, orderCost, holdingCost,
             totalCost);
}

inline void LeastUnitCost(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                          Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanLots(LeastUnitCostCriterion{}, n, requirements, orders, A, h, orderCost, holdingCost,
             totalCost);
}

inline void PartPeriod(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                       Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanLots(PartPeriodCriterion{}, n, requirements, orders, A, h, orderCost, holdingCost,
             totalCost);
}

}  // namespace oracle
