#pragma once
// The precision of a run's figures (core/Precision.h) as lines of text, one per figure in
// the order the result fields are written, each the field's caption followed by " ±" and
// tab-separated: the 95 % half-width, "K batches of B periods" (or "R replications of P periods"), the lag-1 autocorrelation
// of the batch means, and the von Neumann ratio with its 5 % critical value, followed by
// "correlated" when independence is rejected. A value that cannot be given is "N/A".

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ControlRoles.h"

#include "core/Replications.h"
#include "core/Results.h"

std::string PrecisionLines(const RunPrecision& p);

// The result field of each figure, in that order, with its precision in `p`.
std::vector<std::pair<Field, const FigurePrecision*>> PrecisionFields(const RunPrecision& p);

// A result field's tooltip: the figure as the field shows it with its half-width,
// "334.883 ± 1.270, 95 %, 24 batches of 4096 periods", and a word when the batches are
// correlated; empty when the figure has no half-width.
std::string PrecisionTip(const std::string& shown, const FigurePrecision& figure, const RunPrecision& p);

// Whether a run lengthened for a precision target met it, as one line:
// "Precision target\t1 % of Total Cost: met at 800000 periods" (or "not met at", the
// longest run allowed).
std::string PrecisionTargetLine(const RepeatedRun& run, Real target);

// The line of one figure of the run whose precision is `p`, after `caption`.
std::string PrecisionLine(std::string_view caption, const FigurePrecision& figure, const RunPrecision& p);

// The precision of the figures a file command wrote, one tab-separated row per policy group
// of a result line: record, group (1, 2, ... along the line), policy, the 95 % half-width of
// total_cost, holding_cost, penalty_cost, order_cost, nonstockout_probability,
// mean_order_quantity and fill_rate, batches and batch_periods ("NA" where none), after a
// header line naming them.
class FilePrecisionTable {
public:
    void Add(int record, int policyCode, const RunPrecision& p);
    std::string Text() const;

private:
    std::string rows_;
    int record_ = 0, group_ = 0;
};
