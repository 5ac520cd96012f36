#include "batch/RecordsAhead.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "model/ArithmeticError.h"
#include "sim/DemandSequence.h"
#include "sim/RunJournal.h"

struct PendingRecord {
    explicit PendingRecord(std::size_t journalCapacity) : journal(journalCapacity) {}

    RecordTask task;
    RunJournal journal;
    bool done = false;  // its worker has let go of it
};

namespace {

class DiscardSink : public ResultSink {
public:
    void Write(std::string_view) override {}
    void Flush() override {}
};

// Read ahead: enough for every worker to have one record in hand and one waiting.
std::size_t WindowFor(int workers)
{
    return 2 * static_cast<std::size_t>(workers) + 1;
}

// Runs kept in all journals together (a run takes 7 to 16 kB); a record's journal
// gets its share of the window, enough for the few hundred runs of a long spread search.
constexpr std::size_t kJournalBudget = 4096;
constexpr std::size_t kLeastJournalCapacity = 16;

// Each thread that computes records keeps the demand of its last one for the next records
// that would draw the same (records that differ only in costs, policy, L, T or safety
// stock); the threads together keep at most kDemandSequenceCap.
std::size_t DemandCapPerThread(int threads)
{
    return kDemandSequenceCap / static_cast<std::size_t>(std::max(threads, 1));
}

}  // namespace

// Threads that take pending records from a queue and compute them on their own states.
class RecordWorkers {
public:
    // Starts up to `count` threads, whose runs report to `progress`; stops at the first
    // that the system refuses.
    RecordWorkers(int count, const ModelState& start, CommandProgress* progress, bool keepBatches,
                  std::string& refusal)
        : progress_(progress), keepBatches_(keepBatches)
    {
        for (int i = 0; i < count; ++i) {
            try {
                auto state = std::make_unique<ModelState>(start);
                threads_.emplace_back([this, count, state = std::move(state)] { Work(*state, count); });
            } catch (const std::exception& e) {  // no thread, or no memory for its state
                refusal = e.what();
                break;
            }
        }
    }
    ~RecordWorkers()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();  // after a failure nothing queued is needed any more
        }
        wake_.notify_all();
        for (auto& thread : threads_)
            thread.join();
    }

    int Started() const { return static_cast<int>(threads_.size()); }

    void Submit(PendingRecord* record)
    {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(record);
        }
        wake_.notify_one();
    }

    void WaitFor(const PendingRecord& record)
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return record.done; });
    }

private:
    void Work(ModelState& state, int threads)
    {
        FigureBatches batches;  // each run's, passed on in the journal
        DemandSequence demand(DemandCapPerThread(threads));
        while (PendingRecord* record = Next()) {
            try {
                const FaultScope faults;
                DiscardSink discard;
                RunHooks hooks(progress_, record->journal, JournalRole::Keep);
                hooks.demand = &demand;
                if (keepBatches_)
                    hooks.batches = &batches;
                record->task(state, discard, hooks);
            } catch (...) {
                // The replay meets the failure itself, in the run the journal lacks.
            }
            record->journal.Finish();
            {
                std::lock_guard lock(mutex_);
                record->done = true;
            }
            finished_.notify_all();
        }
    }

    PendingRecord* Next()
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return nullptr;
        PendingRecord* record = queue_.front();
        queue_.pop_front();
        return record;
    }

    CommandProgress* progress_;
    const bool keepBatches_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<PendingRecord*> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

RecordsAhead::RecordsAhead(const ModelState& start, RecordReader& input, const RecordRead& read,
                           int jobs, std::ostream* notes, CommandProgress* progress, bool keepBatches)
    : input_(input),
      read_(read),
      progress_(progress),
      keepBatches_(keepBatches),
      journalCapacity_(std::max(kJournalBudget / WindowFor(jobs), kLeastJournalCapacity))
{
    if (jobs == 1)
        return;
    ReadAhead(WindowFor(jobs));
    const int wanted = std::min(jobs, static_cast<int>(pending_.size()));
    std::string refusal;
    workers_ = std::make_unique<RecordWorkers>(wanted, start, progress, keepBatches, refusal);
    const int started = workers_->Started();
    if (started < wanted && notes != nullptr)
        *notes << "Only " << started << " of " << wanted << " worker threads could be started ("
               << refusal << "): the records are computed on "
               << (started > 0 ? std::to_string(started) + " of them" : "the calling thread alone")
               << ".\n";
    if (started == 0)
        workers_.reset();
    else
        for (const auto& record : pending_)
            workers_->Submit(record.get());
}

RecordsAhead::~RecordsAhead()
{
    for (const auto& record : pending_)
        record->journal.Abandon();
    workers_.reset();
}

void RecordsAhead::ReadAhead(std::size_t window)
{
    while (reading_ && pending_.size() < window) {
        input_.BeginRecord(++number_);
        try {
            if (input_.AtEnd()) {
                reading_ = false;
                break;
            }
            auto record = std::make_unique<PendingRecord>(journalCapacity_);
            record->task = read_(input_);
            if (workers_)
                workers_->Submit(record.get());
            pending_.push_back(std::move(record));
        } catch (...) {
            inputError_ = std::current_exception();
            reading_ = false;
        }
    }
}

void RecordsAhead::Run(ModelState& m, ResultSink& result)
{
    const std::size_t window = WindowFor(workers_ ? workers_->Started() : 0);
    FigureBatches batches;
    // Alone, this thread computes every record and keeps their demand as a worker would;
    // replaying, it simulates only what a worker failed in, as the record's own runs.
    DemandSequence demand(DemandCapPerThread(1));
    for (ReadAhead(window); !pending_.empty(); ReadAhead(window)) {
        PendingRecord& next = *pending_.front();
        const FaultScope faults;
        RunHooks hooks = workers_ ? RunHooks(progress_, next.journal, JournalRole::Replay) : RunHooks(progress_);
        if (!workers_)
            hooks.demand = &demand;
        if (keepBatches_)
            hooks.batches = &batches;
        next.task(m, result, hooks);
        if (workers_)
            workers_->WaitFor(next);
        pending_.pop_front();
        if (progress_)
            progress_->RecordFinished();
    }
    if (inputError_)
        std::rethrow_exception(inputError_);
}
