#pragma once
// What a long run is given, as a plain value: one policy on a cyclic demand pattern that is
// forecast with error. The typed core (core/) runs it; the window reads its fields into one,
// a file command's record becomes one.

#include <vector>

#include "model/ModelState.h"

struct Scenario {
    Real orderCost = 0;          // A, per order
    Real holdingCost = 0;        // h, per unit and period
    Real penaltyCost = 0;        // p, per unit short and period
    std::vector<Real> pattern;   // the demand pattern's N values, one per period of its cycle
    Real forecastErrorSD = 0;    // sigma
    int leadTime = 0;            // L
    int horizon = 0;             // T
    int policy = kPolicyWagnerWhitin;  // a PolicyCodes value
    Real safetyStock = 0;        // Run's; Optimize and the spread search find their own
    Real spread = 0;             // S - s
    int runLength = 0;           // periods simulated
    DemandSource demand;         // the uniforms and the model of the demand draws
    UnmetDemand unmet = kUnmetOption.Default();  // backordered or lost

    friend bool operator==(const Scenario&, const Scenario&) = default;
};

// The bounds of a long run, in the order N, T, L, T > L, run length, the policy code, then the
// signs of A, h and the mean demand under the economic order quantity's root (RangeError).
void CheckScenarioBounds(const Scenario& s);

// Sets the model's inputs of a long run from the scenario, MeanDemand the pattern's mean,
// once CheckScenarioBounds has passed.
void LoadScenario(ModelState& m, const Scenario& s);

// PatternLength, DemandPattern and MeanDemand from a pattern of at most kMaxPatternLength
// values.
void LoadPattern(ModelState& m, const std::vector<Real>& pattern);

// The inputs of a long run as the model holds them.
Scenario ScenarioOf(const ModelState& m);
