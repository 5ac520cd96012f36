#pragma once
// What the experiments window shows of a comparison (core/Compare.h), a sweep
// (core/Sweep.h) and a run's precision, as plain values and text: the cells of its tables,
// the bars and lines of its charts. Policies are named by their labels in the window's list.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/ControlRoles.h"
#include "core/Compare.h"
#include "core/Sweep.h"

// A figure of a run that an experiment can plot: its value and its precision.
struct ExperimentFigure {
    std::optional<Field> field;  // its result field; none for the fill rate
    Real LongRunResult::*value;
    FigurePrecision RunPrecision::*precision;
};
// Total Cost, the holding, penalty and order costs, P{X>=0}, the fill rate, the mean order
// quantity.
std::span<const ExperimentFigure> ExperimentFigures();
// Its result field's caption, or "Fill rate".
std::string FigureCaption(const ExperimentFigure& figure);

// The comparison's table: headings, then one row per policy in the order compared (the
// policy, its safety stock, Total Cost, P{X>=0} and the fill rate each followed by its
// half-width, the difference to the best and its paired half-width, the verdict, the
// batches as "K x B"), as ComparisonText writes them: figures with 3 decimals, the
// probabilities and half-widths with 4.
std::vector<std::string> ComparisonHeadings();
std::vector<std::vector<std::string>> ComparisonRows(const PolicyComparison& c);

// A bar with its 95 % half-width (none: too few batches).
struct ErrorBar {
    std::string label;
    Real value = 0;
    std::optional<Real> halfWidth;
};
// Each policy's Total Cost, in the order compared.
std::vector<ErrorBar> TotalCostBars(const PolicyComparison& c);

// A point of a line against the first factor's levels, with its 95 % half-width.
struct SeriesPoint {
    Real x = 0, y = 0;
    std::optional<Real> halfWidth;
};
struct SweepSeries {
    std::string name;  // the policy, then ", caption = level" of the second factor if any
    std::vector<SeriesPoint> points;
};
// One line per policy and level of the second factor (in the rows' order), its points
// along the first factor's levels; a row whose figure is not a number (a fill rate without
// demand) gives no point. A design without factors gives no line.
std::vector<SweepSeries> SweepSeriesOf(const SweepDesign& design, const std::vector<SweepRow>& rows,
                                       const ExperimentFigure& figure);

// A run's precision as torix-cli run --intervals --extended prints it: each result field's
// line (PrecisionLines), then the fill rate's.
std::string RunPrecisionText(const RunPrecision& p);
