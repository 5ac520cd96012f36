#pragma once
// torix-cli's exact, machine-readable output (--json): one JSON object per command with the
// version, the command, the inputs it read, the demand's source, and every figure with all its
// bits. A real number is an object {"value": float64 or null, "exact": the exact decimal,
// "hex": the hexadecimal form} (core/ExactText.h); figures are named by their code names
// (core/Figures.h), as Python names them.

#include <optional>
#include <string>
#include <vector>

#include "core/Deterministic.h"
#include "core/Results.h"
#include "model/Scenario.h"

// What a command ran on and what it gave back; the parts a command lacks stay empty.
struct JsonReport {
    std::string command;
    std::optional<Scenario> scenario;          // run, optimize: the inputs read
    std::optional<LongRunResult> result;       // run, optimize: the run reported
    std::optional<int> runLength;              // run: the length of the run reported
    std::optional<Real> safetyStock;           // optimize: the safety stock it reports (for (s,S)
                                               // at the cost optimum, net of the undershoot)
    std::optional<Real> runSafetyStock;        // optimize: the safety stock its run was made with
    std::vector<Evaluation> evaluations;       // optimize: every run it made
    std::optional<EconomicSpreads> spreads;    // eoq
    std::optional<Instance> instance;          // instance: its inputs
    std::optional<InstancePlan> plan;          // instance
    std::vector<std::string> notes;            // the notes on the demand drawn
};

std::string JsonText(const JsonReport& report);
