#pragma once
// Two model states compared to the bit, field by field: whole numbers by value, extended
// numbers by their ten bytes of value. The six bytes after each extended number, and the
// gaps between fields, are padding that copies and stores need not keep, so a comparison
// of the whole objects' bytes would see differences that are none.

#include <cstddef>
#include <cstring>
#include <string>

#include "model/ModelState.h"

namespace model_state_detail {

enum class Kind { Reals, Int32, Byte };

struct Field {
    const char* name;
    std::size_t offset;
    int count;
    Kind kind;
};

#define TORIX_FIELD(f, n, kind) {#f, offsetof(ModelState, f), n, Kind::kind}
inline constexpr Field kFields[] = {
    TORIX_FIELD(OrderCost, 1, Reals),
    TORIX_FIELD(HoldingCost, 1, Reals),
    TORIX_FIELD(PenaltyCost, 1, Reals),
    TORIX_FIELD(PatternLength, 1, Int32),
    TORIX_FIELD(DemandPattern, kMaxPatternLength, Reals),
    TORIX_FIELD(MeanDemand, 1, Reals),
    TORIX_FIELD(ForecastErrorSD, 1, Reals),
    TORIX_FIELD(LeadTime, 1, Int32),
    TORIX_FIELD(OrderSpread, 1, Reals),
    TORIX_FIELD(TimeSpread, 1, Reals),
    TORIX_FIELD(PolicyCode, 1, Byte),
    TORIX_FIELD(Horizon, 1, Int32),
    TORIX_FIELD(SafetyStock, 1, Reals),
    TORIX_FIELD(ReorderLevel, 1, Reals),
    TORIX_FIELD(OrderUpToLevel, 1, Reals),
    TORIX_FIELD(RunLength, 1, Int32),
    TORIX_FIELD(PlanningPeriods, 1, Int32),
    TORIX_FIELD(PeriodDemand, 1, Reals),
    TORIX_FIELD(RandomStreams, kStreamCount, Reals),
    TORIX_FIELD(Pipeline, kPolicyCount * kMaxHorizon, Reals),
    TORIX_FIELD(ProjectedStock, kMaxHorizon + 1, Reals),
    TORIX_FIELD(NetStock, kPolicyCount, Reals),
    TORIX_FIELD(HistogramLower, 1, Reals),
    TORIX_FIELD(HistogramUpper, 1, Reals),
    TORIX_FIELD(BinCount, 1, Int32),
    TORIX_FIELD(NetStockLevels, kHistogramCapacity, Reals),
    TORIX_FIELD(NetStockCounts, kHistogramCapacity, Reals),
    TORIX_FIELD(NetRequirements, kMaxHorizon, Reals),
    TORIX_FIELD(PlannedOrders, kMaxHorizon, Reals),
    TORIX_FIELD(PlanOrderCost, 1, Reals),
    TORIX_FIELD(PlanHoldingCost, 1, Reals),
    TORIX_FIELD(PlanTotalCost, 1, Reals),
    TORIX_FIELD(AvgHoldingCost, kPolicyCount, Reals),
    TORIX_FIELD(AvgPenaltyCost, kPolicyCount, Reals),
    TORIX_FIELD(AvgOrderCost, kPolicyCount, Reals),
    TORIX_FIELD(AvgTotalCost, kPolicyCount, Reals),
    TORIX_FIELD(NonStockoutProb, kPolicyCount, Reals),
    TORIX_FIELD(MeanOrderQty, kPolicyCount, Reals),
};
#undef TORIX_FIELD

inline bool Same(const ModelState& a, const ModelState& b, const Field& f)
{
    const auto* p = reinterpret_cast<const unsigned char*>(&a) + f.offset;
    const auto* q = reinterpret_cast<const unsigned char*>(&b) + f.offset;
    switch (f.kind) {
    case Kind::Int32: return std::memcmp(p, q, 4) == 0;
    case Kind::Byte: return *p == *q;
    case Kind::Reals: break;
    }
    for (int i = 0; i < f.count; ++i)
        if (std::memcmp(p + i * sizeof(Real), q + i * sizeof(Real), 10) != 0)
            return false;
    return true;
}

}  // namespace model_state_detail

// The name of the first field in which `a` and `b` differ; empty when they are the same.
inline std::string FirstDifference(const ModelState& a, const ModelState& b)
{
    for (const auto& field : model_state_detail::kFields)
        if (!model_state_detail::Same(a, b, field))
            return field.name;
    return "";
}
