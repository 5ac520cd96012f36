#pragma once
// The figures of a run beyond the window's result fields (the fill rate), as the lines that
// torix-cli --extended prints after the usual ones: "caption<TAB>text" as a result field is
// reported (width 5, 3 decimals; "N/A" for a fill rate without demand), then, given the
// run's precision, each figure's precision line (app/PrecisionText.h).

#include <string>
#include <string_view>

#include "core/Figures.h"
#include "core/Results.h"

// What the fill rate is called wherever it is shown: it has no result field of its own.
inline constexpr std::string_view kFillRateCaption = NameOf(Figure::FillRate).caption;

std::string ExtendedLines(const LongRunResult& r, const RunPrecision* precision);

// The fill rate as a tooltip line: "Fill rate 0.983 ± 0.002, 95 %, 24 batches of 4096
// periods" (without the half-width when there is none).
std::string FillRateTip(Real fillRate, const RunPrecision& precision);
