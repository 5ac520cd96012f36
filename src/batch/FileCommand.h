#pragma once
// What the three file-driven commands share: their settings, the loop over the records
// of the input file, the economic spread, the policy groups of the result lines, and
// the place of a record in the messages of the errors it raises.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "batch/FileError.h"
#include "batch/RecordReader.h"
#include "batch/RecordWork.h"
#include "batch/ResultFile.h"
#include "model/ArithmeticError.h"
#include "model/CommandProgress.h"
#include "model/ModelState.h"
#include "sim/RunHooks.h"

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
};

inline constexpr int kMaxJobs = 1024;

// The parameters that every record gives, and the model fields they set.
struct RecordParameters {
    Real orderCost = 0, holdingCost = 0, penaltyCost = 0;
    int leadTime = 0, horizon = 0;
    Real forecastErrorSD = 0;
    int patternLength = 0;

    void ApplyTo(ModelState& m, int runLength) const;
    // Reads h, p, L and T, which follow A in every record.
    void ReadCostsAndTimes(RecordReader& input);
};

// One record as read: computes it on a model state and writes its result line, its runs
// handed `hooks` (a progress object, a run journal); `work` estimates what computing it
// costs.
struct RecordTask {
    std::function<void(ModelState& m, ResultSink& result, const RunHooks& hooks)> run;
    RecordWork work = 0;

    void operator()(ModelState& m, ResultSink& result, const RunHooks& hooks = {}) const
    {
        run(m, result, hooks);
    }
};
// Reads the next record from the input file.
using RecordRead = std::function<RecordTask(RecordReader& input)>;

// The reading step of a command whose records are read by `read` and computed by
// `run(model, record, runLength, result, hooks)`.
template <class ReadRecord, class RunRecord>
RecordRead ReadAndRun(ReadRecord read, RunRecord run, int runLength)
{
    return [=](RecordReader& input) -> RecordTask {
        auto record = read(input);
        const RecordWork work = RecordWorkOf(record);
        return {[record = std::move(record), run, runLength](ModelState& m, ResultSink& result,
                                                             const RunHooks& hooks) {
                    run(m, record, runLength, result, hooks);
                },
                work};
    };
}

// Sets RunLength, opens the input file before the result file is created (a missing
// input leaves an existing result file untouched; one that is not a regular file is read
// whole first, InputFile.h), writes the header line, then reads
// and computes each record until only separators are left. Both files are closed on
// every path; on a failure the result file keeps everything written before it, except
// after a failed write of the result file itself (a full disk, the file size limit), when
// it keeps its whole lines. A number of jobs outside 1..kMaxJobs is refused (RangeError)
// before anything is opened.
//
// With more than one job, records are computed ahead on other threads, started before
// the result file is touched, and replayed on `m` in input order (RecordsAhead.h): the
// result file, the moments its fields reach it, the failure and the model state left are
// those of computing the records one after another.
//
// With a progress object, the records of the input file are counted first (up to the
// first that cannot be read) and each finished record is reported. A stop asked for
// ends the command with CommandCancelled after cutting the result file back to its
// whole lines: the header and the records finished before the stop.
//
// With settings.part, runs that part instead (RunFilePart).
void RunFileCommand(ModelState& m, const FileCommandSettings& settings, std::string_view header,
                    const RecordRead& read, CommandProgress* progress = nullptr);

// The records that `read` takes from the file before its end or its first unreadable
// record. A stop request of the file's progress object raises CommandCancelled.
int CountRecords(const InputFile& inputFile, const RecordRead& read);

// Refuses a number of jobs outside 1..kMaxJobs (RangeError).
void CheckJobs(int jobs);

// Inside a catch block: rethrows the exception being handled, with the record's place
// added to the message of an arithmetic or range error.
[[noreturn]] void RethrowWithPlace(const RecordPlace& place);

// An arithmetic error of a record, with its place.
class RecordArithmeticError : public ArithmeticError {
public:
    RecordArithmeticError(ArithmeticFault fault, std::string message)
        : ArithmeticError(fault), message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// The economic order quantity sqrt(2 A MeanDemand / h), the spread S-s that the
// commands start from; a fault (h = 0, a negative root) raises ArithmeticError.
Real EconomicSpread(const ModelState& m);

inline bool PatternLengthInRange(int n)
{
    return n >= 1 && n <= kMaxPatternLength;
}

// Reads the n pattern values of a record into `demand`, when n is in range (otherwise the
// record is refused after its echo, before anything more is read).
void ReadPatternValues(RecordReader& input, int n, Real* demand);

// A policy's group after its evaluation: P{X>=0}, total cost, mean order quantity and
// safety stock, flushed; with the levels, s and S after them, flushed again.
enum class Levels { Without, With };
// The demand pattern, one field per period, each flushed.
void WritePattern(const ModelState& m, ResultSink& out);
void WritePolicyGroup(const ModelState& m, Levels levels, ResultSink& out);
