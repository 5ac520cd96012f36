#pragma once
// How a sweep's factors are named and their levels typed, for every front end that reads
// them as text (torix-cli sweep --vary, the window's experiments).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Parameters.h"

// What a levels text may be, as messages name it.
inline constexpr std::string_view kSweepLevelsSyntax = "LOW:HIGH:STEP, LOW:HIGH or V1,V2,...";

// Whether a sweep can vary the input: every input but the file names.
bool IsSweepable(const Parameter& p);

// The sweepable input whose keyword, or option without the dashes, is `name`; nullptr for none.
const Parameter* SweepInputNamed(std::string_view name);

// The levels of "LOW:HIGH:STEP" (from LOW up to HIGH, within a millionth of STEP),
// "LOW:HIGH" (step 1) or "V1,V2,..." in that order; none for a text that is none of these
// or a range of more than a million levels.
std::optional<std::vector<Real>> SweepLevelsOf(const std::string& text);
