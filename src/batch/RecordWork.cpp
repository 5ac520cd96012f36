#include "batch/RecordWork.h"

#include <algorithm>

#include "batch/OptFromPartialInput.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"

namespace {

// Cost of one period in hundredths of an (s,S) period: 100 + linear n + n^2 / quadraticDivisor
// for a planning window of n periods (measured on x86-64 at run length 100000).
struct PeriodCost {
    int policyCode;
    RecordWork linearPercent;     // per window period, in hundredths
    RecordWork quadraticDivisor;  // 0: no quadratic term
};
constexpr PeriodCost kPeriodCosts[] = {
    {kPolicyEOQ, 50, 0},         {kPolicySilverMeal, 100, 0},  {kPolicyWagnerWhitin, 1000, 6},
    {kPolicySs, 0, 0},           {kPolicyLeastUnitCost, 75, 0}, {kPolicyPartPeriod, 75, 0},
};

// Long runs of one fractile evaluation, and of the two spread searches of an opt-partial
// record with the evaluation that follows them (a typical search takes about 13 evaluations).
constexpr RecordWork kFractileRuns = 2;
constexpr RecordWork kSpreadSearchRuns = 2 * 13 * kFractileRuns + kFractileRuns;

}  // namespace

RecordWork PeriodWork(int policyCode, int horizon, int leadTime)
{
    // Out-of-range records fail at once; clamping keeps their estimate bounded.
    const RecordWork n = std::clamp(static_cast<RecordWork>(horizon) - leadTime, RecordWork{0},
                                    RecordWork{kMaxHorizon});
    RecordWork work = 100;
    for (const PeriodCost& cost : kPeriodCosts) {
        if (cost.policyCode != policyCode)
            continue;
        work += cost.linearPercent * n / 100;
        if (cost.quadraticDivisor > 0)
            work += n * n / cost.quadraticDivisor;
    }
    return work;
}

RecordWork RecordWorkOf(const BatchRecord& r)
{
    return PeriodWork(r.policyCode, r.horizon, r.leadTime);
}

RecordWork RecordWorkOf(const FromInputRecord& r)
{
    RecordWork work = 0;
    for (const int code : kFromInputPolicies)
        work += kFractileRuns * PeriodWork(code, r.horizon, r.leadTime);
    return work;
}

RecordWork RecordWorkOf(const PartialInputRecord& r)
{
    RecordWork work = kSpreadSearchRuns * PeriodWork(kPolicySs, r.horizon, r.leadTime);
    for (const int code : kPartialInputPolicies)
        work += kFractileRuns * PeriodWork(code, r.horizon, r.leadTime);
    return work;
}
