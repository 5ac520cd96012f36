#pragma once
// The model state: every parameter, work array and result of the system in one
// plain record. The application owns one zero-filled instance for the life of the
// process; every routine takes it as ModelState&.
//
// Index bases are part of the contract: DemandPattern, Pipeline, ProjectedStock,
// NetStock and the per-policy result arrays start at 0 (plain C arrays);
// NetRequirements, PlannedOrders, RandomStreams, NetStockLevels and
// NetStockCounts start at 1 (OneBasedArray).

#include <cstdint>

#include "model/OneBasedArray.h"

using Real = long double;  // 80-bit extended on x86-64

// Capacities and bounds of the model.
inline constexpr int kMaxPatternLength = 100;   // N in 1..100
inline constexpr int kMaxHorizon = 150;         // T in 1..150
inline constexpr int kMaxLeadTime = 149;        // L in 0..149
inline constexpr int kPolicyCount = 6;
inline constexpr int kStreamCount = 10;
inline constexpr int kHistogramCapacity = 2000;
inline constexpr int kBinsPerRun = 1501;

// Policy codes: index every per-policy array.
enum PolicyCodes : std::uint8_t {
    kPolicyEOQ = 0,
    kPolicySilverMeal = 1,
    kPolicyWagnerWhitin = 2,
    kPolicySs = 3,
    kPolicyLeastUnitCost = 4,
    kPolicyPartPeriod = 5,
};

using PlanArray = OneBasedArray<Real, kMaxHorizon>;
using StreamArray = OneBasedArray<Real, kStreamCount>;
using HistogramArray = OneBasedArray<Real, kHistogramCapacity>;
using PerPolicy = Real[kPolicyCount];

struct ModelState {
    // Cost structure
    Real OrderCost;
    Real HoldingCost;
    Real PenaltyCost;

    // Demand process
    std::int32_t PatternLength;
    Real DemandPattern[kMaxPatternLength];
    Real MeanDemand;
    Real ForecastErrorSD;

    // Supply process
    std::int32_t LeadTime;
    Real OrderSpread;
    Real TimeSpread;

    // Control process
    std::uint8_t PolicyCode;
    std::int32_t Horizon;
    Real SafetyStock;
    Real ReorderLevel;
    Real OrderUpToLevel;
    std::int32_t RunLength;

    // Engine work fields
    std::int32_t PlanningPeriods;
    Real PeriodDemand;
    StreamArray RandomStreams;
    Real Pipeline[kPolicyCount][kMaxHorizon];
    Real ProjectedStock[kMaxHorizon + 1];
    PerPolicy NetStock;
    Real HistogramLower;
    Real HistogramUpper;
    std::int32_t BinCount;
    HistogramArray NetStockLevels;
    HistogramArray NetStockCounts;

    // Lot-sizing interface
    PlanArray NetRequirements;
    PlanArray PlannedOrders;
    Real PlanOrderCost;
    Real PlanHoldingCost;
    Real PlanTotalCost;

    // Results, indexed by PolicyCode
    PerPolicy AvgHoldingCost;
    PerPolicy AvgPenaltyCost;
    PerPolicy AvgOrderCost;
    PerPolicy AvgTotalCost;
    PerPolicy NonStockoutProb;
    PerPolicy MeanOrderQty;
};

// Zeroes the six result entries of one policy code, as every command does before a run.
void ClearPolicyResults(ModelState& m, int code);

// Mean of the first N pattern values: a running sum from 0 of each value divided by N.
Real PatternMean(const ModelState& m);
