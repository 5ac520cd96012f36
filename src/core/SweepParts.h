#pragma once
// One part of a sweep's points (core/Sweep.h, Sweep with a part) as a part file of the file
// commands' kind (batch/PartFile.h), which torix-cli merge joins with the sweep's other parts
// into the table of the whole sweep (core/SweepTable.h): the table's header as the file's
// preamble, one record per design point (numbered from 1) holding the point's rows.

#include <string>
#include <vector>

#include "batch/FileCommandSettings.h"
#include "core/Sweep.h"

// What ties the parts of one sweep together, so that merge refuses parts of another: how the
// door states the scenario (`scenario`: torix-cli its scenario file's text), the factors as
// the door states them, the policies, whether optimized, lost sales (which a scenario file
// leaves out at the default) and the number of parts.
std::string SweepFingerprint(const SweepDesign& design, const std::string& scenario,
                             const std::vector<std::string>& factors, int parts);

// Writes part `part` of the sweep whose rows of that part are `rows` (Sweep's, in design order)
// into `file` (std::invalid_argument for a design of more points than a part file numbers).
void WriteSweepPart(const std::string& file, const SweepDesign& design, const std::vector<SweepRow>& rows,
                    PartOfSplit part, const std::string& fingerprint);
