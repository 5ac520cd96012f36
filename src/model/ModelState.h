#pragma once
// The model state: every parameter, work array and result of the system in one
// plain record of three parts, what a command is given (ModelInputs), what the engine
// works with (EngineWork) and what it leaves (ModelResults). Its caller owns each
// instance: the window one, torix-cli one per command, each worker thread of a file
// command a copy of its own, a value call of the typed core (core/) one of its own; the
// engine's routines take it as ModelState&.
//
// Index bases are part of the contract: DemandPattern, Pipeline, ProjectedStock,
// NetStock and the per-policy result arrays start at 0 (plain C arrays);
// NetRequirements, PlannedOrders, RandomStreams, NetStockLevels and
// NetStockCounts start at 1 (OneBasedArray).

#include <cstddef>
#include <cstdint>

#include "model/DemandSource.h"
#include "model/ModelTypes.h"
#include "model/UnmetDemand.h"

// The size of the model state as the code that copies or compares it field by field knows
// it (the run journal, the tests' comparison): a field added or changed fails their
// static_assert until they are brought up to date, and then this number with them.
inline constexpr std::size_t kModelStateLayoutSize = 88512;

// What a command is given.
struct ModelInputs {
    // Cost structure
    Real OrderCost;
    Real HoldingCost;
    Real PenaltyCost;

    // Demand process
    std::int32_t PatternLength;
    Real DemandPattern[kMaxPatternLength];
    Real ForecastErrorSD;

    // Supply process
    std::int32_t LeadTime;
    Real OrderSpread;

    // Control process
    std::uint8_t PolicyCode;
    DemandSource Demand;  // the uniforms and the model of the demand draws
    UnmetDemand Unmet;    // backordered or lost
    std::int32_t Horizon;
    Real SafetyStock;
    std::int32_t RunLength;
};

// What the engine works with during a run.
struct EngineWork {
    Real MeanDemand;
    std::int32_t PlanningPeriods;
    Real PeriodDemand;
    StreamArray RandomStreams;
    Real Pipeline[kPolicyCount][kMaxHorizon];
    Real ProjectedStock[kMaxHorizon + 1];
    PerPolicy NetStock;

    // Lot-sizing interface: a rule's requirements and plan (Run instance's plan too)
    PlanArray NetRequirements;
    PlanArray PlannedOrders;
    Real PlanOrderCost;
    Real PlanHoldingCost;
    Real PlanTotalCost;
};

// What a command leaves.
struct ModelResults {
    Real TimeSpread;      // EOQ: the spread in periods of mean demand
    Real ReorderLevel;    // s and S as the last run used them
    Real OrderUpToLevel;

    // The net-stock histogram of the last run
    Real HistogramLower;
    Real HistogramUpper;
    std::int32_t BinCount;
    HistogramArray NetStockLevels;
    HistogramArray NetStockCounts;

    // Results, indexed by PolicyCode
    PerPolicy AvgHoldingCost;
    PerPolicy AvgPenaltyCost;
    PerPolicy AvgOrderCost;
    PerPolicy AvgTotalCost;
    PerPolicy NonStockoutProb;
    PerPolicy MeanOrderQty;
    // The fill rate: the share of the run's demand met from stock on hand in its period
    // (sim/SimulateLongRun.h); NaN when the run had no demand.
    PerPolicy FillRate;
};

// The three parts in one record; each part copies and compares as a whole.
struct ModelState : ModelInputs, EngineWork, ModelResults {};

// Zeroes the result entries of one policy code (the six figures and the fill rate), as
// every command does before a run.
void ClearPolicyResults(ModelResults& m, int code);

// The economic order quantity sqrt(2 A MeanDemand / h), the spread S-s that the
// commands start from; a fault (h = 0, a negative root) raises ArithmeticError.
Real EconomicSpread(const ModelState& m);

// Mean of the first N pattern values: a running sum from 0 of each value divided by N.
Real PatternMean(const ModelState& m);
