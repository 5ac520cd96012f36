#include <algorithm>
#include <cmath>
#include <limits>

#include "lotsizing/EmptyWindow.h"
#include "lotsizing/FaultFreeWindow.h"
#include "lotsizing/FirstOrderRules.h"
#include "lotsizing/LotSizingRule.h"
#include "lotsizing/SameBits.h"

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

// Each criterion says whether a lot's choice depends on the open periods alone (so that a
// later window sharing them may reuse it), whether it ignores the first of them (H(k)
// weighs it by 0, so only C(k) sees it: a finite first requirement cannot change the
// choice), and whether it can tell, for windows without negative requirements or holding
// cost, a point after which no longer lot can score lower (NoBetterBeyond).
struct EOQCriterion {
    static constexpr bool kLocal = false;  // EOQ comes from the whole window
    static constexpr bool kIgnoresFirst = false;
    static constexpr bool kCanStopEarly = true;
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

    // Quantities only grow: once above the EOQ, the criterion only grows too.
    bool NoBetterBeyond(const Candidate& c, Real criterionValue, Real best) const
    {
        return !unbounded && c.quantity >= eoq && criterionValue >= best;
    }
};

struct SilverMealCriterion {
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

// The lots chosen from each start period in the last window planned on this thread, for
// criteria whose choice depends only on the periods from there on.
struct LotMemory {
    bool faultFree = false;  // of the last window; only such windows' lots are kept
    int n = 0;
    Real A = 0, h = 0;
    Real R[kMaxHorizon] = {};
    bool known[kMaxHorizon + 1] = {};
    int length[kMaxHorizon + 1] = {};
    Real quantity[kMaxHorizon + 1] = {};
    Real holding[kMaxHorizon + 1] = {};

    // Whether lots of the last window can serve a window of these n, A and h at all.
    bool Comparable(int newN, Real newA, Real newH) const
    {
        return faultFree && n == newN && SameBits(A, newA) && SameBits(h, newH);
    }

    // The start periods up to the one returned see a requirement that differs from the
    // last window's, which is `comparable`; beyond it the window is the last one's.
    int Changed(const Real* work, int newN, bool comparable) const
    {
        int last = newN;
        if (comparable)
            while (last >= 1 && SameBits(R[last - 1], work[last - 1]))
                --last;
        return last;
    }

