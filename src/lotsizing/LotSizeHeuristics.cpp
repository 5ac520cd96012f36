// The skeleton shared by the four heuristics: lot after lot, each covering the first k
// open periods with the smallest criterion (HeuristicCriteria.h).

#include <algorithm>

#include "lotsizing/EmptyWindow.h"
#include "lotsizing/FaultFreeWindow.h"
#include "lotsizing/FirstOrderRules.h"
#include "lotsizing/HeuristicCriteria.h"
#include "lotsizing/LotMemory.h"
#include "lotsizing/LotSizingRule.h"

namespace {

// The lot from period p of the open periods W (W[0] is period p's requirement) that
// covers the first k with the smallest criterion.
template <class Criterion>
Candidate ChooseLot(const Criterion& criterion, const Real* open, int rem, Real A, Real h,
                    bool growingOnly)
{
    Candidate candidate;
    candidate.Extend(open[0], h);
    Candidate best = candidate;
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
            best = candidate;
            bestCriterion = current;
        }
    }
    return best;
}

// The lots of one window: taken from the memory where a comparable window left them,
// chosen afresh (and remembered) elsewhere.
template <class Criterion>
class LotSource {
public:
    // `check` is of the whole window when `checkedAll`.
    LotSource(LotMemory& memory, const Real* work, int n, Real A, Real h, bool faultFree,
              const RequirementsCheck& check, bool checkedAll)
        : memory_(memory), work_(work), n_(n), A_(A), h_(h), faultFree_(faultFree)
    {
        criterion_.Prepare(work, n, A, h);
        if constexpr (Criterion::kCanStopEarly) {
            // A fault-free window's check tells its signs; a criterion that reads the whole
            // window looks at it at once, the others when a lot is first chosen afresh.
            if (faultFree && checkedAll) {
                growingOnly_ = h >= 0 && check.nonNegative;
                growthKnown_ = true;
            } else if constexpr (!Criterion::kLocal) {
                LookAtGrowth();
            }
        }
    }

    Candidate LotFrom(int p, int rem)
    {
        if (Criterion::kLocal && memory_.known[p])
            return memory_.Lot(p);
        if (!growthKnown_)
            LookAtGrowth();
        const Candidate lot = ChooseLot(criterion_, work_ + (p - 1), rem, A_, h_, growingOnly_);
        if constexpr (Criterion::kLocal)
            memory_.Remember(p, lot, faultFree_);
        return lot;
    }

private:
    // Criteria can only stop early where requirements and holding cost are not negative.
    void LookAtGrowth()
    {
        growingOnly_ = h_ >= 0;
        for (int i = 0; i < n_ && growingOnly_; ++i)
            growingOnly_ = work_[i] >= 0;
        growthKnown_ = true;
    }

    Criterion criterion_;
    LotMemory& memory_;
    const Real* work_;
    int n_;
    Real A_, h_;
    bool faultFree_;
    bool growingOnly_ = false;
    bool growthKnown_ = !Criterion::kCanStopEarly;
};

// The requirements are read while orders are written: a caller that passes one array for
// both gets them copied first, into `copy`.
const Real* RequirementsToRead(const PlanArray& requirements, const PlanArray& orders, int n,
                               Real* copy)
{
    const Real* work = &requirements[1];
    if (static_cast<const void*>(&requirements) != static_cast<const void*>(&orders))
        return work;
    std::copy(work, work + n, copy);
    return copy;
}

// The first period after the leading zero requirements (n + 1 when all are 0).
int FirstRequiredPeriod(const Real* work, int n)
{
    int p = 1;
    while (p <= n && work[p - 1] == 0)
        ++p;
    return p;
}

// The lots from period p to n; with kFirstOnly only the first order is planned and
// written, on windows where the lots and costs skipped could not have raised a fault.
template <bool kFirstOnly, class Criterion>
void PlanLots(RuleWorkspace& workspace, int n, const PlanArray& requirements, PlanArray& orders,
              Real A, Real h, Real& orderCost, Real& holdingCost, Real& totalCost)
{
    if (PlansNothing(n, orderCost, holdingCost, totalCost))
        return;
    n = std::min(n, kMaxHorizon);  // never index past the arrays
    Real copy[kMaxHorizon];
    const Real* work = RequirementsToRead(requirements, orders, n, copy);

    LotMemory& memory = workspace.Lots();
    const bool comparable =
        Criterion::kLocal && memory.Comparable(Criterion::kPolicy, n, A, h);
    const int changed = memory.Changed(work, n, comparable);
    const RequirementsCheck check = CheckRequirements(changed, work);
    const bool faultFree = FaultFreeCosts(A, h) && check.faultFree;
    if constexpr (kFirstOnly)
        if (!faultFree)
            return PlanLots<false, Criterion>(workspace, n, requirements, orders, A, h,
                                              orderCost, holdingCost, totalCost);
    if constexpr (!kFirstOnly)
        std::fill(&orders[1], &orders[1] + n, Real(0));
    // Prepared even when no lot is chosen: a criterion's preparation may fault.
    LotSource<Criterion> source(memory, work, n, A, h, faultFree, check, changed == n);
    if constexpr (kFirstOnly) {
        // Leading zero requirements are skipped: no first order, and on a fault-free window
        // no lot skipped could fault. The memory stays with the window it holds.
        if (work[0] == 0) {
            orders[1] = 0;
            return;
        }
    }
    if constexpr (Criterion::kLocal)
        memory.Adopt(Criterion::kPolicy, work, n, A, h, faultFree ? changed : n,
                     comparable && faultFree, faultFree, Criterion::kIgnoresFirst);

    if constexpr (kFirstOnly) {
        orders[1] = source.LotFrom(1, n).quantity;
        return;
    }
    // Leading zero requirements are skipped; later ones are not.
    int p = FirstRequiredPeriod(work, n);
    int orderCount = 0;
    Real holding = 0;
    for (int rem = n - (p - 1); rem > 0;) {
        const Candidate lot = source.LotFrom(p, rem);
        orders[p] = lot.quantity;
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

void LotSizeEOQ(RuleWorkspace& workspace, int n, const PlanArray& requirements, PlanArray& orders,
                Real A, Real h, Real& orderCost, Real& holdingCost, Real& totalCost)
{
    PlanLots<false, EOQCriterion>(workspace, n, requirements, orders, A, h, orderCost,
                                  holdingCost, totalCost);
}

void LotSizeSilverMeal(RuleWorkspace& workspace, int n, const PlanArray& requirements,
                       PlanArray& orders, Real A, Real h, Real& orderCost, Real& holdingCost,
                       Real& totalCost)
{
    PlanLots<false, SilverMealCriterion>(workspace, n, requirements, orders, A, h, orderCost,
                                         holdingCost, totalCost);
}

void LotSizeLeastUnitCost(RuleWorkspace& workspace, int n, const PlanArray& requirements,
                          PlanArray& orders, Real A, Real h, Real& orderCost, Real& holdingCost,
                          Real& totalCost)
{
    PlanLots<false, LeastUnitCostCriterion>(workspace, n, requirements, orders, A, h, orderCost,
                                            holdingCost, totalCost);
}

void LotSizePartPeriod(RuleWorkspace& workspace, int n, const PlanArray& requirements,
                       PlanArray& orders, Real A, Real h, Real& orderCost, Real& holdingCost,
                       Real& totalCost)
{
    PlanLots<false, PartPeriodCriterion>(workspace, n, requirements, orders, A, h, orderCost,
                                         holdingCost, totalCost);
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
