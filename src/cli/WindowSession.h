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
#include "core/Replications.h"
#include "core/Sweep.h"
#include "model/ModelState.h"

struct WindowSession {
    std::string command;                         // run, optimize, eoq, instance, transient,
                                                 // batch, run-from-input, opt-partial
    std::map<Field, std::string> fields;         // texts typed before creation
    std::optional<int> policyItem;               // selected item of the Run/Optimize list
    std::optional<int> ruleItem;                 // selected item of the Run instance list
    std::optional<std::vector<std::string>> pattern;       // typed into the pattern grid
    std::optional<std::vector<std::string>> requirements;  // typed into the instance row
    std::optional<int> jobs;                     // records of a file command computed at once
    std::optional<PartOfSplit> part;             // the one part of a file command to compute
    DemandSource demand;                         // run, optimize: where the demand comes from
    UnmetDemand unmet = kUnmetOption.Default();  // run, optimize, compare, sweep: backordered or lost
    std::optional<Real> fillRateTarget;          // optimize: the fill rate sought instead of the cost

    bool showProgress = false;  // a progress line on err, rewritten in place (a terminal)
    // Tab-separated tables of what the command computed, written when named.
    std::string distributionFile;  // run, optimize: the net-stock distribution
    std::string evaluationsFile;   // optimize: the runs it evaluated (with their fill rates for a target)
    std::string curveFile;         // optimize: the cost curve around the safety stock found
    std::string planFile;          // instance: the plan
    std::string filePrecisionFile; // file commands: the precision of every result line's figures
    // run, optimize: the precision of each figure, after the fields (app/PrecisionText.h).
    bool intervals = false;
    // run: replications and a precision target (core/Replications.h); the precision then
    // follows the fields whether or not intervals are asked for.
    RunRepeats repeats;
    // run, optimize: the figures beyond the fields (the fill rate), after all the other
    // lines, with their precision when `intervals` (app/ExtendedText.h).
    bool extended = false;
};

// The scenario that Run would read in the session's window, and the shape (N, mu,
// amplitude) its pattern was generated from when the session typed none. Throws as Run
// does on a field that is no number or out of bounds.
struct SessionScenario {
    Scenario scenario;
    std::optional<PatternShape> generated;
};
SessionScenario ScenarioOfSession(const WindowSession& session, ModelState& model);

// Sets the session's fields, policies and grids from a scenario file (app/ScenarioFile.h),
// as if typed. Throws FileError when
// the file cannot be read and ScenarioFileError naming the line of a bad one (or what cannot
// be a scenario file: app/ScenarioFileReading.h); Ctrl-C and SIGTERM stop the reading
// (CommandCancelled).
void LoadScenarioFile(WindowSession& session, const std::string& path);

// The scenario file of the window the session sets up: every input, both policies and the
// grids as the window then shows them.
std::string ScenarioFileOfSession(const WindowSession& session, ModelState& model);

// Writes a table of tab-separated text to the file `name` (FileError on failure).
void WriteTable(const std::string& name, const std::string& text);

// The exit status of a command stopped by Ctrl-C or SIGTERM, as a shell reports it.
inline constexpr int kCancelledStatus = 130;

class MainForm;
class MemoryControls;
// Sets up the window as the session asks, up to the moment a button would be pressed: the
// demand source, the field texts, the policies, Initiate, the pattern and the requirements
// typed in.
void PrepareWindow(const WindowSession& session, MemoryControls& controls, MainForm& form);

// Writes `text` to the file `name` (a relative name from the current directory); FileError.
void WriteTable(const std::string& name, const std::string& text);

// Returns the exit status: 0 done, 1 the command failed (message on err), 130 stopped by
// Ctrl-C or SIGTERM ("Cancelled" on err, with the records a file command wrote). Call
// BlockStopSignals first for Ctrl-C to stop the command.
int RunWindowSession(const WindowSession& session, ModelState& model, std::ostream& out,
                     std::ostream& err);
