#pragma once
// Running a rule on a plain list of requirements and reading back what it wrote.

#include <cfenv>
#include <vector>

#include "lotsizing/LotSizingRule.h"

struct PlanResult {
    PlanArray orders;
    Real orderCost = 0;
    Real holdingCost = 0;
    Real totalCost = 0;
    int faults = 0;  // FPU fault flags raised during the call
};

inline constexpr Real kUntouched = -777;

inline PlanArray RequirementsOf(const std::vector<Real>& values)
{
    PlanArray r;
    for (int i = 1; i <= static_cast<int>(values.size()); ++i)
        r[i] = values[i - 1];
    return r;
}

inline PlanResult RunRule(LotSizingRule rule, int n, const PlanArray& requirements, Real A, Real h)
{
    PlanResult result;
    for (Real& q : result.orders)
        q = kUntouched;
    result.orderCost = result.holdingCost = result.totalCost = kUntouched;
    std::feclearexcept(FE_ALL_EXCEPT);
    rule(n, requirements, result.orders, A, h, result.orderCost, result.holdingCost,
         result.totalCost);
    result.faults = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    return result;
}

inline PlanResult RunRule(LotSizingRule rule, const std::vector<Real>& requirements, Real A, Real h)
{
    return RunRule(rule, static_cast<int>(requirements.size()), RequirementsOf(requirements), A, h);
}
