/*
 * Runs each record's task twice: first on a worker that fills the record's journal, then on the
 * calling thread, which plays the journal back and writes the result. The calling thread alone
 * reads the input and owns the records; workers get plain pointers through a queue. One mutex
 * guards the queue, the stop flag and each record's done and failed marks.
 */
#include "batch/RecordsAhead.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sim/RunJournal.h"

namespace {

class DiscardSink : public ResultSink {
public:
    void Write(std::string_view) override {}
    void Flush() override {}
};

// The worker has the task and journal to itself until done is set under the lock; after that only
// the calling thread uses them.
struct PendingRecord {
    RecordTask task;
    RunJournal journal{RunJournal::Mode::Record};
    bool done = false;
    bool failed = false;
};

// Threads that take pending records from a queue and compute them on their own states.
class Workers {
public:
    Workers(int count, const ModelState& start, CommandProgress* progress) : progress_(progress)
    {
        // The state is copied here on the calling thread, before any replay can change the
        // original.
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this, state = std::make_unique<ModelState>(start)] { Work(*state); });
    }
    ~Workers()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            // A worker in the middle of a record still finishes it, and the join below waits for
            // that.
            queue_.clear();  // after a failure nothing queued is needed any more
        }
        wake_.notify_all();
        for (auto& thread : threads_)
            thread.join();
    }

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
    void Work(ModelState& state)
    {
        for (;;) {
            PendingRecord* record;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                // Awake with an empty queue means stopping, so this is the one way out of the
                // loop.
                if (queue_.empty())
                    return;
                record = queue_.front();
                queue_.pop_front();
            }
            bool failed = false;
            try {
                const FaultScope faults;
                RunJournalScope scope(&record->journal);
                DiscardSink discard;
                record->task(state, discard, progress_);
            } catch (...) {
                // The exception itself is dropped; the calling thread meets it again when it
                // reruns the task, at the record's place in the input order.
                failed = true;
            }
            {
                std::lock_guard lock(mutex_);
                record->failed = failed;
                record->done = true;
            }
            finished_.notify_all();
        }
    }

    CommandProgress* progress_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<PendingRecord*> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

void RunRecordsAhead(ModelState& m, RecordReader& input, ResultSink& result, const RecordRead& read,
                     int jobs, CommandProgress* progress)
{
    // Declared before the workers, so that they are joined before the records go.
    std::deque<std::unique_ptr<PendingRecord>> pending;
    Workers workers(jobs, m, progress);
    // With 4 jobs up to 9 records are held: enough to keep workers busy while the calling thread
    // waits for the oldest one.
    const std::size_t ahead = 2 * static_cast<std::size_t>(jobs) + 1;
    std::exception_ptr inputError;
    bool reading = true;
    int number = 0;

    for (;;) {
        while (reading && pending.size() < ahead) {
            if (input.AtEnd()) {
                reading = false;
                break;
            }
            input.BeginRecord(++number);
            try {
                auto record = std::make_unique<PendingRecord>();
                record->task = read(input);
                workers.Submit(record.get());
                pending.push_back(std::move(record));
            } catch (...) {
                // Held back so that the records read before the faulty one are still written.
                inputError = std::current_exception();
                reading = false;
            }
        }
        if (pending.empty())
            break;

        PendingRecord& next = *pending.front();
        // Waits for the oldest record even if later ones are done, which keeps the result in input
        // order.
        workers.WaitFor(next);
        const FaultScope faults;
        if (next.failed) {
            next.task(m, result, progress);  // fails again, as it would have here
        } else {
            // The worker left the journal at its end, so playback has to start over from the first
            // run.
            next.journal.Rewind();
            RunJournalScope scope(&next.journal);
            next.task(m, result, progress);
        }
        // Frees the record, which is allowed only now: its worker set done and no longer touches
        // it.
        pending.pop_front();
        if (progress)
            progress->RecordFinished();
    }
    if (inputError)
        std::rethrow_exception(inputError);
}
