#pragma once
// torix-cli sweep: a full factorial design over inputs of the window (core/Sweep.h), on the
// scenario the other options set up as for run, written as a tidy tab-separated table
// (core/SweepTable.h).

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandInputs.h"
#include "core/Sweep.h"
#include "core/SweepTable.h"

struct SweepOptions {
    std::vector<std::string> vary;  // "NAME=LEVELS" each
    std::vector<int> policies;      // PolicyCodes values, empty for every policy
    bool optimize = false;
    int jobs = 1;
    std::string table;              // the file to write (Commands.h: WriteTable); empty or "-" for
                                    // standard output
    // Compute only this part of the design's points, into `table` as a part file that
    // torix-cli merge joins with the others into the table of the whole sweep.
    std::optional<PartOfSplit> part;
};

// A factor from "NAME=LEVELS": NAME an input's keyword or its option without the dashes
// (sigma, L, T, A, h, p, N, mu, amplitude, spread or S-s, safety_stock or safety-stock,
// run_length or run-length), LEVELS as core/SweepLevels.h reads them. Returns the message
// on a text that is none of these.
std::optional<SweepFactor> FactorOf(const std::string& text, std::string& message);

// Returns the exit status as RunCommand does (cli/Commands.h); 2 for a --vary text that names
// no factor, or a part asked for standard output. A table that could not be written (a device,
// a FIFO) is refused before the sweep runs.
int RunSweep(const CommandTexts& inputs, const SweepOptions& options, std::ostream& out, std::ostream& err);
