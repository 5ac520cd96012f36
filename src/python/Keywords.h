#pragma once
// The keyword arguments of the Python functions, named and defaulted by the table of
// inputs (model/Parameters.h): A, h, p, N, sigma, mu, amplitude, L, spread, T,
// safety_stock, run_length; with policy (a torix-cli policy name) and pattern (the N
// values; without it the window's generated pattern of N, mu and amplitude).
//
// An unknown keyword raises TypeError; a value that is not a number of the input's kind
// raises ValueError naming the input; bounds are the core's (RangeError, ValueError in
// Python).

#include <set>
#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "core/Deterministic.h"
#include "core/Replications.h"
#include "batch/FileCommandSettings.h"
#include "batch/RunBatch.h"
#include "core/Sweep.h"
#include "model/Scenario.h"

// An argument that is not an input of the table: a whole number within 32 bits (not a bool,
// not a float), or a bool; ValueError naming it for anything else.
int WholeOf(const std::string& name, const pybind11::handle& value);
bool FlagOf(const std::string& name, const pybind11::handle& value);

// `extra`: keywords the calling function takes besides the scenario's, left to it.
Scenario ScenarioFromKeywords(const pybind11::kwargs& keywords, const std::set<std::string>& extra = {});

// The sweep of the scenario the keywords give (the pattern, if not typed, generated from N,
// mu and amplitude): vary, a mapping of input keywords to their levels (the first varies
// slowest); policies, a sequence of policy names (default: every policy); optimize.
SweepDesign SweepDesignFromKeywords(const pybind11::kwargs& keywords, const std::set<std::string>& extra = {});

// replications (a whole number, default 1) and precision (a share such as 0.01 or a text
// such as "1%", default None) of core/Replications.h.
inline const std::set<std::string> kRepeatWords = {"replications", "precision"};
RunRepeats RepeatsFromKeywords(const pybind11::kwargs& keywords);

// requirements, A, h, rule (a policy's name: its lot-sizing rule, or for "ss" the
// reorder-point plan) and spread.
Instance InstanceFromKeywords(const pybind11::object& requirements, const pybind11::kwargs& keywords);

// rng and demand (model/DemandSource.h), each its default when not given; ValueError for a
// name that is none of its choices.
DemandSource DemandSourceFromKeywords(const pybind11::kwargs& keywords);

// unmet (model/UnmetDemand.h), backorder when not given; ValueError as above.
UnmetDemand UnmetFromKeywords(const pybind11::kwargs& keywords);

// A file command's rng, demand and unmet, which every record takes; TypeError for any other
// keyword.
void SetRecordDemand(FileCommandSettings& settings, const pybind11::kwargs& keywords);

// A row of torix.batch (a mapping of its columns policy, by name or batch tag, safety_stock,
// A, h, p, L, T, sigma, pattern and, if given, N) as a batch record; its bounds for a run of
// `runLength` periods checked as the file command checks them. A refusal names the row and
// column after `where` ("batch: row 3, column 'h': 'x' is not a number").
BatchRecord BatchRecordFromRow(const pybind11::handle& row, const std::string& where, int runLength);

// policies=: a sequence of policy names as torix-cli names them ("ww", "sm", ...), every
// policy for None; ValueError naming the keyword for anything else.
std::vector<int> PolicyCodesOf(const pybind11::handle& names);
