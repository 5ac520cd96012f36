/*
 * Maps a policy code to its rule's function, full or first-order, without state; an unknown code
 * gives nullptr.
 */
#include "lotsizing/LotSizingRule.h"

#include "lotsizing/FirstOrderRules.h"

LotSizingRule RuleOf(int policyCode)
{
    switch (policyCode) {
    case kPolicyEOQ: return &LotSizeEOQ;
    case kPolicySilverMeal: return &LotSizeSilverMeal;
    case kPolicyWagnerWhitin: return &LotSizeWagnerWhitin;
    case kPolicyLeastUnitCost: return &LotSizeLeastUnitCost;
    case kPolicyPartPeriod: return &LotSizePartPeriod;
    default: return nullptr;  // (s,S) is applied by its callers; other codes have no rule
    }
}

LotSizingRule FirstOrderRuleOf(int policyCode)
{
    // FirstOrderHeuristic covers just the four heuristics and would return nullptr for
    // Wagner-Whitin.
    return policyCode == kPolicyWagnerWhitin ? &FirstOrderWagnerWhitin
                                             : FirstOrderHeuristic(policyCode);
}
