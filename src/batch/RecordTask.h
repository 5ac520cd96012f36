#pragma once
// A record of a file command as its reader gives it: what computing it does and costs.

#include <functional>

#include "batch/InputFile.h"
#include "batch/RecordReader.h"
#include "batch/RecordWork.h"
#include "batch/ResultFile.h"
#include "model/ModelState.h"
#include "sim/RunHooks.h"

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

// The records that `read` takes from the file before its end or its first unreadable
// record. A stop request of the file's progress object raises CommandCancelled.
int CountRecords(const InputFile& inputFile, const RecordRead& read);
