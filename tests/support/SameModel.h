/*
 * Overloads of Same compare one value each, and SameModel applies them to the listed fields of two
 * states. Arrays and one-based arrays unwrap down to the scalar overloads. The result is a gtest
 * assertion whose failure message names the differing fields.
 */
#pragma once
// Whether two model states hold the same values, every field and array element to the
// bit (padding aside).

#include <gtest/gtest.h>

#include <string>

#include "lotsizing/SameBits.h"
#include "model/ModelState.h"

namespace same_model {

// Goes through SameBits because == would call 0 and -0 equal and a NaN unequal to itself.
inline bool Same(const Real& a, const Real& b)
{
    return SameBits(a, b);
}
// Exact match for integers, which would otherwise convert to Real and take the overload above.
template <class T>
bool Same(const T& a, const T& b)
    requires std::is_integral_v<T>
{
    return a == b;
}
inline bool Same(const DemandSource& a, const DemandSource& b)
{
    return a == b;
}
inline bool Same(const UnmetDemand& a, const UnmetDemand& b)
{
    return a == b;
}
// Stays below the scalar overloads: for built-in element types, the call inside finds only what is
// declared earlier. Nested arrays recurse.
template <class T, std::size_t n>
bool Same(const T (&a)[n], const T (&b)[n])
{
    for (std::size_t i = 0; i < n; ++i)
        if (!Same(a[i], b[i]))
            return false;
    return true;
}
template <class T, int n>
bool Same(const OneBasedArray<T, n>& a, const OneBasedArray<T, n>& b)
{
    return Same(a.storage, b.storage);
}

}  // namespace same_model

// A new field also needs its own TORIX_FIELD entry in SameModel, or a difference in it goes
// unreported.
static_assert(sizeof(ModelState) == kModelStateLayoutSize, "the model state changed: compare each new field");

inline ::testing::AssertionResult SameModel(const ModelState& a, const ModelState& b)
{
    using same_model::Same;
    std::string differ;
// Appends the name and carries on, so differing Horizon and FillRate give "fields differ: Horizon
// FillRate".
#define TORIX_FIELD(f) \
    if (!Same(a.f, b.f)) \
        differ += " " #f;
    TORIX_FIELD(OrderCost) TORIX_FIELD(HoldingCost) TORIX_FIELD(PenaltyCost)
    TORIX_FIELD(PatternLength) TORIX_FIELD(DemandPattern) TORIX_FIELD(MeanDemand)
    TORIX_FIELD(ForecastErrorSD) TORIX_FIELD(LeadTime) TORIX_FIELD(OrderSpread) TORIX_FIELD(TimeSpread)
    TORIX_FIELD(PolicyCode) TORIX_FIELD(Demand) TORIX_FIELD(Unmet) TORIX_FIELD(Horizon) TORIX_FIELD(SafetyStock) TORIX_FIELD(ReorderLevel)
    TORIX_FIELD(OrderUpToLevel) TORIX_FIELD(RunLength) TORIX_FIELD(PlanningPeriods)
    TORIX_FIELD(PeriodDemand) TORIX_FIELD(RandomStreams) TORIX_FIELD(Pipeline)
    TORIX_FIELD(ProjectedStock) TORIX_FIELD(NetStock) TORIX_FIELD(HistogramLower)
    TORIX_FIELD(HistogramUpper) TORIX_FIELD(BinCount) TORIX_FIELD(NetStockLevels)
    TORIX_FIELD(NetStockCounts) TORIX_FIELD(NetRequirements) TORIX_FIELD(PlannedOrders)
    TORIX_FIELD(PlanOrderCost) TORIX_FIELD(PlanHoldingCost) TORIX_FIELD(PlanTotalCost)
    TORIX_FIELD(AvgHoldingCost) TORIX_FIELD(AvgPenaltyCost) TORIX_FIELD(AvgOrderCost)
    TORIX_FIELD(AvgTotalCost) TORIX_FIELD(NonStockoutProb) TORIX_FIELD(MeanOrderQty)
    TORIX_FIELD(FillRate)
#undef TORIX_FIELD
    if (differ.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "fields differ:" << differ;
}
