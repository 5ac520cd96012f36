#pragma once
// A policy comparison (core/Compare.h) as text: a table for plotting tools and for reading.
//
// Columns, one row per policy in the order compared: policy (its torix-cli name),
// safety_stock, total_cost and total_cost_half_width, nonstockout_probability and
// nonstockout_probability_half_width (95 %, batch means; the figures' code names of
// core/Figures.h), difference (Total Cost minus the best's) and
// difference_half_width (paired, simultaneous over the comparisons), verdict ("best",
// "worse" when significantly worse, empty otherwise), batches and batch_periods, then
// fill_rate and fill_rate_half_width and run_safety_stock (the safety stock the run was made
// with; safety_stock is as Optimize reports it) (the tab-separated table only). A value that cannot be
// given (a half-width with fewer than 2 batches; the best's difference half-width; a fill
// rate without demand) is "NA".

#include <string>
#include <vector>

#include "core/Compare.h"

// Tab-separated, a header line of the column names, numbers with 9 decimals, '\n' ends.
std::string ComparisonTsv(const PolicyComparison& c);

// The same rows aligned in columns for a terminal: figures with 3 decimals, the
// probability and the half-widths with 4, "±" between a figure and its half-width.
std::string ComparisonText(const PolicyComparison& c);

// The rows' cells in the columns' order (each policy by its torix-cli name), figures with
// `decimals` decimals, the probabilities, the fill rate and the half-widths with `fine`.
std::vector<std::vector<std::string>> ComparisonCells(const PolicyComparison& c, int decimals, int fine);
