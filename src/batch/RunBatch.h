#pragma once
// Run batch: one long run per record of the input file, each under the policy its tag
// names, with one result line of parameters, measures and demand pattern.

#include <cstdint>
#include <string>
#include <string_view>

#include "batch/FileCommandSettings.h"
#include "batch/RecordFields.h"
#include "model/CommandProgress.h"
#include "sim/RunHooks.h"

inline constexpr std::string_view kBatchHeader =
    "Policy;Safety Stock;A;h;p;LT;FH;SD;PN;Non-stockout probability;Average Order Size;"
    "Total Cost;Holding Cost;Penalty Cost;Order Cost;s;S;Demand process";

// The policy code of a tag, matched exactly, case included; -1 for any other text.
int PolicyCodeOfTag(std::string_view tag);

struct BatchRecord : RecordParameters {
    RecordPlace place;
    std::string tag;
    std::uint8_t policyCode = 0;
    Real safetyStock = 0;
    std::vector<Real> demand;  // read only when the pattern length is in range
};

// The tag and the eight parameters as one step (a token of the wrong kind is "Invalid
// numeric input"), then the tag's match ("Unknown policy tag"), the demand values when
// N is in range, and the rest of the line.
BatchRecord ReadBatchRecord(RecordReader& input);

// Evaluates one record on `m` and writes its result line to `out`: the parameter echo
// (flushed) comes before the bounds are checked, so a record that is out of range
// leaves its echo behind.
void RunBatchRecord(ModelState& m, const BatchRecord& record, int runLength, ResultSink& out,
                  const RunHooks& hooks = {});

void RunBatch(ModelState& m, const FileCommandSettings& settings, CommandProgress* progress = nullptr);