    // Forgets the lots whose open periods differ in the new window (those from start
    // periods up to `last`); with `ignoresFirst`, a lot whose own first period alone
    // changed stays known. Lots carry over only between comparable, fault-free windows.
    void Adopt(const Real* work, int newN, Real newA, Real newH, int last, bool carried,
               bool newFaultFree, bool ignoresFirst)
    {
        if (!carried)
            std::fill(known, known + kMaxHorizon + 1, false);
        const int forget = ignoresFirst ? last - 1 : last;
        for (int p = 1; p <= forget; ++p)
            known[p] = false;
        for (int p = 1; p <= last; ++p)
            R[p - 1] = work[p - 1];
        // A lot kept over a new first requirement (finite, so 0 times it is 0) needs its
        // quantity summed again.
        if (last > forget && known[last]) {
            Real sum = 0;
            for (int j = 0; j < length[last]; ++j)
                sum = sum + work[last - 1 + j];
            quantity[last] = sum;
        }
        faultFree = newFaultFree;
        n = newN;
        A = newA;
        h = newH;
    }
};

// One memory per criterion and thread, shared by the full and the first-order plans.
template <class Criterion>
LotMemory& MemoryOf()
{
    thread_local LotMemory memory;
    return memory;
}

// The lot from period p of the open periods W (W[0] is period p's requirement) that
// covers the first k with the smallest criterion.
template <class Criterion>
Candidate ChooseLot(const Criterion& criterion, const Real* open, int rem, Real A, Real h,
                    bool growingOnly)
{
    Candidate candidate;
    candidate.Extend(open[0], h);
    int m = 1;
    Real current = criterion(candidate, A);
    Real bestCriterion = current;
    // The whole range is scanned, the criterion may fall again after a rise, unless
    // the criterion rules that out.
    for (int k = 2; k <= rem; ++k) {
        if constexpr (Criterion::kCanStopEarly)
            if (growingOnly && criterion.NoBetterBeyond(candidate, current, bestCriterion))
                break;
        candidate.Extend(open[k - 1], h);
        current = criterion(candidate, A);
        if (current < bestCriterion) {
            m = k;
            bestCriterion = current;
        }
    }
    // The chosen lot's sums again: the same running sums give the same values.
    Candidate best;
    for (int k = 1; k <= m; ++k)
        best.Extend(open[k - 1], h);
    return best;
}

// The skeleton shared by the four heuristics: lot after lot, each covering the first
// k with the smallest criterion. With kFirstOnly only the first order is planned and
// written, on windows where the lots and costs skipped could not have raised a fault.
template <bool kFirstOnly, class Criterion>
void PlanLots(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
              Real& orderCost, Real& holdingCost, Real& totalCost)
{
    if (PlansNothing(n, orderCost, holdingCost, totalCost))
        return;
    n = std::min(n, kMaxHorizon);  // never index past the arrays
    Criterion criterion;

    // The requirements are read while orders are written: a caller that passes one array
    // for both gets them copied first.
    Real copy[kMaxHorizon];
    const Real* work = &requirements[1];
    if (static_cast<const void*>(&requirements) == static_cast<const void*>(&orders)) {
        for (int i = 0; i < n; ++i)
            copy[i] = work[i];
        work = copy;
    }
    // Lots are carried over from window to window, and the first order planned alone, only
    // where no arithmetic of the rule can fault: elsewhere what is skipped might have. A
    // tail shared with a fault-free window is fault-free itself.
    LotMemory& memory = MemoryOf<Criterion>();
    const bool comparable = Criterion::kLocal && memory.Comparable(n, A, h);
    const int changed = memory.Changed(work, n, comparable);
    const bool faultFree = FaultFreeWindow(changed, work, A, h);
    if constexpr (kFirstOnly)
        if (!faultFree)
            return PlanLots<false, Criterion>(n, requirements, orders, A, h, orderCost,
                                              holdingCost, totalCost);
    if constexpr (!kFirstOnly)
        for (int p = 1; p <= n; ++p)
            orders[p] = 0;
    criterion.Prepare(work, n, A, h);

    // Criteria can only stop early where requirements and holding cost are not negative;
    // where lots are carried over, that is looked at once a lot is first chosen afresh.
    bool growingOnly = false;
    bool growthKnown = !Criterion::kCanStopEarly;
    const auto lookAtGrowth = [&] {
        growingOnly = h >= 0;
        for (int i = 0; i < n && growingOnly; ++i)
            growingOnly = work[i] >= 0;
        growthKnown = true;
    };
    if constexpr (Criterion::kCanStopEarly && !Criterion::kLocal)
        lookAtGrowth();

    if constexpr (Criterion::kLocal)
        memory.Adopt(work, n, A, h, faultFree ? changed : n, comparable && faultFree, faultFree,
                     Criterion::kIgnoresFirst);

    // Leading zero requirements are skipped; later ones are not.
    int p = 1;
    while (p <= n && work[p - 1] == 0)
        ++p;
    int rem = n - (p - 1);
    if constexpr (kFirstOnly)
        if (p > 1) {  // nothing is ordered now
            orders[1] = 0;
            return;
        }

    int orderCount = 0;
    Real holding = 0;
    while (rem > 0) {
        Candidate lot;
        if (Criterion::kLocal && memory.known[p]) {
            lot.k = memory.length[p];
            lot.quantity = memory.quantity[p];
            lot.holding = memory.holding[p];
        } else {
            if (!growthKnown)
                lookAtGrowth();
            lot = ChooseLot(criterion, work + (p - 1), rem, A, h, growingOnly);
            if constexpr (Criterion::kLocal) {
                memory.known[p] = faultFree;
                memory.length[p] = lot.k;
                memory.quantity[p] = lot.quantity;
                memory.holding[p] = lot.holding;
            }
        }
        orders[p] = lot.quantity;
        if constexpr (kFirstOnly)
            return;
        if (lot.quantity > 0)
            ++orderCount;
        holding = holding + lot.holding;
        p += lot.k;
        rem -= lot.k;
    }

    orderCost = static_cast<Real>(orderCount) * A;
    holdingCost = holding;
    totalCost = orderCost + holdingCost;
}

}  // namespace

void LotSizeEOQ(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanLots<false, EOQCriterion>(n, requirements, orders, A, h, orderCost, holdingCost,
                                  totalCost);
}

void LotSizeSilverMeal(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                       Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanLots<false, SilverMealCriterion>(n, requirements, orders, A, h, orderCost, holdingCost,
                                         totalCost);
}

void LotSizeLeastUnitCost(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                          Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanLots<false, LeastUnitCostCriterion>(n, requirements, orders, A, h, orderCost,
                                            holdingCost, totalCost);
}

void LotSizePartPeriod(int n, const PlanArray& requirements, PlanArray& orders, Real A, Real h,
                       Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanLots<false, PartPeriodCriterion>(n, requirements, orders, A, h, orderCost, holdingCost,
                                         totalCost);
}

LotSizingRule FirstOrderHeuristic(int policyCode)
{
    switch (policyCode) {
    case kPolicyEOQ: return &PlanLots<true, EOQCriterion>;
    case kPolicySilverMeal: return &PlanLots<true, SilverMealCriterion>;
    case kPolicyLeastUnitCost: return &PlanLots<true, LeastUnitCostCriterion>;
    case kPolicyPartPeriod: return &PlanLots<true, PartPeriodCriterion>;
    default: return nullptr;
    }
}
