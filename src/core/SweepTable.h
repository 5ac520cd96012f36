#pragma once
// A sweep's rows (core/Sweep.h) as a tidy tab-separated table: a header, then one row per
// design point and policy with the factors' levels (named by their keywords), the policy
// (its torix-cli name), the safety stock, each figure followed by its 95 % half-width, then
// s, S, the batches the half-widths come from, and the fill rate with its half-width
// (numbers with six decimals, "NA" for none).

#include <string>
#include <vector>

#include "core/Sweep.h"

std::string SweepTable(const SweepDesign& design, const std::vector<SweepRow>& rows);
// The header line alone, and the lines of some rows.
std::string SweepTableHeader(const SweepDesign& design);
std::string SweepTableRows(std::vector<SweepRow>::const_iterator first, std::vector<SweepRow>::const_iterator end);
