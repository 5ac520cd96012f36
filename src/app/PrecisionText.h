#pragma once
// The precision of a run's figures (core/Precision.h) as lines of text, one per figure in
// the order the result fields are written, each the field's caption followed by " ±" and
// tab-separated: the 95 % half-width, "K batches of B periods", the lag-1 autocorrelation
// of the batch means, and the von Neumann ratio with its 5 % critical value, followed by
// "correlated" when independence is rejected. A value that cannot be given is "N/A".

#include <string>
#include <string_view>

#include "core/Results.h"

std::string PrecisionLines(const RunPrecision& p);

// The line of one figure of the run whose precision is `p`, after `caption`.
std::string PrecisionLine(std::string_view caption, const FigurePrecision& figure, const RunPrecision& p);
