#pragma once
// How a file command is run: its files, run length, jobs, for a split run its part, the
// source of every record's demand and what becomes of the demand its stock cannot meet.

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "model/DemandSource.h"
#include "model/UnmetDemand.h"

class FigureBatches;

// Part `number` of `count` of a command's records, 1 <= number <= count.
struct PartOfSplit {
    int number = 1;
    int count = 1;
};

struct FileCommandSettings {
    std::string inputFile;   // used as typed: a relative name is relative to the current directory
    std::string resultFile;
    int runLength = 0;
    int jobs = 1;            // records computed at once, each on its own model state: 1..kMaxJobs
    // When set, only this part of the records is computed and resultFile is a part file
    // (see FilePart.h).
    std::optional<PartOfSplit> part = std::nullopt;
    std::ostream* notes = nullptr;  // where a note on how the command runs goes (fewer threads)
    DemandSource demand = {};       // where every record's demand comes from
    UnmetDemand unmet = kUnmetOption.Default();  // every record's: backordered or lost
    // When set, every run keeps the batches of its figures, and this is called in input
    // order for each run whose figures a result line holds: the record's number, the policy
    // and the run's batches (ResultSink::Measured). Not with `part`.
    std::function<void(int record, int policyCode, const FigureBatches& batches)> measured = {};
    // When set, called once the result file (or part file) has been created, before any
    // record is written to it: a command that ends before that has left no file of its own
    // (an earlier file of that name is untouched).
    std::function<void()> created = {};
};

inline constexpr int kMaxJobs = 1024;

// Refuses a number of jobs outside 1..kMaxJobs (RangeError).
void CheckJobs(int jobs);

// The jobs a command takes unless told: the cores, at most kMaxJobs.
int DefaultJobs();

// A file name as typed, taken from the current directory when it is relative: the name every
// message about the file gives.
std::string AbsoluteFileName(const std::string& name);

// What a file command wrote, as it says on ending: "N records written to PATH", or for a part
// "part K of M written to PATH"; when it ended before it created its file (`created` false,
// FileCommandSettings::created), that nothing was written there.
std::string WrittenText(int records, const FileCommandSettings& settings, bool created);

