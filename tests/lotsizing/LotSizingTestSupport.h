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

// The call form of the literal rules, which keep nothing between calls.
using LiteralRule = void (*)(int n, const PlanArray& requirements, PlanArray& orders, Real A,
                             Real h, Real& orderCost, Real& holdingCost, Real& totalCost);

inline PlanArray RequirementsOf(const std::vector<Real>& values)
{
    PlanArray r;
    for (int i = 1; i <= static_cast<int>(values.size()); ++i)
        r[i] = values[i - 1];
    return r;
}

// `call(orders, orderCost, holdingCost, totalCost)` on untouched results, with the faults
// it raised.
template <class Call>
PlanResult CapturePlan(Call&& call)
{
    PlanResult result;
    for (Real& q : result.orders)
        q = kUntouched;
    result.orderCost = result.holdingCost = result.totalCost = kUntouched;
    std::feclearexcept(FE_ALL_EXCEPT);
    call(result.orders, result.orderCost, result.holdingCost, result.totalCost);
    result.faults = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    return result;
}

// A production rule in the workspace given, which may hold what earlier calls left.
inline PlanResult RunRule(LotSizingRule rule, RuleWorkspace& workspace, int n,
                          const PlanArray& requirements, Real A, Real h)
{
    return CapturePlan([&](PlanArray& orders, Real& orderCost, Real& holdingCost, Real& totalCost) {
        rule(workspace, n, requirements, orders, A, h, orderCost, holdingCost, totalCost);
    });
}

// A production rule in a fresh workspace.
inline PlanResult RunRule(LotSizingRule rule, int n, const PlanArray& requirements, Real A, Real h)
{
    RuleWorkspace workspace;
    return RunRule(rule, workspace, n, requirements, A, h);
}

inline PlanResult RunRule(LotSizingRule rule, const std::vector<Real>& requirements, Real A, Real h)
{
    return RunRule(rule, static_cast<int>(requirements.size()), RequirementsOf(requirements), A, h);
}

inline PlanResult RunLiteral(LiteralRule rule, int n, const PlanArray& requirements, Real A, Real h)
{
    return CapturePlan([&](PlanArray& orders, Real& orderCost, Real& holdingCost, Real& totalCost) {
        rule(n, requirements, orders, A, h, orderCost, holdingCost, totalCost);
    });
}

inline PlanResult RunLiteral(LiteralRule rule, const std::vector<Real>& requirements, Real A,
                             Real h)
{
    return RunLiteral(rule, static_cast<int>(requirements.size()), RequirementsOf(requirements), A,
                      h);
}
