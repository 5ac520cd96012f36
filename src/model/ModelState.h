#pragma once
// The model state: every parameter, work array and result of the system in one
// plain record. Its caller owns each instance: the window one, torix-cli one per
// command, each worker thread of a file command a copy of its own; the engine's
// routines take it as ModelState&.
//
// Index bases are part of the contract: DemandPattern, Pipeline, ProjectedStock,
// NetStock and the per-policy result arrays start at 0 (plain C arrays);
// NetRequirements, PlannedOrders, RandomStreams, NetStockLevels and
// NetStockCounts start at 1 (OneBasedArray).

#include <cstddef>
#include <cstdint>

#include "model/ModelTypes.h"

// The size of the model state as the code that copies or compares it field by field knows
// it (the run journal, the tests' comparison): a field added or changed fails their
// static_assert until they are brought up to date, and then this number with them.
inline constexpr std::size_t kModelStateLayoutSize = 88384;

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

// The economic order quantity sqrt(2 A MeanDemand / h), the spread S-s that the
// commands start from; a fault (h = 0, a negative root) raises ArithmeticError.
Real EconomicSpread(const ModelState& m);

// Mean of the first N pattern values: a running sum from 0 of each value divided by N.
Real PatternMean(const ModelState& m);
