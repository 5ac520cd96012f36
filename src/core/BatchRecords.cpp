#include "core/BatchRecords.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "batch/ResultFile.h"
#include "core/Precision.h"
#include "core/SharedWork.h"
#include "model/ArithmeticError.h"
#include "sim/FigureBatches.h"

namespace {

// The result lines go nowhere: the figures are taken from the model.
class NoLines : public ResultSink {
public:
    void Write(std::string_view) override {}
    void Flush() override {}
};

// What the threads share: the next record to take, the runs, the earliest failure.
struct RecordsWork {
    RecordsWork(const std::vector<BatchRecord>& r, int length, const DemandSource& d, UnmetDemand u,
                CommandProgress* p, std::vector<BatchRecordRun>& out)
        : records(r), runLength(length), demand(d), unmet(u), progress(p), runs(out)
    {
    }

    const std::vector<BatchRecord>& records;
    int runLength;
    DemandSource demand;
    UnmetDemand unmet;
    CommandProgress* progress;
    std::vector<BatchRecordRun>& runs;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::size_t failedRecord = std::numeric_limits<std::size_t>::max();
    std::exception_ptr failure;
};

void RunRecord(RecordsWork& w, ModelState& m, std::size_t i)
{
    const FaultScope faults;
    FigureBatches batches;
    RunHooks hooks(w.progress);
    hooks.batches = &batches;
    NoLines lines;
    RunBatchRecord(m, w.records[i], w.runLength, lines, hooks);
    BatchRecordRun& run = w.runs[i];
    run.spread = m.OrderSpread;
    run.result = LongRunResultOf(m);
    run.result.distribution = {};
    run.result.precision = PrecisionOf(batches);
    if (w.progress)
        w.progress->RecordFinished();
}

// Takes records until none is left or one has failed; a record is taken only after every
// record before it, so the failure kept is the earliest record's however the threads ran.
void TakeRecords(RecordsWork& w)
{
    const auto m = std::make_unique<ModelState>();
    m->RunLength = w.runLength;
    m->Demand = w.demand;
    m->Unmet = w.unmet;
    for (;;) {
        if (w.failed.load())
            return;
        const std::size_t i = w.next++;
        if (i >= w.records.size())
            return;
        try {
            RunRecord(w, *m, i);
        } catch (...) {
            const std::lock_guard lock(w.mutex);
            if (i < w.failedRecord) {
                w.failedRecord = i;
                w.failure = std::current_exception();
            }
            w.failed.store(true);
        }
    }
}

}  // namespace

std::vector<BatchRecordRun> RunBatchRecords(const std::vector<BatchRecord>& records, int runLength,
                                            const DemandSource& demand, UnmetDemand unmet, int jobs,
                                            CommandProgress* progress)
{
    CheckJobs(jobs);
    std::vector<BatchRecordRun> runs(records.size());
    if (progress)
        progress->RecordsExpected(static_cast<int>(std::min<std::size_t>(records.size(), std::numeric_limits<int>::max())));
    if (records.empty())
        return runs;
    RecordsWork work(records, runLength, demand, unmet, progress, runs);
    const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(jobs), records.size());
    ShareAmongThreads(
        threads,
        [&work] {
            try {
                TakeRecords(work);
            } catch (const std::bad_alloc&) {  // no memory for its model: the others take the records
            }
        },
        [&work] { TakeRecords(work); }, [&work] { work.failed.store(true); });
    if (work.failure)
        std::rethrow_exception(work.failure);
    return runs;
}
