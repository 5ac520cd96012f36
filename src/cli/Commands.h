#pragma once
// The window's commands in torix-cli, each on the typed core: run, optimize, eoq, instance and
// the three file commands. A command reads its inputs as the window's would (cli/
// CommandInputs.h), calls the core's value form, and prints what the window would show in its
// result fields, in the order it writes them, as "caption<TAB>text" lines (the instance's plan
// as one line per row of its grid), or with `json` one JSON object (cli/JsonOutput.h); then
// writes the tables asked for.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "batch/FileCommandSettings.h"
#include "cli/CommandInputs.h"
#include "core/Replications.h"

struct CommandRequest {
    std::string command;  // run, optimize, eoq, instance, batch, run-from-input, opt-partial
    CommandTexts inputs;
    int jobs = DefaultJobs();             // a file command's records at once; above 1, a run
                                          // draws its demand ahead on a second thread
    std::optional<PartOfSplit> part;      // a file command's one part of its records
    bool showProgress = false;            // a progress line on err, rewritten in place
    // Tab-separated tables of what the command computed, written when named.
    std::string distributionFile;  // run, optimize: the net-stock distribution
    std::string evaluationsFile;   // optimize: its runs (with their fill rates for a target)
    std::string curveFile;         // optimize: the cost curve around the safety stock found
    std::string planFile;          // instance: the plan
    std::string filePrecisionFile; // file commands: the precision of every result line's figures
    bool intervals = false;  // run, optimize: each figure's precision after the lines
    bool extended = false;   // run, optimize: the fill rate after the other lines
    bool json = false;       // run, optimize, eoq, instance
    RunRepeats repeats;      // run: replications and a precision target
};

// The exit status of a command stopped by Ctrl-C or SIGTERM, as a shell reports it.
inline constexpr int kCancelledStatus = 130;

// Returns the exit status: 0 done, 1 the command failed (its message on err), 130 stopped by
// Ctrl-C or SIGTERM ("Cancelled" on err; a file command says what it wrote). Call
// BlockStopSignals first for Ctrl-C to stop the command.
int RunCommand(const CommandRequest& request, std::ostream& out, std::ostream& err);

// The table name that stands for standard output.
inline constexpr std::string_view kStandardOutputName = "-";

// Writes a table: `text` to standard output when `name` is "-", else replaces the file `name`
// (a relative name from the current directory) whole, as a merge replaces its result file
// (batch/FileReplacement.h): a full disk or the file size limit leaves the old file as it was
// ("Disk full: PATH"), and a name that is not a regular file, or a link to one, is refused
// without opening it (a FIFO is never waited on).
void WriteTable(const std::string& name, const std::string& text);
// Refuses, as WriteTable would, a table name that is not "-" and names neither a regular file
// nor nothing; for a command to check its tables before its work.
void CheckTableName(const std::string& name);
