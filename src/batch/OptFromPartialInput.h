#pragma once
// Opt from partial input: per record a sine pattern generated from a mean level, a
// relative amplitude and a period; five policies at their fractile safety stocks, then
// the (s,S) spread searched on the cyclic pattern and on a constant one at the mean, and
// the latter spread evaluated on the cyclic pattern: 49 fields per line.

#include <array>
#include <string_view>

#include "batch/FileCommandSettings.h"
#include "batch/RecordFields.h"
#include "model/CommandProgress.h"
#include "sim/RunHooks.h"

inline constexpr std::string_view kPartialInputHeader = "A;h;p;LT;FH;SD;PN;Amp;;S-M;;;;W-W;;;;(s,S)";
// The policies of a line's first stage, in its order.
inline constexpr std::array<int, 5> kPartialInputPolicies = {kPolicySilverMeal, kPolicyWagnerWhitin, kPolicySs,
                                                             kPolicyLeastUnitCost, kPolicyPartPeriod};

struct PartialInputRecord : RecordParameters {
    RecordPlace place;
    Real meanLevel = 0;
    Real amplitude = 0;  // a fraction of the mean level
};

// The nine values as one step, then the rest of the line.
PartialInputRecord ReadPartialInputRecord(RecordReader& input);

// The n values mean (1 + amplitude sin(2 pi i / n)), i = 1..n; a fault raises ArithmeticError.
std::vector<Real> GenerateSinePattern(Real meanLevel, Real amplitude, int n);

// Evaluates one record on `m` and writes its result line; the bounds are checked right
// after the nine-field echo, and no pattern is generated when N is out of range.
void RunPartialInputRecord(ModelState& m, const PartialInputRecord& record, int runLength, ResultSink& out,
                  const RunHooks& hooks = {});

// Every record at fractile safety stocks: lost sales (settings.unmet) are refused
// (RefuseLostSales, optim/Fractile.h) before any file is opened.
void OptFromPartialInput(ModelState& m, const FileCommandSettings& settings, CommandProgress* progress = nullptr);
