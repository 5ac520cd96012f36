#pragma once
// Runs one window command the way a user would in the window: the window is created with
// the given field texts, the pattern and the instance requirements are typed in, and the
// command's button is pressed. Reports every field the command wrote as
// "caption<TAB>text" lines.

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ControlRoles.h"
#include "batch/FileCommandSettings.h"
#include "model/ModelState.h"

struct WindowSession {
    std::string command;                         // run, optimize, eoq, instance, transient,
                                                 // batch, run-from-input, opt-partial
    std::map<Field, std::string> fields;         // texts typed before creation
    std::optional<int> policyItem;               // selected item of the command's policy list
    std::optional<std::vector<std::string>> pattern;       // typed into the pattern grid
    std::optional<std::vector<std::string>> requirements;  // typed into the instance row
    std::optional<int> jobs;                     // records of a file command computed at once
    std::optional<PartOfSplit> part;             // the one part of a file command to compute
    DemandSource demand;                         // run, optimize: where the demand comes from

    bool showProgress = false;  // a progress line on err, rewritten in place (a terminal)
    // Tab-separated tables of what the command computed, written when named.
    std::string distributionFile;  // run, optimize: the net-stock distribution
    std::string evaluationsFile;   // optimize: the runs it evaluated
    std::string planFile;          // instance: the plan
};

// The exit status of a command stopped by Ctrl-C or SIGTERM, as a shell reports it.
inline constexpr int kCancelledStatus = 130;

// Returns the exit status: 0 done, 1 the command failed (message on err), 130 stopped by
// Ctrl-C or SIGTERM ("Cancelled" on err, with the records a file command wrote). Call
// BlockStopSignals first for Ctrl-C to stop the command.
int RunWindowSession(const WindowSession& session, ModelState& model, std::ostream& out,
                     std::ostream& err);
