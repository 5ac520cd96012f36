#pragma once
// The criteria of the four heuristics (LotSizingRule.h) over a candidate lot.

#include <cmath>
#include <limits>

#include "model/ModelTypes.h"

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

// Each criterion names its rule's policy code and says whether a lot's choice depends on
// the open periods alone (so that a later window sharing them may reuse it, LotMemory.h),
// whether it ignores the first of them (H(k) weighs it by 0, so only C(k) sees it: a
// finite first requirement cannot change the choice), and whether it can tell, for
// windows without negative requirements or holding cost, a point after which no longer
// lot can score lower (NoBetterBeyond).
struct EOQCriterion {
    static constexpr int kPolicy = kPolicyEOQ;
    static constexpr bool kLocal = false;  // EOQ comes from the whole window
    static constexpr bool kIgnoresFirst = false;
    static constexpr bool kCanStopEarly = true;
    Real eoq = 0;
    bool unbounded = false;

    // From the whole window, leading zeros included.
    void Prepare(const Real* requirements, int n, Real A, Real h)
    {
        if (h == 0) {
            unbounded = true;  // avoid the division, and inf - inf later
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

    // Quantities only grow: once above the EOQ, the criterion only grows too.
    bool NoBetterBeyond(const Candidate& c, Real criterionValue, Real best) const
    {
        return !unbounded && c.quantity >= eoq && criterionValue >= best;
    }
};

struct SilverMealCriterion {
    static constexpr int kPolicy = kPolicySilverMeal;
    static constexpr bool kLocal = true;
    static constexpr bool kIgnoresFirst = true;  // reads H(k) only
    static constexpr bool kCanStopEarly = false;
    void Prepare(const Real*, int, Real, Real) {}
    Real operator()(const Candidate& c, Real A) const
    {
        return (A + c.holding) / static_cast<Real>(c.k);
    }
};

struct LeastUnitCostCriterion {
    static constexpr int kPolicy = kPolicyLeastUnitCost;
    static constexpr bool kLocal = true;
    static constexpr bool kIgnoresFirst = false;  // divides by C(k)
    static constexpr bool kCanStopEarly = false;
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
    static constexpr int kPolicy = kPolicyPartPeriod;
    static constexpr bool kLocal = true;
    static constexpr bool kIgnoresFirst = true;  // reads H(k) only
    static constexpr bool kCanStopEarly = true;
    void Prepare(const Real*, int, Real A, Real) { a_ = A; }
    Real operator()(const Candidate& c, Real A) const
    {
        return std::fabs(A - c.holding);
    }
    // Holding costs only grow: once above A, the criterion only grows too.
    bool NoBetterBeyond(const Candidate& c, Real criterionValue, Real best) const
    {
        return c.holding >= a_ && criterionValue >= best;
    }
    Real a_ = 0;
};
