#pragma once
// Policies compared on the same demand: each policy of a scenario run on one shared demand
// sequence (every period's demand the same for all), at the scenario's safety stock or at
// its own fractile safety stock, with the precision of its figures; then each policy's
// Total Cost against the lowest, with a paired half-width.
//
// Paired: all runs have the same pattern length and run length, so their batches are the
// same periods (sim/FigureBatches.h); the difference of two policies' Total Costs is batched
// batch by batch, and its half-width is that of those differences. The demand both runs
// share moves both costs alike and cancels from each batch's difference (common random
// numbers), so this half-width is well below that of two independent runs.
//
// A policy is significantly worse than the best when its difference exceeds its half-width.
// The best is compared with each of the m other policies; the m intervals are made at a
// joint 95 % level by Bonferroni (each two-sided at 1 - 0.05/m, StudentTSimultaneous95),
// and the half-widths given are those simultaneous ones.
//
// Errors as Run's and Optimize's; std::invalid_argument for an empty or repeated list.

#include <optional>
#include <vector>

#include "core/LongRun.h"

struct ComparedPolicy {
    int policy = 0;          // a PolicyCodes value
    Real safetyStock = 0;    // the one its run used (for (s,S) with optimizing, the one Optimize reports)
    Real runSafetyStock = 0; // the one its run was made with
    LongRunResult result;    // with its precision
    Real difference = 0;     // its Total Cost minus the lowest
    std::optional<Real> differenceHalfWidth;  // paired, simultaneous; none for the best or too few batches
    bool worse = false;      // difference > differenceHalfWidth
};

struct PolicyComparison {
    std::vector<ComparedPolicy> policies;  // in the order asked
    int best = 0;                          // the index of the lowest Total Cost (the first of equals)
    int comparisons = 0;                   // with the best: policies - 1
};

// How each policy's safety stock is set.
enum class CompareAt { ScenarioSafetyStock, FractileSafetyStock };

// The scenario's policy and safety stock are not used but as `at` says. The hooks' progress
// object sees every run; their demand sequence, if any, is the one shared.
PolicyComparison ComparePolicies(const Scenario& s, const std::vector<int>& policies, CompareAt at,
                                 const RunHooks& hooks = {});
