#pragma once
// Run from input: per record, Silver-Meal, Wagner-Whitin and (s,S), each at its fractile
// safety stock, on one line after the parameters and the demand pattern.

#include <array>
#include <string_view>

#include "batch/FileCommandSettings.h"
#include "batch/RecordFields.h"
#include "model/CommandProgress.h"
#include "sim/RunHooks.h"

inline constexpr std::string_view kFromInputHeader = "A;h;p;LT;FH;SD;PN;;;S-M;;;;W-W;;;;(s,S)";
// The policies of a line, in its order.
inline constexpr std::array<int, 3> kFromInputPolicies = {kPolicySilverMeal, kPolicyWagnerWhitin, kPolicySs};

struct FromInputRecord : RecordParameters {
    RecordPlace place;
    std::vector<Real> demand;  // read only when the pattern length is in range
};

// The seven parameters as one step, the demand values when N is in range, the rest of
// the line.
FromInputRecord ReadFromInputRecord(RecordReader& input);

// Evaluates one record on `m` and writes its result line; the bounds are checked right
// after the seven-field echo, before the demand values are written.
void RunFromInputRecord(ModelState& m, const FromInputRecord& record, int runLength, ResultSink& out,
                  const RunHooks& hooks = {});

// Every record at fractile safety stocks: lost sales (settings.unmet) are refused
// (RefuseLostSales, optim/Fractile.h) before any file is opened.
void RunFromInput(ModelState& m, const FileCommandSettings& settings, CommandProgress* progress = nullptr);
