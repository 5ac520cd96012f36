#pragma once
// The rules' literal forms by policy code: the heuristics as first written and the
// Wagner-Whitin enumeration. They keep nothing between calls and take no fast path.

#include "LiteralHeuristics.h"
#include "LotSizingTestSupport.h"
#include "lotsizing/WagnerWhitinEnumeration.h"

// Of the five rule codes; nullptr for the (s,S) code 3.
inline LiteralRule LiteralRuleOf(int policyCode)
{
    switch (policyCode) {
    case kPolicyEOQ: return oracle::EOQ;
    case kPolicySilverMeal: return oracle::SilverMeal;
    case kPolicyWagnerWhitin: return LotSizeWagnerWhitinByEnumeration;
    case kPolicyLeastUnitCost: return oracle::LeastUnitCost;
    case kPolicyPartPeriod: return oracle::PartPeriod;
    default: return nullptr;
    }
}
